# A cell or a view never includes a screen's header: it raises a signal or
# calls a delegate interface, and the screen includes it. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_STAMP=<file>] -P ScreenIncludes.cmake
# It fails listing every such include under src/.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ScreenIncludes.cmake: set KERAV_SOURCE_DIR")
endif()
file(GLOB_RECURSE files RELATIVE ${KERAV_SOURCE_DIR}
  ${KERAV_SOURCE_DIR}/src/*Cell.h ${KERAV_SOURCE_DIR}/src/*Cell.cpp
  ${KERAV_SOURCE_DIR}/src/*View.h ${KERAV_SOURCE_DIR}/src/*View.cpp
  ${KERAV_SOURCE_DIR}/src/*Views.h ${KERAV_SOURCE_DIR}/src/*Views.cpp)
set(found)
foreach(file ${files})
  file(STRINGS ${KERAV_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*ViewController\\.h\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" header "${line}")
    # The base class of every screen is no screen.
    if(header STREQUAL "platform/ui/ViewController.h")
      continue()
    endif()
    list(APPEND found "${file} includes ${header}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "A cell or view includes a screen's header:\n  ${shown}\n"
    "Raise a signal or call a delegate interface instead.")
endif()
if(KERAV_STAMP)
  file(TOUCH ${KERAV_STAMP})
endif()
