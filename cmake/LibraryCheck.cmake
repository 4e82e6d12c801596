# The shape of the libraries: no cycle between them and no unlisted link
# between features (checked now, on the targets); includes follow the links,
# only screens open or hold
# screens, screens keep their data members private, features use each other
# only as listed, models sit beside their screens and call the server
# through ServerModel, statics register their reset and pictures are decoded
# only through ImageDecode (checked on every build that changes a source).
include(${CMAKE_CURRENT_LIST_DIR}/LibraryCycles.cmake)
kerav_check_library_cycles(${PROJECT_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/FeatureLinkList.cmake)
kerav_check_feature_links(${CMAKE_CURRENT_LIST_DIR}/feature-links.txt ${KERAV_FEATURES})

file(GLOB_RECURSE kerav_checked_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(kerav_screen_include_stamp ${CMAKE_BINARY_DIR}/library_check/screen_includes.stamp)
add_custom_command(OUTPUT ${kerav_screen_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${kerav_screen_include_stamp}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
  DEPENDS ${kerav_checked_sources} ${CMAKE_CURRENT_LIST_DIR}/ScreenIncludes.cmake
    ${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake ${CMAKE_CURRENT_LIST_DIR}/screen-openers.txt
    ${CMAKE_CURRENT_LIST_DIR}/screen-holders.txt
  COMMENT "Checking that only screens open or hold screens"
  VERBATIM)
add_custom_target(kerav_screen_include_check ALL DEPENDS ${kerav_screen_include_stamp})
set(kerav_screen_member_stamp ${CMAKE_BINARY_DIR}/library_check/screen_members.stamp)
add_custom_command(OUTPUT ${kerav_screen_member_stamp}
  COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${kerav_screen_member_stamp}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScreenMembers.cmake
  DEPENDS ${kerav_checked_sources} ${CMAKE_CURRENT_LIST_DIR}/ScreenMembers.cmake
    ${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake ${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake
    ${CMAKE_CURRENT_LIST_DIR}/public-members-allowed.txt
  COMMENT "Checking that no screen has a public data member"
  VERBATIM)
add_custom_target(kerav_screen_member_check ALL DEPENDS ${kerav_screen_member_stamp})

# The source checks below, each a script over src/ with its list (if any).
function(kerav_source_check name script list comment)
  set(stamp ${CMAKE_BINARY_DIR}/library_check/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DKERAV_STAMP=${stamp} ${ARGN}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}
    DEPENDS ${kerav_checked_sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ScreenClasses.cmake ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FeatureLinkList.cmake
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckReport.cmake ${list}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(kerav_${name}_check ALL DEPENDS ${stamp})
endfunction()
list(JOIN KERAV_FEATURES "," kerav_feature_names)
kerav_source_check(feature_links FeatureLinks.cmake ${CMAKE_CURRENT_LIST_DIR}/feature-links.txt
  "Checking that features use each other only as listed" "-DKERAV_FEATURES=${kerav_feature_names}")
kerav_source_check(model_places ModelPlaces.cmake ${CMAKE_CURRENT_LIST_DIR}/models-placed.txt
  "Checking that models sit beside their screens")
kerav_source_check(static_resets StaticResets.cmake ${CMAKE_CURRENT_LIST_DIR}/statics-kept.txt
  "Checking that statics register their reset")
kerav_source_check(model_calls ModelCalls.cmake ""
  "Checking that models call the server through ServerModel")
kerav_source_check(colour_literals ColourLiterals.cmake ${CMAKE_CURRENT_LIST_DIR}/colours-kept.txt
  "Checking that colours come from the skins or are named constants")
kerav_source_check(picture_reads PictureReads.cmake ${CMAKE_CURRENT_LIST_DIR}/picture-reads-kept.txt
  "Checking that pictures are decoded only through ImageDecode")

# Each library folder with the folders it links, directly or not, for the
# include check.
set(kerav_layers)
file(GLOB kerav_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*)
foreach(folder ${kerav_folders})
  if(NOT TARGET kerav_${folder})
    continue()
  endif()
  set(reached)
  set(todo kerav_${folder})
  while(todo)
    list(POP_FRONT todo target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^kerav_(.*)$" AND TARGET ${link} AND NOT CMAKE_MATCH_1 IN_LIST reached)
        list(APPEND reached ${CMAKE_MATCH_1})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  list(JOIN reached "+" reached)
  list(APPEND kerav_layers "${folder}:${reached}")
endforeach()
list(JOIN kerav_layers "," kerav_layers)
kerav_source_check(layer_includes LayerIncludes.cmake ""
  "Checking that includes follow the links between libraries" "-DKERAV_LAYERS=${kerav_layers}"
  "-DKERAV_FEATURES=${kerav_feature_names}")
