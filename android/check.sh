#!/usr/bin/env bash
# What can be checked of the Android project on a desktop without the Android SDK or NDK:
#  1. the game's Java (activity and host bridge) compiles against stubs of the platform, of SDL's
#     activity and of the host SDK's interfaces (stubs/), with a JDK's javac;
#  2. the C++ host bridge (app/jni/src/AndroidHost.cpp) compiles against a JDK's jni.h and the
#     game's own headers, warnings as errors.
# Needs: a JDK (Debian: openjdk-17-jdk-headless), g++ and SDL2's headers (libsdl2-dev).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../build/android-check}"
mkdir -p "$out"
command -v javac >/dev/null || { echo "check.sh: no javac (sudo apt-get install openjdk-17-jdk-headless)"; exit 1; }
javac -Xlint:all -Werror -d "$out/classes" -sourcepath "$here/stubs" \
    $(find "$here/stubs" "$here/app/src/main/java" -name '*.java')
echo "check.sh: the Java compiles against the stubs"
jdk="$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")"
g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$here/../src" -I"$jdk/include" -I"$jdk/include/linux" \
    $(sdl2-config --cflags) "$here/app/jni/src/AndroidHost.cpp"
echo "check.sh: the C++ host bridge compiles"
