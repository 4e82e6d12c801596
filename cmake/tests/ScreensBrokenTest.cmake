# Runs the screens' check over the samples made to break it: it must fail,
# and name each fault (a dark label on the night page, a label too long for
# its width, a label off the window, a label that would draw outside text as
# markup).
execute_process(COMMAND ${SCREENS} --check --broken --out ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed the broken samples")
endif()
foreach(expected
    "broken_dark_label night contrast: QLabel \"群组名称\""
    "broken_clipped_label day clipped: QLabel"
    "broken_clipped_label night clipped: QLabel"
    "broken_off_window day outside: QLabel \"群组名称\""
    "broken_off_window night outside: QLabel \"群组名称\""
    "broken_markup_label day markup: QLabel"
    "broken_markup_label night markup: QLabel")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing finding: ${expected}")
  endif()
endforeach()
string(FIND "${out}" "broken_dark_label day" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the dark label is readable by day, yet reported")
endif()
