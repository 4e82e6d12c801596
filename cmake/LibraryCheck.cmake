# The shape of the libraries: no cycle between them (checked now, on the
# targets), and no cell or view that includes a screen's header (checked on
# every build that changes a cell or a view).
include(${CMAKE_CURRENT_LIST_DIR}/LibraryCycles.cmake)
kerav_check_library_cycles(${PROJECT_SOURCE_DIR})

file(GLOB_RECURSE kerav_cells_and_views CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*Cell.h ${PROJECT_SOURCE_DIR}/src/*Cell.cpp
  ${PROJECT_SOURCE_DIR}/src/*View.h ${PROJECT_SOURCE_DIR}/src/*View.cpp
  ${PROJECT_SOURCE_DIR}/src/*Views.h ${PROJECT_SOURCE_DIR}/src/*Views.cpp)
set(kerav_screen_include_stamp ${CMAKE_BINARY_DIR}/library_check/screen_includes.stamp)
add_custom_command(OUTPUT ${kerav_screen_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${kerav_screen_include_stamp}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
  DEPENDS ${kerav_cells_and_views} ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
  COMMENT "Checking that no cell or view includes a screen"
  VERBATIM)
add_custom_target(kerav_screen_include_check ALL DEPENDS ${kerav_screen_include_stamp})
