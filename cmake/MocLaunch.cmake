# Every target that runs moc runs it through cmake/moc-launch.in: our
# include folders only, so moc does not read Qt's and the C++ library's
# headers again for each header of ours.
get_target_property(kerav_moc Qt6::moc IMPORTED_LOCATION_RELEASE)
if(NOT kerav_moc)
  get_target_property(kerav_moc Qt6::moc IMPORTED_LOCATION)
endif()
if(NOT kerav_moc)
  message(FATAL_ERROR "Qt's moc was not found")
endif()
set(KERAV_MOC ${kerav_moc})
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-launch.in ${CMAKE_BINARY_DIR}/moc-launch @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(kerav_moc_launch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-launch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    kerav_moc_launch(${subdir})
  endforeach()
endfunction()
kerav_moc_launch(${PROJECT_SOURCE_DIR})
