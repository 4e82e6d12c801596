# Runs the screens' check over the samples made to break it: it must fail,
# and name each fault (a dark label on the night page, a label too long for
# its width, a label off the window, a label that would draw outside text as
# markup, the theme colour on white where no design names it, a faint
# placeholder, a light strip at night, a title cut at its first glyph, text
# touching the window's side, a picture that never came; a render left
# unfinished: a page still loading, a picture still on its way, a spinner, a
# blank window by day as by night, an empty list too; a list's light rows at
# night; a button's title cut with "…"; a white panel planted on the title
# editor, which has no picture; a 14-point label in a night grey of 4.3:1, a
# white bar button at night, a name cut with "…" in a row with room to spare,
# a detail's body blank under its title, a 14-pixel bold label at 3.5:1, a
# progress track's light bar at night, a list cut above an empty band, a
# 2.84:1 tip that a custom widget paints itself, a 3.5:1 hint at night, a
# light arc at night, a square avatar among round ones, a rich label's faint
# span beside a readable one, text painted through a faded painter, a rounded
# picture whose corners nothing paints, a square picture squashed, a small
# one shown large, a filled button left square beside a rounded one, a
# bordered card left square above a rounded one, a
# medal against the end of its date, a square picture squeezed tall, a bar
# across the window with rounded corners, a paged view with its dots hidden,
# a field with Qt's clear picture beside one with the app's, a field icon
# drawn from its points doubled and a picture shown at exactly twice its
# pixels, a field on a square ground, a rounded card
# filled square at its corner, a face cut to a sliver under a page's top,
# tabs in equal cells whose titles stand unevenly apart, a tab icon left in
# its day grey at night; a picture wholly below the window is not judged). What never loads fails at a short
# cap. An accepted case that no finding matched is named.
execute_process(COMMAND ${SCREENS} --check --broken --idle-cap 3 --out ${OUT} RESULT_VARIABLE rc
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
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
    "broken_missed_picture night placeholder: ImageView"
    "broken_loading_page day loading: ContentWebView  its page is still loading"
    "broken_loading_page day loading: window  still loading after 3 s: 1 web view"
    "broken_pending_picture day loading: window  1 picture(s) still on their way"
    "broken_pending_picture night loading: window  still loading after 3 s: 1 picture"
    "broken_spinner day spinner: ActivityIndicatorView"
    "broken_spinner night spinner: ActivityIndicatorView"
    "broken_blank day blank: window"
    "broken_blank night blank: window"
    "broken_empty_list day blank: window"
    "broken_empty_list night blank: window"
    "broken_light_list night light-area: area 0,300 "
    "broken_long_button_title day clipped: Button \"确认并绑定手机号码\"  its title needs"
    "broken_long_button_title night clipped: Button \"确认并绑定手机号码\"  its title needs"
    "publish_title_planted_panel night light-area: area 20,264 280x120"
    "broken_night_grey night contrast: QLabel \"群组名称\""
    "broken_white_bar_button night bar-colour: Button \"完成\""
    "broken_elided_with_room day elided-with-room: Label \"周会讨论组（研发部）\""
    "broken_elided_with_room night elided-with-room: Label \"周会讨论组（研发部）\""
    "broken_blank_body day blank: ContentWebView#webViewContent"
    "broken_blank_body night blank: ContentWebView#webViewContent"
    "broken_small_bold day contrast: QLabel \"群组名称\""
    "broken_small_bold night contrast: QLabel \"群组名称\""
    "broken_light_bar night light-area: area 130,300 61x8"
    "broken_cut_above_band day cut-above-band: TableView"
    "broken_cut_above_band night cut-above-band: TableView"
    "broken_painted_label day contrast: MeetingTipLabel \"请选择会议时间\"  2.8"
    "broken_painted_label night contrast: MeetingTipLabel \"请选择会议时间\"  2.8"
    "broken_night_hint night contrast: QLineEdit \"请输入会议主题\"  3.5"
    "broken_light_arc night light-area: area "
    "broken_square_avatar day square-corner: ImageView#avatar  square corners among 2 round picture(s) of its size or picture [130,200 40x40]"
    "broken_square_avatar night square-corner: ImageView#avatar  square corners among 2 round picture(s) of its size or picture [130,200 40x40]"
    "broken_rich_label day contrast: QLabel \"+5\"  4.2"
    "broken_rich_label night contrast: QLabel \"+5\"  4.2"
    "broken_faded_painted_text day contrast: screens::FadedTip \"请选择会议室\""
    "broken_faded_painted_text night contrast: screens::FadedTip \"请选择会议室\""
    "broken_unpainted_corners day unpainted: ImageView#cover"
    "broken_unpainted_corners night unpainted: ImageView#cover"
    "broken_stretched_picture day aspect: ImageView#wrong  a 160x160 picture drawn at 56.0x28.0 points"
    "broken_stretched_picture night aspect: ImageView#wrong"
    "broken_upscaled_picture day upscaled: ImageView#wrong  a 20x20 picture shown over 120x120 pixels"
    "broken_upscaled_picture night upscaled: ImageView#wrong"
    "broken_square_button day square-corner: Button \"创建\"  a filled button with square corners"
    "broken_square_button night square-corner: Button \"创建\""
    "broken_square_card day square-corner: QWidget#card  a bordered card with square corners"
    "broken_square_card night square-corner: QWidget#card  a bordered card with square corners"
    "broken_touching day touching: QLabel#date  touches ImageView#medal"
    "broken_touching night touching: QLabel#date  touches ImageView#medal"
    "broken_tall_picture day aspect: ImageView#tall  a 160x160 picture drawn at 28.0x56.0 points"
    "broken_tall_picture night aspect: ImageView#tall"
    "broken_round_bar day round-bar: Button#bar \"发送\""
    "broken_round_bar night round-bar: Button#bar \"发送\""
    "broken_hidden_dots day page-dots: ScrollView#pages  3 pages side by side"
    "broken_hidden_dots night page-dots: ScrollView#pages"
    "broken_qt_clear_icon day two-looks: QLineEdit#qtClear  its clear button in Qt's own picture"
    "broken_qt_clear_icon night two-looks: QLineEdit#qtClear"
    "broken_doubled_icon day upscaled: QLineEdit#doubled  its action icon: a 16-pixel picture shown over 32 pixels"
    "broken_doubled_icon night upscaled: QLineEdit#doubled"
    "broken_doubled_icon day upscaled: ImageView#doubledPicture  a 40x40 picture shown over 80x80 pixels (2.0 times"
    "broken_square_field day square-corner: QLineEdit#squareGround  its ground ImageView has square corners"
    "broken_square_field night square-corner: QLineEdit#squareGround"
    "broken_square_fill day square-corner: QWidget#filledCard  a rounded card filled square"
    "broken_square_fill night square-corner: QWidget#filledCard"
    "broken_cut_picture day cut-picture: ImageView#sliver  2 of its 60 points show"
    "broken_cut_picture night cut-picture: ImageView#sliver"
    "broken_uneven_gaps day uneven-gaps: QWidget#tabs  the titles of its 5 cells stand 5.0 to 19.0 points apart"
    "broken_uneven_gaps night uneven-gaps: QWidget#tabs"
    "broken_unskinned_icon night unskinned-icon: Button#dayIcon  its icon in #5d5d5d on #212733, 2.27:1"
    "broken_off_screen day upscaled: ImageView#atFoot"
    "broken_off_screen night upscaled: ImageView#atFoot"
    "accepted, matches nothing: broken_stale_accepted_case any contrast: QLabel")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing finding: ${expected}")
  endif()
