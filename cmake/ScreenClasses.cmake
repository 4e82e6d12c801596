# Reads the classes of src/ for the screen checks: which class each file
# declares or defines members of, each class's bases, and which classes are
# screens (derive, directly or not, from ViewController). A light reading of
# this code's own shape (clang-format's): a class head "class Name : bases {",
# a member defined at a line's start as "... Name::member(", a top-level
# class body ending with "};" at a line's start.
#
# kerav_read_screen_classes(<root>) sets, in the caller's scope:
#   kerav_files               the files, relative to root
#   kerav_text_<i>            file i's text without comments, its string
#                             literals emptied
#   kerav_includes_<i>        the headers file i includes ("..." form)
#   kerav_file_classes_<i>    the classes file i declares or defines members of
#   kerav_classes             every class declared with a body
#   kerav_bases_<class>       its bases (last name part, no template arguments)
#   kerav_screens             the screen classes
#   kerav_screen_headers      the headers declaring a screen, the base's aside
#   kerav_class_head_regex    the regular expression of a class head

set(kerav_class_head_regex
  "(enum[ \t\r\n]+)?(class|struct)[ \t\r\n]+[A-Za-z_][A-Za-z_0-9]*[ \t\r\n]*(final[ \t\r\n]*)?(:[^;{}]*)?{")

# The text without string literals' content and without // and /* */
# comments.
function(kerav_strip_comments out text)
  string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Name, kind (class or struct) and bases of a class head; name empty for an
# enum.
function(kerav_parse_class_head head name_out kind_out bases_out)
  set(${name_out} "" PARENT_SCOPE)
  if(head MATCHES "^enum")
    return()
  endif()
  string(REGEX MATCH "^(class|struct)[ \t\r\n]+([A-Za-z_][A-Za-z_0-9]*)" _ "${head}")
  set(${name_out} ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${kind_out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(bases)
  if(head MATCHES ":([^{]*){$")
    set(list "${CMAKE_MATCH_1}")
    # Template arguments go first, innermost out, then the list splits at
    # its commas.
    while(list MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" list "${list}")
    endwhile()
    string(REPLACE "," ";" parts "${list}")
    foreach(part ${parts})
      string(REGEX REPLACE "(public|protected|private|virtual)[ \t\r\n]+" "" part "${part}")
      string(STRIP "${part}" part)
      string(REGEX REPLACE ".*::" "" part "${part}")
      if(part MATCHES "^[A-Za-z_][A-Za-z_0-9]*$")
        list(APPEND bases ${part})
      endif()
    endforeach()
  endif()
  set(${bases_out} ${bases} PARENT_SCOPE)
endfunction()

macro(kerav_read_screen_classes root)
  file(GLOB_RECURSE kerav_files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp)
  list(SORT kerav_files)
  set(kerav_classes)
  set(_index 0)
  foreach(_file ${kerav_files})
    file(READ ${root}/${_file} _text)
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*\"[^\"]*\"" _lines "${_text}")
    set(kerav_includes_${_index})
    foreach(_line ${_lines})
      string(REGEX REPLACE ".*\"([^\"]*)\"$" "\\1" _header "${_line}")
      list(APPEND kerav_includes_${_index} ${_header})
    endforeach()
    kerav_strip_comments(_text "${_text}")
    set(kerav_text_${_index} "${_text}")
    set(kerav_declared_${_index})
    string(REGEX MATCHALL "${kerav_class_head_regex}" _heads "${_text}")
    foreach(_head ${_heads})
      kerav_parse_class_head("${_head}" _name _kind _bases)
      if(_name)
        list(APPEND kerav_declared_${_index} ${_name})
        list(APPEND kerav_classes ${_name})
        list(APPEND kerav_bases_${_name} ${_bases})
      endif()
    endforeach()
    math(EXPR _index "${_index} + 1")
  endforeach()
  list(REMOVE_DUPLICATES kerav_classes)

  # The screens: ViewController and whatever derives from one.
  set(kerav_screens ViewController)
  set(_grew TRUE)
  while(_grew)
    set(_grew FALSE)
    foreach(_class ${kerav_classes})
      if(NOT _class IN_LIST kerav_screens)
        foreach(_base ${kerav_bases_${_class}})
          if(_base IN_LIST kerav_screens)
            list(APPEND kerav_screens ${_class})
            set(_grew TRUE)
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()

  # What each file is about: the classes it declares, and those whose
  # members a source defines.
  set(kerav_screen_headers)
  set(_index 0)
  foreach(_file ${kerav_files})
    set(kerav_file_classes_${_index} ${kerav_declared_${_index}})
    if(_file MATCHES "\\.cpp$")
      string(REGEX MATCHALL "\n[A-Za-z_][^\n;(){}=]*::~?[A-Za-z_][A-Za-z_0-9]*[ \t]*\\("
        _defs "\n${kerav_text_${_index}}")
      foreach(_def ${_defs})
        if(_def MATCHES "([A-Za-z_][A-Za-z_0-9]*)::~?[A-Za-z_][A-Za-z_0-9]*[ \t]*\\($"
            AND CMAKE_MATCH_1 IN_LIST kerav_classes)
          list(APPEND kerav_file_classes_${_index} ${CMAKE_MATCH_1})
        endif()
      endforeach()
    endif()
    if(kerav_file_classes_${_index})
      list(REMOVE_DUPLICATES kerav_file_classes_${_index})
    endif()
    if(_file MATCHES "\\.h$" AND NOT _file STREQUAL "src/platform/ui/ViewController.h")
      foreach(_class ${kerav_declared_${_index}})
        if(_class IN_LIST kerav_screens)
          string(REGEX REPLACE "^src/" "" _header "${_file}")
          list(APPEND kerav_screen_headers ${_header})
          break()
        endif()
      endforeach()
    endif()
    math(EXPR _index "${_index} + 1")
  endforeach()
endmacro()

# Reads a list of classes, one a line with its reason after it ("Name  why");
# blank lines and lines starting with # are skipped. Sets <out> to the names.
# A line that names a class and gives no reason is added to
# kerav_unreasoned, which the check's report fails on.
function(kerav_read_class_list path out)
  set(names)
  set(unreasoned ${kerav_unreasoned})
  if(EXISTS ${path})
    file(STRINGS ${path} lines)
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z_0-9]*)([ \t]*)(.*)$")
        list(APPEND names ${CMAKE_MATCH_1})
        if(NOT CMAKE_MATCH_2 OR CMAKE_MATCH_3 STREQUAL "")
          list(APPEND unreasoned "${path}: \"${line}\" gives no reason")
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${names} PARENT_SCOPE)
  set(kerav_unreasoned ${unreasoned} PARENT_SCOPE)
endfunction()
