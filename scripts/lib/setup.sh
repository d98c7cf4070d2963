# Shared set-up of scripts/play and scripts/test: the Debian packages the game builds on.
EW_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libssl-dev libtomlplusplus-dev libpugixml-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    fonts-dejavu-core fonts-noto-color-emoji fonts-noto-cjk
)

ew_missing_packages() {
    local pkg
    for pkg in "${EW_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

ew_ensure_packages() {
    local missing
    mapfile -t missing < <(ew_missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Emberwild needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# EW_JOBS caps the parallel jobs of a build and a test run (several builds on one machine).
ew_jobs() {
    if [ -n "${EW_JOBS:-}" ]; then
        echo "$EW_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}

ew_build() {
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(ew_jobs)"
}
