# The cross build's proof that a data folder travels between the systems: after
# run_first_race.cmake has played the first race with this build's turvane-cli on WORK/session and
# WORK/tasks (copies of the demo folder the host's turvane-cli made), the host's turvane-cli plays
# the same session and tasks on fresh copies, and every file of each pair of folders must be the
# same bytes. The lock file is left out: it names its process and the time; so are the history's
# entry descriptions, which give the time of each entry (the files the entries keep are compared).
#   cmake -DHOST_CLI=<host turvane-cli> -DWORK=<dir> -P compare_with_host.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/first_race_copies.cmake)

function(host_run)
  execute_process(COMMAND ${HOST_CLI} ${ARGN} --today ${today} OUTPUT_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the host's turvane-cli ${ARGN} exited with ${code}")
  endif()
endfunction()

function(same_files ours theirs)
  file(GLOB_RECURSE our_files LIST_DIRECTORIES false RELATIVE ${WORK}/${ours} ${WORK}/${ours}/*)
  file(GLOB_RECURSE their_files LIST_DIRECTORIES false RELATIVE ${WORK}/${theirs}
       ${WORK}/${theirs}/*)
  list(FILTER our_files EXCLUDE REGEX "^TURVANE\\.LCK$|^history/[0-9]+\\.txt$")
  list(FILTER their_files EXCLUDE REGEX "^TURVANE\\.LCK$|^history/[0-9]+\\.txt$")
  list(SORT our_files)
  list(SORT their_files)
  if(NOT our_files STREQUAL their_files)
    message(FATAL_ERROR "${ours} and ${theirs} hold other files:\n${our_files}\n${their_files}")
  endif()
  foreach(f IN LISTS our_files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${ours}/${f}
                            ${WORK}/${theirs}/${f} RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${f} differs between ${ours} and ${theirs}")
    endif()
  endforeach()
  list(LENGTH our_files count)
  message(STATUS "${ours} and ${theirs}: ${count} files, the same bytes")
endfunction()

foreach(folder session tasks)
  if(NOT EXISTS ${WORK}/${folder})
    message(FATAL_ERROR "${WORK}/${folder} is missing: run_first_race.cmake runs first")
  endif()
endforeach()

fresh_copy(host_session)
host_run(run ${here}/first_race.script --data ${WORK}/host_session)
same_files(session host_session)

fresh_copy(host_tasks)
host_run(import --date 2507.05 --course FK --data ${WORK}/host_tasks)
host_run(analyse --data ${WORK}/host_tasks --date 2507.05 --course FK --race 11)
same_files(tasks host_tasks)
