# The whole game stays winnable through the screens: a few players of POLICY (default careful), a
# month each, and at least one of them makes the rescue call at the fire tower. A change to the world or the rules
# that cuts the way to the tower (a sign no search gives, a battery nobody can find, a place
# nobody survives) fails it. Run by ctest with SIM (the simulator), SEEDS, POLICY and OUT set.
if(NOT POLICY)
    set(POLICY careful)
endif()
execute_process(COMMAND ${SIM} --seeds ${SEEDS} --days 30 --policy ${POLICY} --jobs 3 --quiet
                        --fail-dir ${OUT} --report ${OUT}/report.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the simulator failed a check (exit ${status}); its trace is in ${OUT}")
endif()
file(READ ${OUT}/report.json report)
string(JSON games LENGTH "${report}" games)
set(reached 0)
set(seen "")
math(EXPR last "${games} - 1")
foreach(i RANGE ${last})
    string(JSON seed GET "${report}" games ${i} seed)
    string(JSON end GET "${report}" games ${i} end)
    string(JSON days GET "${report}" games ${i} days)
    string(APPEND seen "  seed ${seed}: ${end} after ${days} days\n")
    if(end STREQUAL "end reached")
        math(EXPR reached "${reached} + 1")
    endif()
endforeach()
if(reached EQUAL 0)
    message(FATAL_ERROR "no ${POLICY} player of seeds ${SEEDS} reached the end in 30 days:\n${seen}")
endif()
message(STATUS "${reached} of ${games} ${POLICY} players reached the end:\n${seen}")
