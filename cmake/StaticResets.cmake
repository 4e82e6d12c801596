# State that outlives a test registers its reset. A source or header of src/
# that keeps a static variable (one at namespace scope, a function's static,
# a static member, a thread_local) that is not constant, nor a lock, has a
# ResetRegistry::Entry (or calls ResetRegistry::add) in the same file that
# resets it: the entry names the static, or the function holding it, in its
# own text or in a function of the file it calls (one defined there as
# "name(...)\n{ ... \n}"). A pointer that is const itself ("*const") to
# what is not keeps state like any other. Run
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

# The text of a file's reset entries and of the functions of the file they
# call, two calls deep.
function(kerav_reset_text out text)
  set(resets "")
  string(REGEX MATCHALL "ResetRegistry::(Entry|add)[^\n]*(\n([ \t}][^\n]*)?)*" entries "${text}")
  foreach(entry ${entries})
    string(APPEND resets " ${entry}")
  endforeach()
  set(seen)
  foreach(depth 1 2)
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*[ \t]*[(),]" calls "${resets}")
    foreach(call ${calls})
      string(REGEX REPLACE "[ \t]*[(),]$" "" called "${call}")
      if(called IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${called})
      # The body runs to its first line that starts with "}".
      string(REGEX MATCH "\n[^ \t\n][^\n]*[^A-Za-z_0-9]${called}\\([^\n]*\n{\n(([^}\n][^\n]*)?\n)*}" body "${text}")
      string(APPEND resets " ${body}")
    endforeach()
  endforeach()
  set(${out} "${resets}" PARENT_SCOPE)
endfunction()

# The function whose static match is (its name), or empty for a static at
# namespace scope or in a class.
function(kerav_holding_function out text match)
  set(${out} "" PARENT_SCOPE)
  string(FIND "${text}" "${match}" at)
  if(at EQUAL -1)
    return()
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(FIND "${before}" "\n{" open REVERSE)
  string(FIND "${before}" "\n}" close REVERSE)
  if(open EQUAL -1 OR close GREATER open)
    return()
  endif()
  string(SUBSTRING "${before}" 0 ${open} head)
  string(REGEX MATCH "([A-Za-z_][A-Za-z_0-9]*)[ \t]*\\([^\n]*$" _ "${head}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${KERAV_SOURCE_DIR} ${KERAV_SOURCE_DIR}/src/*.cpp ${KERAV_SOURCE_DIR}/src/*.h)
list(SORT sources)
set(found)
set(holding)
foreach(source ${sources})
  file(READ ${KERAV_SOURCE_DIR}/${source} text)
  kerav_strip_comments(text "${text}")
  string(REPLACE ";" "`" text "${text}")
  set(resets "")
  if(text MATCHES "ResetRegistry::(Entry|add)")
    kerav_reset_text(resets "${text}")
  endif()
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
    # A const inside template arguments (QSet<const T *>) makes no constant,
    # nor does one of the pointer alone (T *const).
    set(outer "${type}")
    while(outer MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" outer "${outer}")
    endwhile()
    if(outer MATCHES "^([^*]*)\\*[ \t]*const([^A-Za-z_0-9]|$)" AND NOT CMAKE_MATCH_1 MATCHES "(^|[^A-Za-z_0-9])const([^A-Za-z_0-9]|$)")
      string(REGEX REPLACE "\\*[ \t]*const([^A-Za-z_0-9]|$)" "*\\1" outer "${outer}")
    endif()
    # A parameter's default value (a header's declaration) is no variable.
    if(outer MATCHES "\\(")
      continue()
    endif()
    if(outer MATCHES "(^|[^A-Za-z_0-9])(const|constexpr|constinit|extern|using|typedef|return|class|struct|enum|namespace|friend|template|goto|case|delete|new|throw|co_return|else|do)([^A-Za-z_0-9]|$)"
        OR type MATCHES "^(Q_|emit[ \t])" OR type MATCHES "${locks}"
        OR name MATCHES "^(override|final|noexcept|const|default|delete)$")
      continue()
    endif()
    if(resets)
      # Reset when the entry names it, or the function that holds it.
      kerav_holding_function(holder "${text}" "${match}")
      if(resets MATCHES "(^|[^A-Za-z_0-9])${name}([^A-Za-z_0-9]|$)"
          OR (holder AND resets MATCHES "(^|[^A-Za-z_0-9])${holder}([^A-Za-z_0-9]|$)"))
        continue()
      endif()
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
