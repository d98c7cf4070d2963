cmake_minimum_required(VERSION 3.25)
# Plays one scenario file with the real program: headless, a fixed seed, a save folder of its own.
# What its shot and state steps write lands in OUT, the working folder of the run. A state
# written as NAME.before.json must equal NAME.after.json, when the scenario wrote both (the
# world comes back the same after a save and a continue).
#   cmake -DGAME=<emberwild> -DSCRIPT=<file.script> -DOUT=<folder> -P RunScenario.cmake

# A scenario writes only into OUT: a shot or state step naming an absolute path, a home folder or
# a way up out of OUT is refused before the game runs (it would pass on the machine where the
# folder happens to exist and fail everywhere else). Files pulled in with `use` are read too.
function(ew_check_outputs script)
    set(queue ${script})
    set(seen)
    while(queue)
        list(POP_FRONT queue file)
        if(file IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${file})
        if(NOT EXISTS ${file})
            continue()
        endif()
        get_filename_component(folder ${file} DIRECTORY)
        file(STRINGS ${file} lines)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(line MATCHES "^[ \t]*(shot|state|use)[ \t]+(\"[^\"]*\"|[^ \t#]+)")
                set(step ${CMAKE_MATCH_1})
                string(REGEX REPLACE "^\"(.*)\"$" "\\1" target "${CMAKE_MATCH_2}")
                if(step STREQUAL "use")
                    if(NOT IS_ABSOLUTE "${target}")
                        list(APPEND queue "${folder}/${target}")
                    endif()
                    continue()
                endif()
                if(IS_ABSOLUTE "${target}" OR target MATCHES "^~" OR target MATCHES "(^|[/\\])\\.\\.([/\\]|$)")
                    # NOTICE keeps the line whole (an error's text is wrapped), so it reads as
                    # file:line and the test of the harness can match it.
                    message(NOTICE
                        "${file}:${number}: ${step} ${target}: a scenario writes only into its own "
                        "folder (${OUT}); name the file relative to it, for example ${step} "
                        "my_scenario.png")
                    message(FATAL_ERROR "${file}: refused before it ran")
                endif()
            endif()
        endforeach()
    endwhile()
endfunction()
ew_check_outputs(${SCRIPT})

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/saves)
execute_process(
    COMMAND ${GAME} --headless --seed 1 --save-dir ${OUT}/saves/ --script ${SCRIPT}
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${OUT}/saves)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (exit ${rc})")
endif()
file(GLOB befores ${OUT}/*.before.json)
foreach(before IN LISTS befores)
    string(REGEX REPLACE "\\.before\\.json$" ".after.json" after ${before})
    if(NOT EXISTS ${after})
        message(FATAL_ERROR "${SCRIPT}: ${before} has no ${after} to compare with")
    endif()
    file(READ ${before} a)
    file(READ ${after} b)
    if(NOT a STREQUAL b)
        message(FATAL_ERROR "${SCRIPT}: the state changed between ${before} and ${after}")
    endif()
endforeach()
