# Links go one way, and so do includes: a source of src/<f>/ includes a
# header of another folder src/<g>/ only when kerav_<f> links kerav_<g>
# (directly or not), so a header alone cannot make a back edge between the
# layers. Features' includes of each other are FeatureLinks.cmake's. Folders
# that are no library of the app (the modules, which include the interface
# headers they serve) are not judged. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> -DKERAV_LAYERS=<f:g+h,...> [-DKERAV_FEATURES=<f,g,...>]
#         [-DKERAV_STAMP=<file>] -P LayerIncludes.cmake
# KERAV_LAYERS names each library folder with the folders it links.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR OR NOT KERAV_LAYERS)
  message(FATAL_ERROR "LayerIncludes.cmake: set KERAV_SOURCE_DIR and KERAV_LAYERS")
endif()
string(REPLACE "," ";" KERAV_FEATURES "${KERAV_FEATURES}")
string(REPLACE "," ";" layers "${KERAV_LAYERS}")
set(folders)
foreach(layer ${layers})
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${layer}")
  set(folder ${CMAKE_MATCH_1})
  string(REPLACE "+" ";" links_${folder} "${CMAKE_MATCH_2}")
  list(APPEND folders ${folder})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/FeatureLinkList.cmake)

set(found)
foreach(from ${folders})
  kerav_folder_includes(${KERAV_SOURCE_DIR} ${from} includes)
  foreach(entry ${includes})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 to)
    list(GET entry 2 header)
    if(to STREQUAL from OR NOT to IN_LIST folders OR to IN_LIST links_${from})
      continue()
    endif()
    if(from IN_LIST KERAV_FEATURES AND to IN_LIST KERAV_FEATURES)
      continue()
    endif()
    list(APPEND found "${source} includes ${header} (kerav_${from} does not link kerav_${to})")
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A source includes a header of a library its own does not link (move what both need below both, or hear it through a notice)"
  "${found}" "" "")
