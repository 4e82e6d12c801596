# A screen keeps its state: no class deriving (directly or not) from
# ViewController has a public data member. Constants (static const or
# constexpr) and nested types are fine. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_ALLOWED=<file>] [-DKERAV_STAMP=<file>]
#         -P ScreenMembers.cmake
# The allowed list (cmake/public-members-allowed.txt by default) names the
# screens that still have public members, each with its reason. It fails
# listing every other screen with one, and every listed screen that has
# none left (or is no screen), so that the list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ScreenMembers.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_ALLOWED)
  set(KERAV_ALLOWED ${CMAKE_CURRENT_LIST_DIR}/public-members-allowed.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)
kerav_read_screen_classes(${KERAV_SOURCE_DIR})
kerav_read_class_list(${KERAV_ALLOWED} allowed)

# Sets <out> to the public data members of the class body (the text between
# the head's "{" and its "};").
function(kerav_public_members out body kind)
  # Inner braces go (function bodies, initialisers, nested types' bodies),
  # innermost first, each ending its statement: an inline body has no ";"
  # of its own before the next member. Brackets would group the list below:
  # an array's size reads as template arguments, which go below.
  while(body MATCHES "{[^{}]*}")
    string(REGEX REPLACE "{[^{}]*}" ";" body "${body}")
  endwhile()
  string(REPLACE "[" "<" body "${body}")
  string(REPLACE "]" ">" body "${body}")
  # Macros without a semicolon.
  string(REGEX REPLACE "Q_(OBJECT|GADGET)" "" body "${body}")
  string(REGEX REPLACE "Q_[A-Z_]+[ \t]*\\([^()]*\\)" "" body "${body}")
  # Access labels become marks of their own statement.
  string(REGEX REPLACE "(public|protected|private)[ \t]+(slots|Q_SLOTS)[ \t]*:" ";@\\1;" body "${body}")
  string(REGEX REPLACE "(signals|Q_SIGNALS)[ \t]*:" ";@protected;" body "${body}")
  string(REGEX REPLACE "(public|protected|private)[ \t]*:" ";@\\1;" body "${body}")
  if(kind STREQUAL "struct")
    set(access public)
  else()
    set(access private)
  endif()
  set(members)
  foreach(statement ${body})
    string(STRIP "${statement}" statement)
    string(REGEX REPLACE "[ \t\r\n]+" " " statement "${statement}")
    if(statement MATCHES "^@(.*)$")
      set(access ${CMAKE_MATCH_1})
      continue()
    endif()
    if(NOT access STREQUAL "public" OR statement STREQUAL "")
      continue()
    endif()
    if(statement MATCHES "^(using|typedef|friend|enum|class|struct|union|template|Q_[A-Z_]+)( |$)"
        OR statement MATCHES "(^| )operator[^A-Za-z_0-9]")
      continue()
    endif()
    if(statement MATCHES "^(static|inline|constexpr| )+" AND statement MATCHES "(^| )(const|constexpr)( |$)")
      continue()
    endif()
    # A function: a "(" outside template arguments, with no "=" before it.
    set(flat "${statement}")
    while(flat MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" flat "${flat}")
    endwhile()
    if(flat MATCHES "^[^=]*\\(")
      continue()
    endif()
    string(REGEX REPLACE " *=.*$" "" name "${flat}")
    string(REGEX REPLACE "^.*[^A-Za-z_0-9]" "" name "${name}")
    if(name MATCHES "^[A-Za-z_][A-Za-z_0-9]*$")
      list(APPEND members ${name})
    endif()
  endforeach()
  set(${out} ${members} PARENT_SCOPE)
endfunction()

set(offenders)
set(stale)
set(with_members)
set(index 0)
foreach(file ${kerav_files})
  set(text "${kerav_text_${index}}")
  math(EXPR index "${index} + 1")
  string(REGEX MATCHALL "${kerav_class_head_regex}" heads "${text}")
  foreach(head ${heads})
    kerav_parse_class_head("${head}" name kind bases)
    if(NOT name OR NOT name IN_LIST kerav_screens OR name STREQUAL "ViewController")
      continue()
    endif()
    # The body: from the head to the first "};" at a line's start (a
    # top-level class), or at the head's own indentation.
    string(FIND "${text}" "${head}" at)
    string(LENGTH "${head}" length)
    math(EXPR from "${at} + ${length}")
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(SUBSTRING "${text}" 0 ${at} before)
    set(indent "")
    if(before MATCHES "\n([ \t]+)$")
      set(indent "${CMAKE_MATCH_1}")
    endif()
    string(FIND "${rest}" "\n${indent}};" end)
    if(end EQUAL -1)
      continue()
    endif()
    string(SUBSTRING "${rest}" 0 ${end} body)
    kerav_public_members(members "${body}" ${kind})
    if(members)
      list(APPEND with_members ${name})
      if(NOT name IN_LIST allowed)
        list(JOIN members ", " shown)
        list(APPEND offenders "${name} (${file}): ${shown}")
      endif()
    endif()
  endforeach()
endforeach()

foreach(name ${allowed})
  if(NOT name IN_LIST kerav_screens)
    list(APPEND stale "${name} is no screen")
  elseif(NOT name IN_LIST with_members)
    list(APPEND stale "${name} has no public data member left")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A screen has public data members (make them private, with accessors)"
  "${offenders}" ${KERAV_ALLOWED} "${stale}")
