# The shape of the libraries: no cycle between them (checked now, on the
# targets); only screens open screens, and screens keep their data members
# private (both checked on every build that changes a source).
include(${CMAKE_CURRENT_LIST_DIR}/LibraryCycles.cmake)
kerav_check_library_cycles(${PROJECT_SOURCE_DIR})

file(GLOB_RECURSE kerav_checked_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(kerav_screen_include_stamp ${CMAKE_BINARY_DIR}/library_check/screen_includes.stamp)
add_custom_command(OUTPUT ${kerav_screen_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${kerav_screen_include_stamp}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
  DEPENDS ${kerav_checked_sources} ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
    ${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake ${CMAKE_CURRENT_LIST_DIR}/screen-openers.txt
  COMMENT "Checking that only screens open screens"
  VERBATIM)
add_custom_target(kerav_screen_include_check ALL DEPENDS ${kerav_screen_include_stamp})
set(kerav_screen_member_stamp ${CMAKE_BINARY_DIR}/library_check/screen_members.stamp)
add_custom_command(OUTPUT ${kerav_screen_member_stamp}
  COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${kerav_screen_member_stamp}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScreenMembers.cmake
  DEPENDS ${kerav_checked_sources} ${CMAKE_CURRENT_LIST_DIR}/ScreenMembers.cmake
    ${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake ${CMAKE_CURRENT_LIST_DIR}/public-members-allowed.txt
  COMMENT "Checking that no screen has a public data member"
  VERBATIM)
add_custom_target(kerav_screen_member_check ALL DEPENDS ${kerav_screen_member_stamp})
