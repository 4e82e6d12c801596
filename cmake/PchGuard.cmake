# A precompiled header records the modification time of every header it read,
# and clang refuses it once one differs. A system update can replace a header
# with one whose time is older than the precompiled header's, which make-style
# dependencies take as unchanged: every later build then fails. The guard runs
# cmake/pch-check before each build of the header; it compares what the
# header read (listed by cmake/ccache-launch, the compiler launcher) with the
# files as they are now, and touches a stamp that the header's build depends
# on when any differs. The check's target has the stamp as a by-product, so
# an unchanged stamp leaves the header and everything built with it alone.
set(KERAV_PCH_CHECK ${CMAKE_CURRENT_LIST_DIR}/pch-check)

function(kerav_pch_guard target)
  # GCC's precompiled headers carry no times of the headers they read.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_target_property(dir ${target} BINARY_DIR)
  set(pch_dir ${dir}/CMakeFiles/${target}.dir)
  set(stamp ${pch_dir}/pch-guard.stamp)
  add_custom_target(${target}_guard
    COMMAND ${KERAV_PCH_CHECK} ${stamp} ${pch_dir}/cmake_pch.hxx.pch
    BYPRODUCTS ${stamp}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_dependencies(${target} ${target}_guard)
  set_source_files_properties(${pch_dir}/cmake_pch.hxx.cxx TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS ${stamp})
endfunction()
