# Tries the precompiled-header guard as a system update meets it: a header
# the precompiled header read is replaced by one of the same size with an
# older time. The next build must rebuild the precompiled header and what
# uses it (through the compiler cache) and succeed; a build with nothing
# changed must build nothing. Run as:
# cmake -DCXX=<compiler> -DWORK=<dir> -P PchGuardTest.cmake
cmake_policy(VERSION 3.25)
set(project ${CMAKE_CURRENT_LIST_DIR}/pchguard)
file(REMOVE_RECURSE ${WORK})
set(sys ${WORK}/sys)
set(ENV{CCACHE_DIR} ${WORK}/ccache)
set(ENV{CCACHE_BASEDIR} ${WORK})
unset(ENV{CCACHE_DISABLE})

function(write_header value)
  file(WRITE ${sys}/standin.h "#pragma once\n#define STANDIN_VALUE ${value}\n")
endfunction()

function(build what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: the build failed:\n${out}${err}")
  endif()
  set(built "${out}" PARENT_SCOPE)
endfunction()

function(expect_value what expected)
  execute_process(COMMAND ${WORK}/build/app OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT out STREQUAL "${expected}")
    message(SEND_ERROR "${what}: the program shows '${out}', expected '${expected}'")
  endif()
endfunction()

write_header(1)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/build -G Ninja
  -DCMAKE_CXX_COMPILER=${CXX} -DSYS=${sys}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}${err}")
endif()
build("first build")
expect_value("first build" 1)

build("a build with nothing changed")
if(built MATCHES "Building CXX")
  message(SEND_ERROR "a build with nothing changed compiled again:\n${built}")
endif()

# The update: same size, other content, a time older than the precompiled
# header's.
write_header(2)
execute_process(COMMAND touch -d "2020-01-01 00:00:00" ${sys}/standin.h)
build("the build after the update")
expect_value("the build after the update" 2)
