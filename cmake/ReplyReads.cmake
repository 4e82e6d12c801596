# Bytes from outside come in through one door: only platform/ReplyDoor reads
# the body of a NetReply (it bounds each transfer and ends it at its
# deadline; net/ReplyBounds gives each kind of transfer's bounds). A source
# of src/ elsewhere that reads a reply (readAll, read, readLine, peek,
# bytesAvailable, skip, getChar on a name with "reply" in it) or connects to
# its readyRead fails, unless listed with its reason.
# Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_READERS=<file>] [-DKERAV_STAMP=<file>]
#         -P ReplyReads.cmake
# A light reading of this code's own names: a reply is held in a name with
# "reply" in it. The list (cmake/reply-readers.txt by default) names the
# sources that still read their replies themselves; it fails on a listed
# source that reads none, so the list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ReplyReads.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_READERS)
  set(KERAV_READERS ${CMAKE_CURRENT_LIST_DIR}/reply-readers.txt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)

set(listed)
if(EXISTS ${KERAV_READERS})
  file(STRINGS ${KERAV_READERS} lines)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(src/[^ \t]+)([ \t]*)(.*)$")
      list(APPEND listed ${CMAKE_MATCH_1})
      if(NOT CMAKE_MATCH_2 OR CMAKE_MATCH_3 STREQUAL "")
        list(APPEND kerav_unreasoned "${KERAV_READERS}: \"${line}\" gives no reason")
      endif()
    endif()
  endforeach()
endif()

# The network module's reply hands its bytes and its news to NetReply, which
# only the door reads: both are the transfer under the door, not readers of
# their own.
set(door "^src/(platform/ReplyDoor\\.(h|cpp)|platform/net/NetReply\\.cpp|modules/network/NetworkModule\\.cpp)$")
set(ws "[ \t\r\n]*")
set(read_call "[A-Za-z_0-9]*[Rr]eply[A-Za-z_0-9]*(\\(\\)|\\.get\\(\\))?${ws}(->|\\.)${ws}(readAll|read|readLine|peek|bytesAvailable|skip|getChar)${ws}\\(")
set(ready_read "(NetReply::readyRead|connect\\([^,;]*[Rr]eply[^,;]*,${ws}&QIODevice::readyRead)")

file(GLOB_RECURSE sources RELATIVE ${KERAV_SOURCE_DIR} ${KERAV_SOURCE_DIR}/src/*.h ${KERAV_SOURCE_DIR}/src/*.cpp)
list(SORT sources)
set(found)
set(readers)
foreach(file ${sources})
  if(file MATCHES "${door}")
    continue()
  endif()
  file(READ ${KERAV_SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "[Rr]eply")
    continue()
  endif()
  kerav_strip_comments(text "${text}")
  set(reads)
  string(REGEX MATCHALL "${read_call}" calls "${text}")
  foreach(call ${calls})
    string(REGEX REPLACE "[ \t\r\n]+" "" call "${call}")
    list(APPEND reads "${call}")
  endforeach()
  string(REGEX MATCHALL "${ready_read}" connects "${text}")
  foreach(connect ${connects})
    list(APPEND reads "readyRead")
  endforeach()
  if(NOT reads)
    continue()
  endif()
  list(APPEND readers ${file})
  if(NOT file IN_LIST listed)
    list(REMOVE_DUPLICATES reads)
    list(JOIN reads ", " shown)
    list(APPEND found "${file}: ${shown}")
  endif()
endforeach()

set(stale)
foreach(file ${listed})
  if(NOT file IN_LIST readers)
    list(APPEND stale "${file} reads no reply")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A reply is read through platform/ReplyDoor, which bounds it" "${found}" "${KERAV_READERS}"
  "${stale}")
