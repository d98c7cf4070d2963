# Plays one scenario file with the real program: headless, a fixed seed, a save folder of its own.
# What its shot and state steps write lands in OUT, the working folder of the run. A state
# written as NAME.before.json must equal NAME.after.json, when the scenario wrote both (the
# world comes back the same after a save and a continue).
#   cmake -DGAME=<emberwild> -DSCRIPT=<file.script> -DOUT=<folder> -P RunScenario.cmake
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
