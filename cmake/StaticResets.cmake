# State that outlives a test registers its reset. A source or header of src/
# that keeps a static variable (one at namespace scope, a function's static,
# a static member, a thread_local) that is not constant, nor a lock, has a
# ResetRegistry::Entry (or calls ResetRegistry::add) in the same file. Run
# as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_KEPT=<file>] [-DKERAV_STAMP=<file>]
#         -P StaticResets.cmake
# A light reading of this code's own shape (clang-format's): a variable at
# namespace scope starts its line; one inside a function is marked static.
# The list (cmake/statics-kept.txt by default) names the sources whose
# statics need no reset, each with its reason. It fails listing every other
# source with such a static, and every listed source that has none left or
# registers a reset now, so the list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "StaticResets.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_KEPT)
  set(KERAV_KEPT ${CMAKE_CURRENT_LIST_DIR}/statics-kept.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)

set(kept)
if(EXISTS ${KERAV_KEPT})
  file(STRINGS ${KERAV_KEPT} lines)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(src/[^ \t]+)([ \t]*)(.*)$")
      list(APPEND kept ${CMAKE_MATCH_1})
      if(NOT CMAKE_MATCH_2 OR CMAKE_MATCH_3 STREQUAL "")
        list(APPEND kerav_unreasoned "${KERAV_KEPT}: \"${line}\" gives no reason")
      endif()
    endif()
  endforeach()
endif()

# A declaration ending a line: its indentation, static or thread_local, a
# type and a name, an initialiser. Semicolons read as "`" (CMake's lists
# split at ";").
set(declaration
  "\n([ \t]*)(((static|thread_local|inline)[ \t]+)*)([A-Za-z_][^`{}=\n]*[ \t*&])([A-Za-z_][A-Za-z_0-9]*)[ \t]*({[^`\n]*}|=[^`\n]*)?`")
set(locks "(^|[^A-Za-z_0-9])(Q(Recursive|Basic)?Mutex|QReadWriteLock|std::(recursive_)?mutex|std::once_flag)([^A-Za-z_0-9]|$)")

file(GLOB_RECURSE sources RELATIVE ${KERAV_SOURCE_DIR} ${KERAV_SOURCE_DIR}/src/*.cpp ${KERAV_SOURCE_DIR}/src/*.h)
list(SORT sources)
set(found)
set(holding)
foreach(source ${sources})
  file(READ ${KERAV_SOURCE_DIR}/${source} text)
  kerav_strip_comments(text "${text}")
  if(text MATCHES "ResetRegistry::(Entry|add)")
    continue()
  endif()
  string(REPLACE ";" "`" text "${text}")
  set(statics)
  string(REGEX MATCHALL "${declaration}" matches "\n${text}")
  foreach(match ${matches})
    string(REGEX MATCH "${declaration}" _ "${match}")
    set(indent "${CMAKE_MATCH_1}")
    set(marks "${CMAKE_MATCH_2}")
    set(type "${CMAKE_MATCH_5}")
    set(name "${CMAKE_MATCH_6}")
    string(STRIP "${type}" type)
    if(indent AND NOT marks MATCHES "static|thread_local")
      continue() # a local or a member
    endif()
    # A const inside template arguments (QSet<const T *>) makes no constant.
    set(outer "${type}")
    while(outer MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" outer "${outer}")
    endwhile()
    # A parameter's default value (a header's declaration) is no variable.
    if(outer MATCHES "\\(")
      continue()
    endif()
    if(outer MATCHES "(^|[^A-Za-z_0-9])(const|constexpr|constinit|extern|using|typedef|return|class|struct|enum|namespace|friend|template|goto|case|delete|new|throw|co_return|else|do)([^A-Za-z_0-9]|$)"
        OR type MATCHES "^(Q_|emit[ \t])" OR type MATCHES "${locks}"
        OR name MATCHES "^(override|final|noexcept|const|default|delete)$")
      continue()
    endif()
    list(APPEND statics ${name})
  endforeach()
  if(NOT statics)
    continue()
  endif()
  list(APPEND holding ${source})
  if(NOT source IN_LIST kept)
    list(JOIN statics ", " shown)
    list(APPEND found "${source}: ${shown}")
  endif()
endforeach()

set(stale)
foreach(source ${kept})
  if(NOT source IN_LIST holding)
    list(APPEND stale "${source} keeps no static without a reset")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A static keeps state without a reset (add a ResetRegistry::Entry in its file, or list the file in ${KERAV_KEPT} with why none is needed)"
  "${found}" ${KERAV_KEPT} "${stale}")
