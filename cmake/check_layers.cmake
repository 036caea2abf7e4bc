# The layer order of src/: a file may include headers of its own folder and of folders of a lower
# layer, never of its own layer or above. The record and file modules (horsedb, course) know
# nothing of the program state; app holds the state; the handlers sit above it; the front ends on
# top. Which system the program runs on is asked in one place only, the platform module
# (base/platform_*.cpp): any other file naming a system's macro is refused. The scorecard's files and figures are records and computations over them too, beside
# horsedb; the backtest drives the whole program as the demo does.
# Run as: cmake -DSOURCE_DIR=<dir holding the folders> -P check_layers.cmake
#
# folder      layer
set(layer_table
    base        0
    screen      1
    horsedb     2
    scorecard   2
    opinion     3
    course      3
    app         4
    maint       5
    notebook    5
    race        6
    import      6
    vrace       7
    shell       8
    demo        9
    backtest    9
    cli         10
    gui         10)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

list(LENGTH layer_table table_length)
math(EXPR last "${table_length} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET layer_table ${i} folder)
  list(GET layer_table ${j} layer)
  set(layer_of_${folder} ${layer})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
set(faults 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED layer_of_${folder})
    message(SEND_ERROR "${source}: the folder ${folder} has no layer in check_layers.cmake")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} system_checks REGEX "_WIN32|__linux__|__APPLE__")
  if(system_checks AND NOT source MATCHES "^base/platform")
    message(SEND_ERROR "${source} asks which system it runs on; only base/platform may")
    math(EXPR faults "${faults} + 1")
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(target STREQUAL folder OR NOT DEFINED layer_of_${target})
      continue()  # its own folder, or a header beside it or outside the layers
    endif()
    if(NOT layer_of_${target} LESS layer_of_${folder})
      message(SEND_ERROR "${source} includes \"${header}\": ${folder} (layer ${layer_of_${folder}}) "
                         "may not include ${target} (layer ${layer_of_${target}})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "check_layers: no source file under ${SOURCE_DIR}")
endif()
if(faults GREATER 0)
  message(FATAL_ERROR "check_layers: ${faults} fault(s) against the layer order")
endif()
message(STATUS "check_layers: ${count} files, every include follows the layer order")
