# Only a screen opens a screen. A class that does not derive (directly or
# not) from ViewController neither includes a screen's header nor makes,
# pushes or presents a screen: a view or cell raises a signal or calls a
# delegate interface, and its screen acts. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_OPENERS=<file>] [-DKERAV_STAMP=<file>]
#         -P ScreenIncludes.cmake
# A file is judged by the classes it declares or defines members of: one
# with a screen among them is that screen's, one with none is free
# functions (the screens' own helpers, such as the routes). The openers'
# list (cmake/screen-openers.txt by default) names the few other classes
# whose job is to open screens (registering them, the app's push dispatch),
# each with its reason. It fails listing every offender under src/, and on a
# listed class that is gone.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ScreenIncludes.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_OPENERS)
  set(KERAV_OPENERS ${CMAKE_CURRENT_LIST_DIR}/screen-openers.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)
kerav_read_screen_classes(${KERAV_SOURCE_DIR})
kerav_read_class_list(${KERAV_OPENERS} openers)

# The routes' functions that make a screen.
set(route_makers)
if(EXISTS ${KERAV_SOURCE_DIR}/src/ui/screens/Routes.h)
  file(READ ${KERAV_SOURCE_DIR}/src/ui/screens/Routes.h routes)
  string(REGEX MATCHALL "ViewController[ \t]*\\*[ \t]*[A-Za-z_][A-Za-z_0-9]*\\(" made "${routes}")
  foreach(m ${made})
    string(REGEX REPLACE ".*\\*[ \t]*([A-Za-z_0-9]+)\\($" "\\1" name "${m}")
    list(APPEND route_makers ${name})
  endforeach()
endif()

set(found)
set(index 0)
foreach(file ${kerav_files})
  set(classes ${kerav_file_classes_${index}})
  set(text "${kerav_text_${index}}")
  set(includes ${kerav_includes_${index}})
  math(EXPR index "${index} + 1")
  if(NOT classes)
    continue()
  endif()
  set(judged TRUE)
  foreach(class ${classes})
    if(class IN_LIST kerav_screens OR class IN_LIST openers)
      set(judged FALSE)
      break()
    endif()
  endforeach()
  if(NOT judged)
    continue()
  endif()
  list(JOIN classes ", " who)
  foreach(header ${includes})
    if(header IN_LIST kerav_screen_headers)
      list(APPEND found "${file} (${who}) includes ${header}")
    endif()
  endforeach()
  string(REGEX MATCHALL "new[ \t\r\n]+[A-Za-z_][A-Za-z_0-9]*|make_(unique|shared)<[A-Za-z_][A-Za-z_0-9]*>"
    made "${text}")
  foreach(m ${made})
    string(REGEX REPLACE "^(new[ \t\r\n]+|make_(unique|shared)<)([A-Za-z_0-9]+)>?$" "\\3" name "${m}")
    if(name IN_LIST kerav_screens)
      list(APPEND found "${file} (${who}) makes ${name}")
    endif()
  endforeach()
  string(REGEX MATCHALL "Routes::[A-Za-z_][A-Za-z_0-9]*[ \t]*\\(|ScreenRegistry::instantiate[ \t]*\\(" calls "${text}")
  foreach(call ${calls})
    string(REGEX REPLACE "^([A-Za-z]+)::([A-Za-z_0-9]+).*" "\\1::\\2" call "${call}")
    if(call MATCHES "^Routes::(.*)" AND NOT CMAKE_MATCH_1 IN_LIST route_makers)
      continue()
    endif()
    list(APPEND found "${file} (${who}) makes a screen through ${call}")
  endforeach()
  string(REGEX MATCHALL "(pushViewController|presentViewController|presentWithoutBar)[ \t]*\\(" moves "${text}")
  list(REMOVE_DUPLICATES moves)
  foreach(move ${moves})
    string(REGEX REPLACE "[ \t]*\\($" "" move "${move}")
    list(APPEND found "${file} (${who}) calls ${move}")
  endforeach()
endforeach()

foreach(opener ${openers})
  if(NOT opener IN_LIST kerav_classes)
    list(APPEND found "${opener} is listed in ${KERAV_OPENERS} but is no class of src/")
  elseif(opener IN_LIST kerav_screens)
    list(APPEND found "${opener} is listed in ${KERAV_OPENERS} but is a screen")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "A class that is no screen opens a screen:\n  ${shown}\n"
    "Raise a signal or call a delegate interface, and let the screen act.")
endif()
if(KERAV_STAMP)
  file(TOUCH ${KERAV_STAMP})
endif()
