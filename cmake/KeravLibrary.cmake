include(${CMAKE_CURRENT_LIST_DIR}/GroupedTests.cmake)

# One static library per source folder; sources are picked up by glob so a new
# file needs no edit here.
set(KERAV_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QVariantMap> <QByteArray> <QList> <QHash>
  <QMap> <QObject> <QPointer> <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument>
  <QDebug> <QLoggingCategory> <functional> <memory> <vector>)

# EXCLUDE names sources of the folder that are not the library's (an
# executable's main.cpp).
function(kerav_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.c)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${dir}/${excluded})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${KERAV_PCH_HEADERS})
endfunction()

# One test program per source folder, linked to the test kit.
function(kerav_test name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kerav_testsupport ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${KERAV_PCH_HEADERS} <gtest/gtest.h>)
  # The test kit's main pins the platform, time zone and locale; the
  # sanitizer options come from scripts/test's environment.
  kerav_grouped_tests(${name})
endfunction()
