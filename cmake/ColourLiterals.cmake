# A colour comes from the skins or is named for why it is fixed. A source or
# header of src/ writes no colour literal (a QColor or QRgb made of numbers
# or text, a QColor::from... of anything but a string, a QColor's set...()
# of numbers or channels, a QColorConstants:: or Qt::GlobalColor such as
# Qt::white, a "#rrggbb"
# or an rgb()/rgba() or named colour in a style sheet, or numbers given to a
# QColor that the source or its header declares, as in an initialiser list's
# "m_tint(247, 247, 247)") but:
#   - in a skin lookup: a line that calls SkinManage::dayColorOr or names a
#     skin key ("Page_BK_Color"), whose literal is the day colour or the
#     colour of a missing key;
#   - in a named constant with its reason: a constant named k<Name> declared
#     (or a class's constant defined, "const QColor Cell::kName(...)")
#     on that line (or on the line before, ending in "="), with a "//"
#     comment at its end or on the line above it:
#       // Drawn under every photo, whatever the skin.
#       constexpr QColor kPhotoGround(0, 0, 0);
# Comments are not read. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_COLOURS=<file>] [-DKERAV_STAMP=<file>]
#         -P ColourLiterals.cmake
# The list (cmake/colours-kept.txt by default) names the sources whose
# literals are still to move, each with their count and its reason. It fails
# listing the literals of every other source, and every listed source whose
# count is not the one listed, so the list only shrinks.

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ColourLiterals.cmake: set KERAV_SOURCE_DIR")
endif()
if(NOT KERAV_COLOURS)
  set(KERAV_COLOURS ${CMAKE_CURRENT_LIST_DIR}/colours-kept.txt)
endif()

