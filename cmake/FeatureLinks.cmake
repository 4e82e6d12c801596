# A feature uses another only where it is listed. A source under src/<f>/ (f
# one of the features) that includes a header of another feature g needs
# "f -> g" in the list of links (cmake/feature-links.txt by default), with
# its reason; every other way between features goes through the libraries
# below them (routes, notices in ui, the people library). Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> -DKERAV_FEATURES=<f,g,...>
#         [-DKERAV_LINKS=<file>] [-DKERAV_STAMP=<file>] -P FeatureLinks.cmake
# It fails listing every include of an unlisted link, and every listed link
# that no include uses any more (or that names no feature), so the list
# only shrinks. LibraryCheck.cmake checks the libraries' own links against
# the same list.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR OR NOT KERAV_FEATURES)
  message(FATAL_ERROR "FeatureLinks.cmake: set KERAV_SOURCE_DIR and KERAV_FEATURES")
endif()
string(REPLACE "," ";" KERAV_FEATURES "${KERAV_FEATURES}")
if(NOT KERAV_LINKS)
  set(KERAV_LINKS ${CMAKE_CURRENT_LIST_DIR}/feature-links.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/FeatureLinkList.cmake)
kerav_read_feature_links(${KERAV_LINKS} allowed)

set(found)
set(used)
foreach(from ${KERAV_FEATURES})
  kerav_folder_includes(${KERAV_SOURCE_DIR} ${from} includes)
  foreach(entry ${includes})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 to)
    list(GET entry 2 header)
    if(to STREQUAL from OR NOT to IN_LIST KERAV_FEATURES)
      continue()
    endif()
    list(APPEND used "${from}->${to}")
    if(NOT "${from}->${to}" IN_LIST allowed)
      list(APPEND found "${source} includes ${header} (${from} -> ${to})")
    endif()
  endforeach()
endforeach()

set(stale)
foreach(link ${allowed})
  string(REPLACE "->" ";" ends "${link}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(NOT from IN_LIST KERAV_FEATURES OR NOT to IN_LIST KERAV_FEATURES)
    list(APPEND stale "${from} -> ${to} names no feature")
  elseif(NOT link IN_LIST used)
    list(APPEND stale "${from} -> ${to} is used by no include")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A feature uses another without a listed link (open its screens by route, hear it through a notice below both, or list the link in ${KERAV_LINKS} with its reason)"
  "${found}" ${KERAV_LINKS} "${stale}")
