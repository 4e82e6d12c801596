# Runs the screens' check over the samples made to break it: it must fail,
# and name each fault (a dark label on the night page, a label too long for
# its width, a label off the window, a label that would draw outside text as
# markup, the theme colour on white where no design names it, a faint
# placeholder, a light strip at night, a title cut at its first glyph, text
# touching the window's side, a picture that never came).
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
    "broken_markup_label night markup: QLabel"
    "broken_theme_text day contrast: QLabel \"群组名称\""
    "broken_faint_placeholder day contrast: QLineEdit \"请输入群组名称\""
    "broken_faint_placeholder night contrast: QLineEdit \"请输入群组名称\""
    "broken_light_strip night light-area: area 0,300 320x44"
    "broken_cut_first_glyph day clipped: QLabel \"群组名称\"  its first glyph is cut by the frame"
    "broken_edge_text day edge: QLabel \"群组名称\"  its text touches the window's side"
    "broken_missed_picture day placeholder: ImageView"
    "broken_missed_picture night placeholder: ImageView")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing finding: ${expected}")
  endif()
endforeach()
# Each sample shows its own fault only: the dark label is readable by day,
# and a strip of the page's own colour is no light area by day.
foreach(unexpected "broken_dark_label day" "broken_light_strip day")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported, yet no fault: ${unexpected}")
  endif()
endforeach()
