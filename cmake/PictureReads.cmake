# Pictures are decoded only by the decode door (src/platform/ui/ImageDecode):
# no other source or header of src/ names QImageReader, decodes bytes
# (QImage::fromData, loadFromData), makes a QImage, QPixmap, QIcon or QMovie
# of a file (given a variable or member whose name ends in path, fileName or
# name, or a url's toLocalFile()), or calls load() with such a name or a text.
# The user's own files decode one way, ImageDecode::decodeOwnFile (on a
# decoder's thread): no source but the door names kOwnDecodeBytes. A line
# naming a resource of the app (":/...") is left alone: it is compiled in.
# Comments are not read. It cannot see a file named any other way (an
# expression, a ternary, a function's result but toLocalFile()), nor a read
# through a type that hides these names (a using, an alias, a macro).
# Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_PICTURE_READS=<file>] [-DKERAV_STAMP=<file>]
#         -P PictureReads.cmake
# The list (cmake/picture-reads-kept.txt by default) names the sources whose
# reads are no picture's from outside, each with its reason. It fails
# listing the reads of every other source, and every listed source with no
# read left, so the list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "PictureReads.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_PICTURE_READS)
  set(KERAV_PICTURE_READS ${CMAKE_CURRENT_LIST_DIR}/picture-reads-kept.txt)
endif()

set(kept)
if(EXISTS ${KERAV_PICTURE_READS})
  file(STRINGS ${KERAV_PICTURE_READS} lines)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(src/[^ \t]+)(.*)$")
      list(APPEND kept ${CMAKE_MATCH_1})
      # An empty group leaves its match unset: read it as text.
      string(STRIP "${CMAKE_MATCH_2}" reason)
      if(reason STREQUAL "")
        list(APPEND kerav_unreasoned "${KERAV_PICTURE_READS}: \"${line}\" gives no reason")
      endif()
    endif()
  endforeach()
endif()

set(named "([A-Za-z_][A-Za-z0-9_.>-]*)?([Pp]ath|[Ff]ile[Nn]ame|[Nn]ame|toLocalFile[ \t]*\\([ \t]*\\))[ \t]*[)},]")
set(reads
  "QImageReader"
  "QImage::fromData|loadFromData"
  "kOwnDecodeBytes"
  "Q(Image|Pixmap|Icon|Movie)[ \t]*[({][ \t]*${named}"
  "Q(Image|Pixmap|Icon|Movie)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({][ \t]*${named}"
  "(\\.|->)load[ \t]*\\([ \t]*${named}"
  "(\\.|->)load[ \t]*\\([ \t]*(QStringLiteral|QString|QLatin1|u?\")")

set(found)
set(stale)
set(reading)
file(GLOB_RECURSE sources RELATIVE ${KERAV_SOURCE_DIR} ${KERAV_SOURCE_DIR}/src/*.cpp ${KERAV_SOURCE_DIR}/src/*.h)
foreach(source ${sources})
  if(source MATCHES "^src/platform/ui/ImageDecode(Own)?[.](cpp|h)$")
    continue()
  endif()
  file(STRINGS ${KERAV_SOURCE_DIR}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "\":/")
      continue()
    endif()
    foreach(read IN LISTS reads)
      if(code MATCHES "${read}")
        list(APPEND reading ${source})
        if(NOT source IN_LIST kept)
          string(STRIP "${code}" shown)
          list(APPEND found "${source}:${number}: ${shown}")
        endif()
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(source ${kept})
  if(NOT source IN_LIST reading)
    list(APPEND stale ${source})
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("Pictures are decoded only through ImageDecode (or list the source with its reason in ${KERAV_PICTURE_READS})"
  "${found}" ${KERAV_PICTURE_READS} "${stale}")
