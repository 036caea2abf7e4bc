# The demo folder the README's first race runs on: WORK/demo, made once by `turvane-cli demo`
# with its default options.
cmake_policy(VERSION 3.25)
if(NOT EXISTS ${WORK}/demo/UDATA.BAS)
  file(REMOVE_RECURSE ${WORK}/demo)
  execute_process(COMMAND ${RUNNER} ${CLI} demo ${WORK}/demo OUTPUT_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "turvane-cli demo exited with ${code}")
  endif()
endif()