endforeach()
# Each sample shows its own fault only: the dark label is readable by day,
# a strip of the page's own colour is no light area by day, the grey is
# planted at night only, white is the bar's colour by day, 20-pixel bold
# text is large enough for 3:1, a hint of 3.5:1 is enough by day, an arc on
# the day page is no light area, and the round avatars are no finding.
foreach(unexpected "broken_dark_label day" "broken_light_strip day" "broken_night_grey day"
    "broken_white_bar_button day bar-colour" "broken_small_bold day contrast: QLabel \"会议纪要\""
    "broken_small_bold night contrast: QLabel \"会议纪要\"" "broken_light_bar day light-area"
    "broken_night_hint day" "broken_light_arc day" "broken_rich_label day contrast: QLabel \"积分\""
    "broken_stale_accepted_case day" "broken_stale_accepted_case night" "unpainted: ImageView#avatar"
    "ImageView#right" "broken_stretched_picture day upscaled" "broken_upscaled_picture day aspect"
    "square-corner: Button \"取消\"" "touching: QLabel#name"
    "square-corner: QWidget#roundCard" "broken_tall_picture day upscaled" "round-bar: Button#inset"
    "square-corner: Button#bar" "two-looks: QLineEdit#appClear" "upscaled: QLineEdit#whole"
    "square-corner: QLineEdit#roundGround" "square-corner: QWidget#keptRound" "cut-picture: ImageView#whole"
    "uneven-gaps: QWidget#evenTabs" "unskinned-icon: Button#skinnedIcon" "broken_unskinned_icon day unskinned-icon"
    "ImageView#below")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported, yet no fault: ${unexpected}")
  endif()
endforeach()
# A known line that the run no longer finds is named, so that the list cannot
# go stale, and fails nothing: one whose sample was drawn without it, one
# naming no sample. A line of a sample not drawn is not judged.
file(WRITE ${OUT}/known.txt "# stale\n"
  "home_tab_message night contrast: QLabel \"不在此处\"\n"
  "no_such_sample day contrast: QLabel \"群组名称\"\n"
  "chat_sessions day contrast: QLabel \"群组名称\"\n")
execute_process(COMMAND ${SCREENS} --check --only home_tab_message --known ${OUT}/known.txt --out ${OUT}/known
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stale known lines failed the check")
endif()
foreach(stale "home_tab_message night contrast: QLabel \"不在此处\"" "no_such_sample day contrast")
  string(FIND "${out}" "known, no longer found: ${stale}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stale known line not named: ${stale}")
  endif()
endforeach()
string(FIND "${out}" "known, no longer found: chat_sessions" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a known line of a sample not drawn was called stale")
endif()
