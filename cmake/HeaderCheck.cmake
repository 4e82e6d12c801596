# Every header must compile on its own: one tiny source per header, parsed
# alone by clang (-fsyntax-only) with a precompiled set of Qt and standard
# headers of its own. A header that forgets one of those is not caught here;
# one that forgets a header of ours is.
find_program(KERAV_CLANGXX NAMES clang++ clang++-14 REQUIRED)
file(GLOB_RECURSE kerav_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/src/*.h)

# Carries the include folders and definitions of everything a header may use.
add_library(kerav_header_flags INTERFACE)
target_link_libraries(kerav_header_flags INTERFACE kerav_ui kerav_people kerav_analytics ${KERAV_FEATURE_TARGETS}
  kerav_app Qt6::WebEngineWidgets Qt6::Pdf PkgConfig::FFMPEG)
# The compiler's own folders stay out: naming /usr/include again breaks the C++
# library's #include_next.
set(dirs "$<FILTER:$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:kerav_header_flags,INTERFACE_INCLUDE_DIRECTORIES>>,EXCLUDE,^/usr/include(/x86_64-linux-gnu)?/?$>")
set(ours "$<FILTER:${dirs},INCLUDE,^${PROJECT_SOURCE_DIR}/>")
set(theirs "$<FILTER:${dirs},EXCLUDE,^${PROJECT_SOURCE_DIR}/>")
set(defs "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:kerav_header_flags,INTERFACE_COMPILE_DEFINITIONS>>")
set(flags -std=c++20 -fPIC -Wall -Wextra -Wno-unused-parameter "$<$<BOOL:${KERAV_WERROR}>:-Werror>"
  "$<$<BOOL:${ours}>:-I$<JOIN:${ours},$<SEMICOLON>-I>>"
  "$<$<BOOL:${theirs}>:-isystem$<JOIN:${theirs},$<SEMICOLON>-isystem>>"
  "$<$<BOOL:${defs}>:-D$<JOIN:${defs},$<SEMICOLON>-D>>")

set(dir ${CMAKE_BINARY_DIR}/header_check)
set(pch_header ${dir}/prefix.h)
set(pch ${dir}/prefix.h.pch)
set(prefix "")
foreach(header ${KERAV_PCH_HEADERS}
    <QWidget> <QImage> <QPixmap> <QColor> <QFont> <QLabel> <QTimer> <QUrl> <QNetworkReply>)
  string(APPEND prefix "#include ${header}\n")
endforeach()
file(CONFIGURE OUTPUT ${pch_header} CONTENT "${prefix}")
# Templates the prefix uses are instantiated once in it: without that every
# check instantiates them again, which cost more than the check's header.
add_custom_command(OUTPUT ${pch}
  COMMAND ${KERAV_CLANGXX} ${flags} -fpch-instantiate-templates -x c++-header ${pch_header} -o ${pch} -MD -MT ${pch} -MF ${pch}.d
  DEPFILE ${pch}.d
  DEPENDS ${pch_header}
  COMMAND_EXPAND_LISTS VERBATIM)

# A header whose own source includes it first is already compiled on its own
# (after the library's precompiled Qt headers) by the build; only the rest are
# checked here. Sources are read when CMake runs, as on every fresh build.
set(kerav_checked_headers)
foreach(header ${kerav_headers})
  string(REGEX REPLACE "\\.h$" ".cpp" source ${PROJECT_SOURCE_DIR}/src/${header})
  if(EXISTS ${source})
    file(STRINGS ${source} first_include REGEX "^#include" LIMIT_COUNT 1)
    if(first_include STREQUAL "#include \"${header}\"")
      continue()
    endif()
  endif()
  list(APPEND kerav_checked_headers ${header})
endforeach()

set(stamps)
foreach(header ${kerav_checked_headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  set(src ${dir}/${id}.cpp)
  set(stamp ${dir}/${id}.ok)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${header}\"\n")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${KERAV_CLANGXX} ${flags} -include-pch ${pch} -fsyntax-only ${src} -MD -MT ${stamp} -MF ${stamp}.d
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPFILE ${stamp}.d
    DEPENDS ${src} ${pch}
    COMMENT "Checking that ${header} compiles on its own"
    COMMAND_EXPAND_LISTS VERBATIM)
  list(APPEND stamps ${stamp})
endforeach()
add_custom_target(kerav_header_check ALL DEPENDS ${stamps})
