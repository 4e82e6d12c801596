# Tries the library checks: the cycle search on graphs, a configure of a small
# project with and without a cycle, and the screen-include scan on a small
# source tree. Run as: cmake -DKERAV_SOURCE_DIR=<root> -DWORK=<dir> -P ...
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../LibraryCycles.cmake)
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: got '${actual}', expected '${expected}'")
  endif()
endmacro()

# The search on graphs given as links_<node>. Each case: its links, the
# nodes, the cycle expected (empty for none).
function(search_case name expected)
  kerav_find_cycle(cycle links_ ${ARGN})
  list(JOIN cycle ">" shown)
  if(NOT "${shown}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: got '${shown}', expected '${expected}'")
  endif()
endfunction()

set(links_a b c)
set(links_b d)
set(links_c d)
set(links_d)
search_case("diamond" "" a b c d)
set(links_d x y) # links to what is not ours do not count
search_case("foreign links" "" a b c d)
set(links_d a)
search_case("long cycle back to the top" "a>b>d>a" a b c d)
set(links_d d)
search_case("a library linking itself" "d>d" a b c d)
set(links_d)
set(links_c b)
set(links_b c)
search_case("two linking each other under a third" "b>c>b" a b c d)

# A configure of the small project: passes one way, fails on a cycle and
# names it.
set(project ${CMAKE_CURRENT_LIST_DIR}/linked)
foreach(case "ok;;0;" "cyclic;-DCYCLIC=ON;1;kerav_a -> kerav_c -> kerav_b -> kerav_a"
    "self;-DSELF=ON;1;kerav_b -> kerav_b")
  list(GET case 0 name)
  list(GET case 1 option)
  list(GET case 2 fails)
  list(GET case 3 cycle)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/${name} ${option}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(fails)
    if(result EQUAL 0 OR NOT err MATCHES "link in a cycle: ${cycle}\\.")
      message(SEND_ERROR "configure ${name}: expected a failure naming ${cycle}, got ${result}:\n${err}")
      endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "configure ${name} failed:\n${err}")
  endif()
endforeach()

# The scan on a small tree: a cell including its screen fails, the screens'
# base class and a screen's own files pass.
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/src/x/ListViewController.cpp "#include \"x/ListViewController.h\"\n")
file(WRITE ${tree}/src/x/RowCell.h "#include \"platform/ui/ViewController.h\"\n")
file(WRITE ${tree}/src/x/BandView.cpp "// #include \"x/ListViewController.h\" is not an include\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${tree}
  -P ${CMAKE_CURRENT_LIST_DIR}/../ScreenIncludes.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
expect("a clean tree" "${result}" "0")
file(WRITE ${tree}/src/x/RowCell.cpp "#include \"x/RowCell.h\"\n  #  include \"x/ListViewController.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${tree}
  -P ${CMAKE_CURRENT_LIST_DIR}/../ScreenIncludes.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "src/x/RowCell.cpp includes x/ListViewController.h")
  message(SEND_ERROR "a cell including its screen passed the scan: ${result}\n${err}")
endif()

# The project itself passes.
execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${KERAV_SOURCE_DIR}
  -P ${CMAKE_CURRENT_LIST_DIR}/../ScreenIncludes.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
expect("the project's cells and views" "${result}" "0")
