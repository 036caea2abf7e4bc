# The README's walk-through of the first race, run on the demo folder it describes, so that the
# README cannot drift from what the program does:
#   - the example script's transcript must equal first_race.expected;
#   - `turvane-cli import` then `analyse` of the same race must print first_race.table, the
#     table the script's session shows.
# The demo folder is WORK/demo, made by make_demo_folder.cmake before this runs. With
# TURVANE_UPDATE_EXPECTED=1 in the environment the outputs are written instead of compared.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/scenarios/show_difference.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/first_race_copies.cmake)

function(check output expected)
  if("$ENV{TURVANE_UPDATE_EXPECTED}" STREQUAL "1")
    file(WRITE ${here}/${expected} "${output}")
    return()
  endif()
  file(WRITE ${WORK}/${expected} "${output}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${expected}
                          ${here}/${expected} RESULT_VARIABLE differ)
  if(differ)
    fail_with_difference(${here}/${expected} ${WORK}/${expected}
                         "output differs from examples/${expected}")
  endif()
endfunction()

fresh_copy(session)
execute_process(COMMAND ${RUNNER} ${CLI} run ${here}/first_race.script --data ${WORK}/session
                        --today ${today}
                OUTPUT_VARIABLE transcript RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "turvane-cli run exited with ${code}\n${transcript}")
endif()
check("${transcript}" first_race.expected)

fresh_copy(tasks)
execute_process(COMMAND ${RUNNER} ${CLI} import --date 2507.05 --course FK --data ${WORK}/tasks
                        --today ${today}
                OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "turvane-cli import exited with ${code}")
endif()
execute_process(COMMAND ${RUNNER} ${CLI} analyse --data ${WORK}/tasks --date 2507.05 --course FK --race 11
                        --today ${today}
                OUTPUT_VARIABLE table RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "turvane-cli analyse exited with ${code}\n${table}")
endif()
check("${table}" first_race.table)
