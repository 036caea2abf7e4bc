# Fails the test with the difference of an expected file and the one produced, printed byte for
# byte: first as diff writes it, then again with every blank shown as "·", a tab as
# "→" and a carriage return as "␍", so that a column shifted by one or a lost trailing blank is
# seen. message() is not used for the lines: it would collapse their leading blanks.
function(fail_with_difference expected produced what)
  get_filename_component(produced_dir ${produced} DIRECTORY)
  get_filename_component(produced_name ${produced} NAME)
  set(diff_file ${produced_dir}/${produced_name}.diff)
  execute_process(COMMAND diff -u ${expected} ${produced} OUTPUT_FILE ${diff_file})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "== ${what}: the difference as diff -u writes it")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${diff_file})
  file(READ ${diff_file} visible)
  string(REPLACE " " "·" visible "${visible}")
  string(REPLACE "\t" "→" visible "${visible}")
  string(REPLACE "\r" "␍" visible "${visible}")
  file(WRITE ${diff_file}.visible "${visible}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "== ${what}: the same, blanks shown as ·")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${diff_file}.visible)
  message(FATAL_ERROR "${what} (the difference is printed above, and kept in ${diff_file})")
endfunction()
