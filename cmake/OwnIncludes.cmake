# A header compiles on its own: what it names must come from its own
# includes, even where the build compiles it after the libraries'
# precompiled header (KERAV_PCH_HEADERS), which would hide a missing one.
# include-what-you-use tells, for each such header, the files declaring the
# names it uses (one run over all of them, its "should add" lists);
# a name whose file the preprocessor did not reach from the header alone
# (its reached list, a path a line) fails, unless the header
# declares that class itself ("class QObject;" names it for a pointer).
# Only system and Qt files are judged: the prefix holds nothing of ours.
# SOURCE includes the prefix and then each header; HEADERS lists
# "header|reached list" a line; FLAGS is the compiler's response file and MAPPING
# where include-what-you-use finds the names it would misplace. On success
# touches STAMP. Run as:
#   cmake -DIWYU=<program> -DFLAGS=<file> -DMAPPING=<file> -DSOURCE=<file>
#         -DHEADERS=<file> [-DSTAMP=<file>] -P OwnIncludes.cmake
cmake_policy(VERSION 3.25)
if(NOT IWYU OR NOT FLAGS OR NOT SOURCE OR NOT HEADERS)
  message(FATAL_ERROR "OwnIncludes.cmake: set IWYU, FLAGS, SOURCE and HEADERS")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)

file(STRINGS ${HEADERS} entries)
set(checked)
foreach(entry ${entries})
  string(REGEX REPLACE "[|].*$" "" header "${entry}")
  list(APPEND checked "-Xiwyu" "--check_also=${header}")
endforeach()
set(mapping)
if(MAPPING)
  set(mapping "-Xiwyu" "--mapping_file=${MAPPING}")
endif()
execute_process(COMMAND ${IWYU} @${FLAGS} ${mapping} ${checked} ${SOURCE}
  OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE result)
string(APPEND log "${out}")
string(REPLACE ";" "`" log "${log}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "include-what-you-use could not read the headers (${result}):\n${log}")
endif()
set(missing)
foreach(entry ${entries})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 header)
  list(GET entry 1 deps)
  string(FIND "${log}" "\n${header} should add these lines:\n" at)
  if(at EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${log}" ${at} -1 section)
  string(REGEX MATCH "should add these lines:\n([^\n]+\n)*" section "${section}")
  string(REGEX MATCHALL "#include <[^>\n]+>[ \t]*// for [^\n]*" adds "${section}")
  if(NOT adds)
    continue()
  endif()
  file(READ ${deps} reached)
  file(READ ${header} text)
  kerav_strip_comments(text "${text}")
  foreach(add ${adds})
    string(REGEX MATCH "^#include <([^>]+)>[ \t]*// for (.*)$" _ "${add}")
    set(file "${CMAKE_MATCH_1}")
    string(REPLACE ", " ";" names "${CMAKE_MATCH_2}")
    get_filename_component(base "${file}" NAME)
    string(REPLACE "+" "\\+" base_pattern "${base}")
    string(REPLACE "." "\\." base_pattern "${base_pattern}")
    if(reached MATCHES "/${base_pattern}([ \t\r\n\\\\]|$)")
      continue()
    endif()
    set(unnamed)
    foreach(name ${names})
      if(NOT text MATCHES "(class|struct)[ \t\n]+${name}[ \t\n]*;")
        list(APPEND unnamed ${name})
      endif()
    endforeach()
    if(unnamed)
      list(JOIN unnamed ", " shown)
      list(APPEND missing "${header}: ${shown} (<${file}>)")
    endif()
  endforeach()
endforeach()

if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "A header names what it does not include (the build compiles it after a "
    "prefix that hides this; include it):\n  ${shown}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
