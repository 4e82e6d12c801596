# A screen's model sits beside it under its name: a screen <X>ViewController
# (or <X>) whose header holds a model (a pointer to, or a template of, a
# class of src/ named ...Model) holds <X>Model, declared in a header of the
# screen's own folder; and a class <X>Model whose screen <X>ViewController
# exists is declared in that screen's folder. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_PLACES=<file>] [-DKERAV_STAMP=<file>]
#         -P ModelPlaces.cmake
# The list (cmake/models-placed.txt by default) names the screens and models
# that are not there yet, each with its reason. It fails listing every other
# one, and every listed class that no longer strays (or is gone), so the
# list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ModelPlaces.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_PLACES)
  set(KERAV_PLACES ${CMAKE_CURRENT_LIST_DIR}/models-placed.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)
kerav_read_screen_classes(${KERAV_SOURCE_DIR})
kerav_read_class_list(${KERAV_PLACES} listed)

# The header that declares each class (its first, for a name given twice).
set(index 0)
foreach(file ${kerav_files})
  if(file MATCHES "\\.h$")
    foreach(class ${kerav_file_classes_${index}})
      if(NOT DEFINED header_of_${class})
        set(header_of_${class} ${file})
      endif()
    endforeach()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

set(strays)
set(found)
# Each screen's model.
set(index 0)
foreach(file ${kerav_files})
  set(text "${kerav_text_${index}}")
  set(classes ${kerav_file_classes_${index}})
  math(EXPR index "${index} + 1")
  if(NOT file MATCHES "\\.h$")
    continue()
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  foreach(screen ${classes})
    if(NOT screen IN_LIST kerav_screens OR screen STREQUAL "ViewController")
      continue()
    endif()
    string(REGEX REPLACE "ViewController$" "" name "${screen}")
    string(REGEX MATCHALL "[A-Za-z_0-9]*Model[ \t]*[*>]" held "${text}")
    foreach(model ${held})
      string(REGEX REPLACE "[ \t]*[*>]$" "" model "${model}")
      if(NOT DEFINED header_of_${model})
        continue()
      endif()
      get_filename_component(model_folder ${header_of_${model}} DIRECTORY)
      if(model STREQUAL "${name}Model" AND model_folder STREQUAL folder)
        continue()
      endif()
      list(APPEND strays ${screen})
      if(NOT screen IN_LIST listed)
        list(APPEND found "${screen} (${file}) holds ${model} (${header_of_${model}})")
      endif()
    endforeach()
  endforeach()
endforeach()
# Each model named after a screen.
foreach(class ${kerav_classes})
  if(NOT class MATCHES "^(.+)Model$" OR NOT DEFINED header_of_${class})
    continue()
  endif()
  set(screen "${CMAKE_MATCH_1}ViewController")
  if(NOT screen IN_LIST kerav_screens OR NOT DEFINED header_of_${screen})
    continue()
  endif()
  get_filename_component(model_folder ${header_of_${class}} DIRECTORY)
  get_filename_component(screen_folder ${header_of_${screen}} DIRECTORY)
  if(NOT model_folder STREQUAL screen_folder)
    list(APPEND strays ${class})
    if(NOT class IN_LIST listed)
      list(APPEND found "${class} (${header_of_${class}}) is not beside ${screen} (${header_of_${screen}})")
    endif()
  endif()
endforeach()

set(stale)
foreach(class ${listed})
  if(NOT class IN_LIST strays)
    list(APPEND stale "${class} strays no more")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A model is not beside its screen under its name (<X>Model in the folder of <X>ViewController)"
  "${found}" ${KERAV_PLACES} "${stale}")
