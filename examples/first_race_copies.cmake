# What the first race's scripts share: the day the sessions take as today, and a fresh copy of the
# demo folder WORK/demo for each session.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(today 2025-07-05)

function(fresh_copy name)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(COPY ${WORK}/demo/ DESTINATION ${WORK}/${name})
endfunction()
