# Plays one scripted session and compares its transcript with NAME.expected.
#
# Directives in the script's leading comment lines:
#   #! data NAME               copy tests/scenarios/data/NAME into the session's data folder
#   #! remove FILE             remove FILE from the copied data folder
#   #! add FILE                add an empty FILE to the data folder
#   #! today YYYY-MM-DD        today's date for the session (default 2009-12-12)
#   #! horses N                write a UDATA.BAS of N plain horse records (full-size fixtures
#                              are made, not committed)
#   #! ids N                  append N IdRecords of horses born in 93 to UID.BAS (an ID file past
#                              its reduction limit; every reduction drops them)
#   #! compare FILE EXPECTED   after the session, FILE of the data folder must equal EXPECTED
#                              (a path below tests/scenarios) byte for byte
# The session's data folder is written DATA in the transcript, so that messages naming it compare
# alike wherever the tests run.
# After the comparisons, the session's change is undone and redone (undo_round_trip.cmake).
# With TURVANE_UPDATE_EXPECTED=1 in the environment the transcript is written to NAME.expected
# instead of compared.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/show_difference.cmake)
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

set(today 2009-12-12)
set(compares)
file(STRINGS ${SCRIPT} directives REGEX "^#! ")
foreach(line IN LISTS directives)
  string(REGEX REPLACE "^#! +" "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(GET words 0 what)
  if(what STREQUAL "data")
    list(GET words 1 source)
    # Every file is copied over what an earlier folder put there: file(COPY) would skip a file
    # whose time stamp equals the one it replaces, as in a fresh checkout.
    file(GLOB_RECURSE files RELATIVE ${dir}/data/${source} ${dir}/data/${source}/*)
    foreach(f IN LISTS files)
      get_filename_component(sub ${WORK}/data/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${sub})
      file(COPY_FILE ${dir}/data/${source}/${f} ${WORK}/data/${f})
    endforeach()
  elseif(what STREQUAL "remove")
    list(GET words 1 victim)
    file(REMOVE ${WORK}/data/${victim})
  elseif(what STREQUAL "add")
    list(GET words 1 added)
    file(TOUCH ${WORK}/data/${added})
  elseif(what STREQUAL "today")
    list(GET words 1 today)
  elseif(what STREQUAL "horses")
    list(GET words 1 count)
    # An 880-character record: a provisional header and ten empty slots.
    string(REPEAT "?" 800 slots)
    set(record "--------TESTHORSE   SIRE        DAM         DAMSIRE     0.0307***************Y07${slots}")
    string(REPEAT "${record}\r\n" ${count} body)
    file(WRITE ${WORK}/data/UDATA.BAS "${body}")
  elseif(what STREQUAL "ids")
    list(GET words 1 count)
    set(record "OLDHORSE    SIRE        DAM         DAMSIRE     0.0393ABC1**********************")
    string(REPEAT "${record}\r\n" ${count} body)
    file(APPEND ${WORK}/data/UID.BAS "${body}")
  elseif(what STREQUAL "compare")
    list(GET words 1 produced)
    list(GET words 2 expected)
    list(APPEND compares "${produced}=${expected}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK}/before)
file(COPY ${WORK}/data/ DESTINATION ${WORK}/before)

execute_process(COMMAND ${RUNNER} ${CLI} run ${SCRIPT} --data ${WORK}/data --today ${today}
                OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE code)
string(REPLACE "${WORK}/data" "DATA" transcript "${transcript}")
file(WRITE ${WORK}/transcript.txt "${transcript}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "turvane-cli exited with ${code}\n${errors}\n${transcript}")
endif()

if("$ENV{TURVANE_UPDATE_EXPECTED}" STREQUAL "1")
  file(WRITE ${dir}/${name}.expected "${transcript}")
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/transcript.txt
                          ${dir}/${name}.expected RESULT_VARIABLE differ)
  if(differ)
    fail_with_difference(${dir}/${name}.expected ${WORK}/transcript.txt
                         "transcript differs from ${name}.expected")
  endif()
endif()

foreach(pair IN LISTS compares)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 produced)
  list(GET parts 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/data/${produced}
                          ${dir}/${expected} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${produced} differs from ${expected}")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/undo_round_trip.cmake)
check_undo_round_trip(${CLI} ${WORK}/data ${WORK}/before ${WORK})
