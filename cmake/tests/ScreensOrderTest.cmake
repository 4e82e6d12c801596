# A sample draws the same whatever ran before it: the home screen's message
# tab after the chat sessions (which set unread chat counts) is the same
# picture as alone, in both skins.
execute_process(COMMAND ${SCREENS} --only home_tab_message --out ${OUT}/alone
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sample alone failed")
endif()
execute_process(COMMAND ${SCREENS} --only chat_sessions,home_tab_message --out ${OUT}/after
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the samples in a row failed")
endif()
foreach(skin day night)
  file(SHA256 ${OUT}/alone/home_tab_message_${skin}.png alone)
  file(SHA256 ${OUT}/after/home_tab_message_${skin}.png after)
  if(NOT alone STREQUAL after)
    message(FATAL_ERROR "home_tab_message (${skin}) differs after chat_sessions: compare "
      "${OUT}/alone and ${OUT}/after")
  endif()
endforeach()
