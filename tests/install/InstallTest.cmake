# Installs the build into a folder of its own, the way a packager does (DESTDIR and a prefix),
# and plays the installed game from another folder: what a player gets from `cmake --install`.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DOUT=<work folder> -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)
set(prefix /opt/emberwild)
set(dest ${OUT}/dest)
set(root ${dest}${prefix})

function(fail what)
    message(FATAL_ERROR "${what}")
endfunction()

# Runs the installed PROGRAM with ARGS from the folder OUT/elsewhere; sets <var>_rc, _out, _err.
function(run var program)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${OUT}/home XDG_DATA_HOME=${OUT}/home/data
                            ${program} ${ARGN}
                    WORKING_DIRECTORY ${OUT}/elsewhere
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${var}_rc ${rc} PARENT_SCOPE)
    set(${var}_out "${out}" PARENT_SCOPE)
    set(${var}_err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/home ${OUT}/saves)
# The current folder holds assets of its own, empty ones: a game that read them would find no
# tables at all.
file(MAKE_DIRECTORY ${OUT}/elsewhere/assets/Res_Android/StaticData ${OUT}/elsewhere/assets/Res_Android/UIs)

# cmake --install writes install_manifest.txt into the build folder; the player's own (from a
# real install, what they uninstall by) is put back afterwards.
set(manifest ${BUILD}/install_manifest.txt)
if(EXISTS ${manifest})
    file(RENAME ${manifest} ${OUT}/install_manifest.players)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dest} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXISTS ${manifest})
    file(RENAME ${manifest} ${OUT}/install_manifest.txt)
endif()
if(EXISTS ${OUT}/install_manifest.players)
    file(RENAME ${OUT}/install_manifest.players ${manifest})
endif()
if(NOT rc EQUAL 0)
    fail("cmake --install failed (exit ${rc}):\n${out}${err}")
endif()

# What lands where.
set(expected
    bin/emberwild bin/tablec bin/tabledump bin/savetool
    share/emberwild/assets/Res_Android/StaticData/systemtips.txt
    share/emberwild/assets/Res_Android/UIs/package_boot.ui
    share/emberwild/assets/Res_Android/UIs/package_game.ui
    share/emberwild/assets/icon.png
    share/applications/emberwild.desktop
    share/doc/emberwild/README.md
    share/doc/emberwild/content/README.md
    share/doc/emberwild/content/pictures.xml
    share/doc/emberwild/content/mods/waterfall/mod.toml
    share/emberwild/assets/Res_Android/StaticData/lang/zh/card.bytes
    share/emberwild/assets/Res_Android/StaticData/lang/zh/captions.txt)
foreach(table scene search card rest attribute common act blueprint stove timesearch quest)
    list(APPEND expected share/emberwild/assets/Res_Android/StaticData/${table}.bytes)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${root}/${file})
        fail("the install lacks ${prefix}/${file}")
    endif()
endforeach()
# Only the game and a modder's tools go into bin/: no tests, benchmarks, fuzzers or simulator.
file(GLOB programs RELATIVE ${root}/bin ${root}/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "emberwild;savetool;tablec;tabledump")
    fail("bin/ holds ${programs}, not emberwild, savetool, tablec and tabledump")
endif()
if(EXISTS ${root}/share/emberwild/assets/Res_Android/UIs/showcase.ui)
    fail("the toolkit's showcase package is installed with the game")
endif()
# Nothing outside the prefix, and the manifest lists every file installed (uninstalling by it
# leaves nothing behind); it names them without DESTDIR, where they go on the player's machine.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${dest} ${dest}/*)
file(STRINGS ${OUT}/install_manifest.txt listed)
foreach(file IN LISTS installed)
    if(NOT file MATCHES "^opt/emberwild/")
        fail("the install wrote ${file} outside its prefix")
    endif()
    if(NOT "/${file}" IN_LIST listed)
        fail("install_manifest.txt does not list /${file}")
    endif()
endforeach()

# The icons: PNG files of the size their folder names.
foreach(size 32 48 64 128 256 512)
    set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/emberwild.png)
    if(NOT EXISTS ${icon})
        fail("the install lacks the ${size}x${size} icon")
    endif()
    file(READ ${icon} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 32 16 dims)
    string(SUBSTRING "${head}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        fail("${icon} is not a PNG file")
    endif()
    string(SUBSTRING "${dims}" 0 8 w)
    string(SUBSTRING "${dims}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT w EQUAL size OR NOT h EQUAL size)
        fail("${icon} is ${w}x${h}, not ${size}x${size}")
    endif()
endforeach()

# The menu entry is the one in the sources, and starts the game by its name on the PATH.
file(READ ${root}/share/applications/emberwild.desktop entry)
file(READ ${SOURCE}/desktop/emberwild.desktop source_entry)
if(NOT entry STREQUAL source_entry)
    fail("the installed emberwild.desktop differs from desktop/emberwild.desktop")
endif()
foreach(line "Type=Application" "Name=Emberwild" "Exec=emberwild" "Icon=emberwild" "Terminal=false")
    if(NOT entry MATCHES "\n${line}\n")
        fail("emberwild.desktop lacks the line ${line}")
    endif()
endforeach()
if(NOT entry MATCHES "\nCategories=Game;" OR NOT entry MATCHES "\nComment=[^\n]+\n")
    fail("emberwild.desktop needs Categories=Game; and a Comment")
endif()

# The installed game finds its installed assets, not those of the current folder.
run(tables ${root}/bin/emberwild --headless --tables)
if(NOT tables_rc EQUAL 0)
    fail("emberwild --tables exited ${tables_rc}:\n${tables_out}${tables_err}")
endif()
if(NOT tables_out MATCHES "tables from ${root}/share/emberwild/assets/Res_Android/StaticData/")
    fail("emberwild --tables read other tables:\n${tables_out}")
endif()
run(play ${root}/bin/emberwild --headless --seed 1 --save-dir ${OUT}/saves/
    --script ${SOURCE}/tests/install/first_steps.script)
if(NOT play_rc EQUAL 0)
    fail("the installed game did not play first_steps.script (exit ${play_rc}):\n${play_out}${play_err}")
endif()
# So do the installed tools: savetool checks saves against the installed tables.
run(check ${root}/bin/savetool check ${OUT}/saves/no-such-save.byte)
if(NOT check_rc EQUAL 1 OR NOT check_out MATCHES "does not load: there is no such file")
    fail("the installed savetool did not find the installed tables (exit ${check_rc}):\n${check_out}${check_err}")
endif()
run(dump ${root}/bin/tabledump card ${root}/share/emberwild/assets/Res_Android/StaticData/card.bytes)
if(NOT dump_rc EQUAL 0 OR NOT dump_out MATCHES "River bank")
    fail("the installed tabledump cannot read the installed card table (exit ${dump_rc}):\n${dump_err}")
endif()

# The program without its assets anywhere says where it looked, and stops.
file(COPY ${root}/bin/emberwild DESTINATION ${OUT}/alone/bin)
run(alone ${OUT}/alone/bin/emberwild --headless --frames 1)
if(NOT alone_rc EQUAL 1)
    fail("emberwild without assets exited ${alone_rc}, not 1:\n${alone_out}${alone_err}")
endif()
foreach(place "${OUT}/alone/bin/assets/ (beside the program)"
              "${OUT}/alone/share/emberwild/assets/ (where an installed game keeps them)")
    string(FIND "${alone_err}" "${place}" at)
    if(at EQUAL -1)
        fail("emberwild without assets does not name ${place}:\n${alone_err}")
    endif()
endforeach()