set(kept)
if(EXISTS ${KERAV_COLOURS})
  file(STRINGS ${KERAV_COLOURS} lines)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(src/[^ \t]+)[ \t]*([0-9]*)([ \t]*)(.*)$")
      set(path ${CMAKE_MATCH_1})
      list(APPEND kept ${path})
      set(kept_count_${path} "${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_2 STREQUAL "" OR NOT CMAKE_MATCH_3 OR CMAKE_MATCH_4 STREQUAL "")
        list(APPEND kerav_unreasoned "${KERAV_COLOURS}: \"${line}\" gives no count and reason")
      endif()
    endif()
  endforeach()
endif()

set(end "([^A-Za-z0-9_]|$)")
set(global_colours
  "white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|transparent|color0|color1")
set(css_names "white|black|red|green|blue|gray|grey|yellow|orange|silver|transparent")
set(literals
  "QColor([ \t]+[A-Za-z_][A-Za-z0-9_]*)?[ \t]*[({][ \t]*([0-9-]|\"|QString|QLatin1|u\"|Qt::)"
  "QColor::from(Rgb|Rgba|RgbF|Rgba64|Hsv|HsvF|Hsl|HslF|String)[ \t]*\\([ \t]*([0-9.-]|\"|QString|QLatin1|u\")"
  "QColor::from(Rgb|Rgba|RgbF|Rgba64|Hsv|HsvF|Hsl|HslF)[ \t]*\\("
  "(\\.|->)set(Rgb|Rgba|RgbF|Rgba64|Hsv|HsvF|Hsl|HslF|Cmyk|CmykF|NamedColor)[ \t]*\\("
  "QColorConstants::[A-Za-z]"
  "qRgba?[ \t]*\\([ \t]*[0-9]"
  "Qt::(${global_colours})${end}"
  "\"[^\"]*#([0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]|[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]|[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]|[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F])([^0-9A-Za-z_][^\"]*)?\""
  "\"([^\"]*[^A-Za-z0-9_])?rgba?[ \t]*\\([ \t]*[0-9]"
  "\"[^\"]*(color|background|background-color|border|border-[a-z-]+)[ \t]*:[^\"]*[ \t:](${css_names})${end}")
# CMake's expressions take ten groups at most: each is tried alone.
function(kerav_has_colour text out)
  foreach(literal IN LISTS literals)
    if(text MATCHES "${literal}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()
set(skin_lookup "dayColorOr[ \t]*\\(|\"[A-Za-z]+(_[A-Za-z0-9]+)+\"")
set(constant_name "(const|constexpr)[^=(]*[ \t*&:]k[A-Z][A-Za-z0-9_]*[ \t]*(=|{|\\()")

# The QColor variables and members a text declares ("QColor m_tint;",
# "QColor m_tint{...}", "QColor m_tint = ..."): numbers given to one of them
# without QColor on the line make a colour too.
function(kerav_declared_colours text out)
  string(REGEX MATCHALL "QColor[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;={]" declared "${text}")
  set(names)
  foreach(declaration IN LISTS declared)
    string(REGEX REPLACE "^QColor[ \t]+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${KERAV_SOURCE_DIR}
  ${KERAV_SOURCE_DIR}/src/*.h ${KERAV_SOURCE_DIR}/src/*.cpp)
list(SORT sources)
set(found)
set(stale)
foreach(file ${sources})
  file(READ ${KERAV_SOURCE_DIR}/${file} text)
  set(count 0)
  set(shown)
  # A source's members are declared in its header.
  set(declarations "${text}")
  string(REGEX REPLACE "[.]cpp$" ".h" header "${file}")
  if(NOT header STREQUAL file AND EXISTS ${KERAV_SOURCE_DIR}/${header})
    file(READ ${KERAV_SOURCE_DIR}/${header} header_text)
    string(APPEND declarations "\n${header_text}")
  endif()
  kerav_declared_colours("${declarations}" members)
  set(literals_here ${literals})
  if(members)
    list(JOIN members "|" alternatives)
    list(APPEND literals "(^|[^A-Za-z0-9_.>])(${alternatives})[ \t]*[({][ \t]*-?[0-9]")
  endif()
  kerav_has_colour("${text}" has)
  if(has)
    # One list item a line: semicolons and brackets would split or group.
    string(REPLACE ";" "`" text "${text}")
    string(REPLACE "[" "{" text "${text}")
    string(REPLACE "]" "}" text "${text}")
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(last "")
    set(second_last "")
    set(in_block_comment FALSE)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      set(before "${last}")
      set(before_before "${second_last}")
      set(second_last "${last}")
      set(last "${line}")
      if(in_block_comment)
        if(line MATCHES "\\*/")
          set(in_block_comment FALSE)
        endif()
        continue()
      endif()
      if(line MATCHES "^[ \t]*/\\*" AND NOT line MATCHES "\\*/")
        set(in_block_comment TRUE)
        continue()
      endif()
      # The code of the line: no comment at its end.
      string(REGEX REPLACE "(^|[ \t])//[^\"]*$" "" code "${line}")
      kerav_has_colour("${code}" has)
      if(NOT has)
        continue()
      endif()
      if(code MATCHES "${skin_lookup}")
        continue()
      endif()
      # A named constant, declared here (its reason ending the line or on a
      # comment line above) or on the line before, which ends in "=" (its
      # reason may end that line too).
      set(comment "[ \t]//[ \t]*[^ \t]")
      set(comment_line "^[ \t]*//[ \t]*[^ \t]")
      set(reasoned FALSE)
      if(code MATCHES "${constant_name}")
        if(line MATCHES "${comment}" OR before MATCHES "${comment_line}")
          set(reasoned TRUE)
        endif()
      elseif(before MATCHES "${constant_name}" AND before MATCHES "=[ \t]*(//.*)?$")
        if(line MATCHES "${comment}" OR before MATCHES "${comment}" OR before_before MATCHES "${comment_line}")
          set(reasoned TRUE)
        endif()
      endif()
      if(reasoned)
        continue()
      endif()
      math(EXPR count "${count} + 1")
      string(STRIP "${line}" stripped)
      list(APPEND shown "${file}:${number}: ${stripped}")
    endforeach()
  endif()
  set(literals ${literals_here})
  if(file IN_LIST kept)
    if(NOT count EQUAL "${kept_count_${file}}")
      list(APPEND stale "${file} has ${count} colour literals, listed with ${kept_count_${file}}")
    endif()
  elseif(count GREATER 0)
    list(APPEND found ${shown})
  endif()
endforeach()
foreach(path ${kept})
  if(NOT path IN_LIST sources)
    list(APPEND stale "${path} is no source")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)
kerav_check_report("A colour comes from the skins or is a named constant with its reason" "${found}"
  ${KERAV_COLOURS} "${stale}")
