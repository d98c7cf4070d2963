# Plays one scenario file with the real program: headless, a fixed seed, a save folder of its own.
# What its shot and state steps write lands in OUT, the working folder of the run.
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
