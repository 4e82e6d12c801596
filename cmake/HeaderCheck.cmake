# Every header must compile on its own: one tiny source per header, built
# without the precompiled headers that could hide a missing include.
file(GLOB_RECURSE kerav_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/src/*.h)
set(kerav_header_sources)
foreach(header ${kerav_headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  set(src ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "#include \"${header}\"\n")
  endif()
  list(APPEND kerav_header_sources ${src})
endforeach()
add_library(kerav_header_check OBJECT ${kerav_header_sources})
target_link_libraries(kerav_header_check PRIVATE kerav_ui kerav_analytics ${KERAV_FEATURE_TARGETS}
  Qt6::WebEngineWidgets Qt6::Pdf PkgConfig::FFMPEG)
set_target_properties(kerav_header_check PROPERTIES AUTOMOC OFF)
