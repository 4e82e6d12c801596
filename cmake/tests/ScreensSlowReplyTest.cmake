# A sample whose server reply is held back 2 s is drawn once it has come: the
# check passes, and the comments the reply holds are in the render. With a
# cap under the delay the same sample fails, saying what it still waited for.
set(slow "--slow-reply=/kvr/mobile/blogComment/commentList=2000")
execute_process(COMMAND ${SCREENS} --check --only share_detail_comments ${slow} --known ${KNOWN} --out ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sample failed with its reply 2 s late")
endif()
string(FIND "${out}" "holds /kvr/mobile/blogComment/commentList back 2000 ms" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the reply was not held back")
endif()
# Held back far longer than the cap, so that however slowly a loaded machine
# reaches the draw, the reply is still out when the cap ends.
set(held "--slow-reply=/kvr/mobile/blogComment/commentList=60000")
execute_process(COMMAND ${SCREENS} --check --only share_detail_comments ${held} --idle-cap 1 --known ${KNOWN}
  --out ${OUT}/capped RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the sample passed though drawn before its reply")
endif()
string(FIND "${out}" "share_detail_comments day loading: window  still loading after 1 s: 1 request" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no \"still loading\" finding for the reply held back")
endif()
