# CTest runs a test program once per group of whole suites
# (--gtest_filter=A.*:B.*) instead of once per case: a process start costs more
# than most cases (ASan, Qt, fonts; the web engine for some), and the cases
# reset what they share between them. Groups of about 30 cases still let ctest
# spread the work over the cores. The suites are listed when ctest starts, from
# the program as built; a crash still names its case in the output
# ("[ RUN      ] Suite.Case").
set(KERAV_GROUPED_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GroupedTestsList.cmake)

function(kerav_grouped_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT;GROUP_CASES" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${KERAV_ENTRY_TIMEOUT})
  endif()
  if(NOT ARG_GROUP_CASES)
    set(ARG_GROUP_CASES 30)
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(tests_file [==[${tests_file}]==])
if(NOT EXISTS \"\${program}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
else()
  if(NOT EXISTS \"\${tests_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${tests_file}\")
    set(KERAV_TEST_TARGET [==[${target}]==])
    set(KERAV_TEST_TIMEOUT ${ARG_TIMEOUT})
    set(KERAV_TEST_GROUP_CASES ${ARG_GROUP_CASES})
    include([==[${KERAV_GROUPED_TESTS_SCRIPT}]==])
  endif()
  include(\"\${tests_file}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
