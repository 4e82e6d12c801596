# Tries what each header reaches, as the header check lists it from one
# preprocessor run over them all: a header reaches what its own includes lead
# to, also through a file another header included first (guarded, so not
# entered again), and never what only an earlier header included. Run as:
# cmake -DCXX=<compiler> -DREACH=<kerav_include_reach> -DWORK=<dir> -P IncludeReachTest.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/leaf.h "#pragma once\nint leaf;\n")
file(WRITE ${WORK}/mid.h "#ifndef MID_H\n#define MID_H\n#include \"leaf.h\"\n#endif\n")
file(WRITE ${WORK}/first.h "#pragma once\n#include \"mid.h\"\n")
file(WRITE ${WORK}/second.h "#pragma once\n#include \"mid.h\"\n")
file(WRITE ${WORK}/bare.h "#pragma once\nint bare;\n")
file(WRITE ${WORK}/all.cpp "#include \"${WORK}/first.h\"\n#include \"${WORK}/bare.h\"\n#include \"${WORK}/second.h\"\n")
execute_process(COMMAND ${CXX} -H -fshow-skipped-includes -E all.cpp -o /dev/null
  WORKING_DIRECTORY ${WORK} ERROR_FILE ${WORK}/tree RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the preprocessor failed (${result})")
endif()
file(WRITE ${WORK}/list "${WORK}/first.h|${WORK}/first.reached\n${WORK}/bare.h|${WORK}/bare.reached\n"
  "${WORK}/second.h|${WORK}/second.reached\n")
execute_process(COMMAND ${REACH} ${WORK}/tree ${WORK}/list RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kerav_include_reach failed (${result}): ${err}")
endif()
foreach(case "first|first.h;leaf.h;mid.h" "bare|bare.h" "second|leaf.h;mid.h;second.h")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case header)
  file(STRINGS ${WORK}/${header}.reached lines)
  set(names)
  foreach(line ${lines})
    get_filename_component(name "${line}" NAME)
    list(APPEND names ${name})
  endforeach()
  list(SORT names)
  if(NOT names STREQUAL case)
    message(SEND_ERROR "${header}.h reaches '${names}', expected '${case}'")
  endif()
endforeach()
