# Runs one turvane-cli task command on a copy of a data folder and compares what it prints, its
# exit code and the files it leaves.
#
# Directives in the task file, one a line:
#   #! data NAME               copy tests/scenarios/data/NAME into the task's data folder
#   #! remove FILE             remove FILE from the copied data folder
#   #! folder NAME             make a folder NAME in the data folder (where a file may be expected)
#   #! no-data-folder          leave the data folder out: --data names a folder that is not there
#   #! args WORD...            the command line after turvane-cli (--data DIR is added)
#   #! exit CODE               the exit code expected (default 0)
#   #! runs N                  run the command N times; output and files are checked after each
#   #! compare FILE EXPECTED   FILE of the data folder must equal EXPECTED (a path below
#                              tests/scenarios, or "data/NAME/FILE" for a file left unchanged)
# What the command prints (standard output, then standard error) is compared with NAME.expected,
# the data folder written DATA.
# Then the task's change is undone and redone (undo_round_trip.cmake).
# With TURVANE_UPDATE_EXPECTED=1 in the environment the output is written to NAME.expected
# instead of compared.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/show_difference.cmake)
get_filename_component(dir ${TASK} DIRECTORY)
get_filename_component(name ${TASK} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

set(args)
set(expected_code 0)
set(runs 1)
set(compares)
file(STRINGS ${TASK} directives ENCODING UTF-8 REGEX "^#! ")
foreach(line IN LISTS directives)
  string(REGEX REPLACE "^#! +" "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(GET words 0 what)
  list(REMOVE_AT words 0)
  if(what STREQUAL "data")
    list(GET words 0 source)
    file(GLOB_RECURSE files RELATIVE ${dir}/data/${source} ${dir}/data/${source}/*)
    foreach(f IN LISTS files)
      get_filename_component(sub ${WORK}/data/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${sub})
      file(COPY_FILE ${dir}/data/${source}/${f} ${WORK}/data/${f})
    endforeach()
  elseif(what STREQUAL "remove")
    list(GET words 0 victim)
    file(REMOVE ${WORK}/data/${victim})
  elseif(what STREQUAL "folder")
    list(GET words 0 folder)
    file(MAKE_DIRECTORY ${WORK}/data/${folder})
  elseif(what STREQUAL "no-data-folder")
    file(REMOVE_RECURSE ${WORK}/data)
  elseif(what STREQUAL "args")
    set(args ${words})
  elseif(what STREQUAL "exit")
    list(GET words 0 expected_code)
  elseif(what STREQUAL "runs")
    list(GET words 0 runs)
  elseif(what STREQUAL "compare")
    list(GET words 0 produced)
    list(GET words 1 expected)
    list(APPEND compares "${produced}=${expected}")
  endif()
endforeach()

if(EXISTS ${WORK}/data)
  file(REMOVE_RECURSE ${WORK}/before)
  file(COPY ${WORK}/data/ DESTINATION ${WORK}/before)
endif()

foreach(run RANGE 1 ${runs})
  execute_process(COMMAND ${RUNNER} ${CLI} ${args} --data ${WORK}/data
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
  string(REPLACE "${WORK}/data" "DATA" output "${output}${errors}")
  set(errors "")
  file(WRITE ${WORK}/output.txt "${output}")
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "run ${run}: turvane-cli exited with ${code}, not ${expected_code}\n"
                        "${output}${errors}")
  endif()

  if("$ENV{TURVANE_UPDATE_EXPECTED}" STREQUAL "1")
    file(WRITE ${dir}/${name}.expected "${output}${errors}")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/output.txt
                            ${dir}/${name}.expected RESULT_VARIABLE differ)
    if(differ)
      fail_with_difference(${dir}/${name}.expected ${WORK}/output.txt
                           "run ${run}: output differs from ${name}.expected")
    endif()
  endif()

  foreach(pair IN LISTS compares)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 produced)
    list(GET parts 1 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/data/${produced}
                            ${dir}/${expected} RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "run ${run}: ${produced} differs from ${expected}")
    endif()
  endforeach()
endforeach()

if(EXISTS ${WORK}/data)
  include(${CMAKE_CURRENT_LIST_DIR}/undo_round_trip.cmake)
  check_undo_round_trip(${CLI} ${WORK}/data ${WORK}/before ${WORK})
endif()
