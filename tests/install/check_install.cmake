# Installs the build into a fresh prefix and checks that every file the desktop needs is there:
# the two programs, a desktop entry naming the program in Japanese and English, and its icon.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/turvane bin/turvane-cli share/applications/turvane.desktop
             share/icons/hicolor/scalable/apps/turvane.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/turvane.desktop entry)
foreach(line "Name=Turvane" "Exec=turvane" "Icon=turvane")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
# The whole text: a list would split the categories at their semicolons.
file(READ ${PREFIX}/share/applications/turvane.desktop text)
if(NOT text MATCHES "\nName\\[ja\\]=[^\n]+" OR NOT text MATCHES "\nCategories=[^\n]*(Utility|Game);")
  message(FATAL_ERROR "the desktop entry lacks a Japanese name or its category")
endif()
