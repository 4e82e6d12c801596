include(${CMAKE_CURRENT_LIST_DIR}/GroupedTests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PchGuard.cmake)

# One static library per source folder; sources are picked up by glob so a new
# file needs no edit here.
set(KERAV_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QVariantMap> <QByteArray> <QList> <QHash>
  <QMap> <QObject> <QPointer> <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument>
  <QDebug> <QLoggingCategory> <functional> <memory> <vector>)
# The test programs' precompiled header adds these to the above.
set(KERAV_TEST_PCH_HEADERS
  <QWidget> <QApplication> <QLabel> <QLineEdit> <QPushButton> <QTextEdit> <QImage> <QPixmap>
  <QPainter> <QTextDocument> <QAbstractTextDocumentLayout> <QMouseEvent> <QTimer> <QSignalSpy>
  <QTest> <QDir> <QFile> <QFileInfo> <QTemporaryDir> <QUrl> <QRegularExpression>
  <QNetworkAccessManager> <QNetworkReply>)

# One precompiled header is made for all the libraries, and one for all the
# test programs (with GoogleTest); every target reuses it. The compile flags
# are alike everywhere (the definitions a target adds do not clash with it).
function(kerav_pch_host name)
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the shared precompiled header.\n")
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARGN})
  target_precompile_headers(${name} PRIVATE ${KERAV_PCH_HEADERS})
  kerav_pch_guard(${name})
endfunction()
kerav_pch_host(kerav_pch)

# Gives `target` the shared precompiled header of the libraries, or of the
# tests (TEST).
function(kerav_use_pch target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(ARG_TEST)
    if(NOT TARGET kerav_test_pch)
      find_package(GTest REQUIRED)
      find_package(Qt6 REQUIRED COMPONENTS Test)
      # Every test program links the kit, so has Qt's widgets and test
      # library too.
      kerav_pch_host(kerav_test_pch GTest::gtest Qt6::Widgets Qt6::Network Qt6::Test)
      # With the widget and test headers most tests read (the header check
      # covers src/ only, so nothing goes unchecked), and with the kit's
      # printers, so that every test program prints Qt's text in its
      # failures as text.
      target_precompile_headers(kerav_test_pch PRIVATE ${KERAV_TEST_PCH_HEADERS} <gtest/gtest.h>
        ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
    endif()
    target_precompile_headers(${target} REUSE_FROM kerav_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM kerav_pch)
  endif()
endfunction()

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
  kerav_use_pch(${name})
endfunction()

# The sources of a test program or tool are compiled a few at a time in one
# unit: they read the same kit and app headers, which are then parsed and
# instantiated once a batch (a test source costs a third of its own unit's
# time so). The app's libraries are not: each of their sources is compiled
# on its own, as the header check relies on (cmake/HeaderCheck.cmake).
# A name a source keeps to itself (an anonymous namespace's) must then be
# unique in its program; the compiler tells a clash.
set(KERAV_BATCH 6 CACHE STRING "Sources of a test program or tool compiled together in one unit")
function(kerav_batch_sources target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KERAV_BATCH})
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
  kerav_use_pch(${name} TEST)
  kerav_batch_sources(${name})
  # The test kit's main pins the platform, time zone and locale; the
  # sanitizer options come from scripts/test's environment.
  kerav_grouped_tests(${name})
endfunction()
