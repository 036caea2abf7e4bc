# The layer order of src/ (cmake/layers.cmake), checked over the #includes: a file may include
# headers of its own folder and of folders of a lower layer, never of its own layer or above. The
# build refuses a wrong-way include of itself; this check names every fault at once, in headers no
# build compiles too. Which system the program runs on is asked in one place only, the platform
# module (base/platform_*.cpp): any other file naming a system's macro is refused.
# Run as: cmake -DSOURCE_DIR=<dir holding the folders> -P check_layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
set(faults 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED turvane_layer_of_${folder})
    message(SEND_ERROR "${source}: the folder ${folder} has no layer in layers.cmake")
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
    if(target STREQUAL folder OR NOT DEFINED turvane_layer_of_${target})
      continue()  # its own folder, or a header beside it or outside the layers
    endif()
    if(NOT turvane_layer_of_${target} LESS turvane_layer_of_${folder})
      message(SEND_ERROR "${source} includes \"${header}\": ${folder} (layer ${turvane_layer_of_${folder}}) "
                         "may not include ${target} (layer ${turvane_layer_of_${target}})")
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
