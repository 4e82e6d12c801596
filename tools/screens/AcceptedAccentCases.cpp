// The day accent (239, 111, 88) with white, 2.94:1, just under the floor of
// 3:1: accepted only where the design names the accent for a widget (as a colour or
// through a skin key whose day colour it is) with white, one by one by sample,
// region and widget (as Finding::widget names it); the first case alone, the
// top bars of every sample, names a region only. Where the design names no accent the
// screen takes "Accent_Deep_Color" instead and has no entry here.
#include "ScreenCheck.h"

namespace kerav::screens {

namespace {

// Lists, row by row, the low-contrast spots that are tolerated, each with its sample, skin, kind
// of finding, rectangle and reason, and after the first row the widget. Rectangles are x, y,
// width, height: the top bar's covers y 20 to 63. They are fixed numbers, so moving a widget or
// adding a row of sample data calls for new ones here. Position tells equal widgets apart: the
// three stars of meeting_form differ only in y, 76, 124 and 172. Rows marked AnySkin are all
// buttons with white text; accent-coloured text is listed for Day only.
const AcceptedCase kAccentCases[] = {
    // Every screen's top bar: white titles and buttons on the theme colour.
    {"*", AcceptedCase::Day, Finding::Contrast, QRect(0, 20, 320, 44), true,
     "the top bar's white titles and buttons on the theme colour the design names"},
    // Button#ProjectOldSignupButton "我要报名"
    {"activity_signup_old", AcceptedCase::Day, Finding::Contrast, QRect(47, 381, 226, 46), true,
     "white on the accent the design names for this button", "Button#ProjectOldSignupButton"},
    // Button#ActivitySignupButton "报名"
    {"activity_signup", AcceptedCase::AnySkin, Finding::Contrast, QRect(25, 478, 270, 44), true,
     "white on the accent the design names for this button", "Button#ActivitySignupButton"},
    // Button#LotteryStake0 "10积分"
    {"football_confirm", AcceptedCase::Day, Finding::Contrast, QRect(12, 363, 65, 40), true,
     "white on the accent the design names for this button", "Button#LotteryStake0"},
    // Button#btnCommit "确认投注"
    {"football_confirm", AcceptedCase::Day, Finding::Contrast, QRect(200, 522, 108, 40), true,
     "white on the accent the design names for this button", "Button#btnCommit"},
    // Label "中奖"
    {"football_mine", AcceptedCase::Day, Finding::Contrast, QRect(208, 550, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Button "全部"
    {"home_tab_home", AcceptedCase::Day, Finding::Contrast, QRect(40, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"home_tab_home", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "消息"
    {"home_tab_message", AcceptedCase::Day, Finding::Contrast, QRect(192, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button#btnUpload "上 传"
    {"jobs_certificate", AcceptedCase::Day, Finding::Contrast, QRect(15, 338, 290, 36), true,
     "white on the accent the design names for this button", "Button#btnUpload"},
    // Button#btnConfirm "确认"
    {"jobs_phone_prompt", AcceptedCase::Day, Finding::Contrast, QRect(170, 246, 90, 36), true,
     "white on the accent the design names for this button", "Button#btnConfirm"},
    // Button#btnCreate "创建"
    {"album_create", AcceptedCase::Day, Finding::Contrast, QRect(20, 150, 280, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#btnCreate"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_first", AcceptedCase::Day, Finding::Contrast, QRect(10, 476, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_head", AcceptedCase::Day, Finding::Contrast, QRect(10, 375, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_implement", AcceptedCase::Day, Finding::Contrast, QRect(10, 311, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_rereview", AcceptedCase::Day, Finding::Contrast, QRect(10, 351, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_review", AcceptedCase::Day, Finding::Contrast, QRect(10, 351, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_subsidiary", AcceptedCase::Day, Finding::Contrast, QRect(10, 297, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button#SuggestionSubmit "提交"
    {"suggestion_form_verify", AcceptedCase::Day, Finding::Contrast, QRect(10, 498, 300, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button#SuggestionSubmit"},
    // Button "登录"
    {"login_first_start", AcceptedCase::Day, Finding::Contrast, QRect(170, 498, 130, 40), true,
     "the primary button by day: white on the accent, as every primary button", "Button"},
    // Label "12月15日 周二 下午3:00-下午4:30"
    {"meeting_detail", AcceptedCase::Day, Finding::Contrast, QRect(132, 88, 166, 42), true,
     "text in the accent the design names", "Label"},
    // Button#MeetingDialButton "完成"
    {"meeting_dial_end", AcceptedCase::Day, Finding::Contrast, QRect(111, 375, 97, 38), true,
     "text in the accent the design names", "Button#MeetingDialButton"},
    // QLabel#star "*"
    {"meeting_form", AcceptedCase::Day, Finding::Contrast, QRect(15, 76, 10, 48), true,
     "text in the accent the design names", "QLabel#star"},
    // QLabel#star "*"
    {"meeting_form", AcceptedCase::Day, Finding::Contrast, QRect(15, 124, 10, 48), true,
     "text in the accent the design names", "QLabel#star"},
    // QLabel#star "*"
    {"meeting_form", AcceptedCase::Day, Finding::Contrast, QRect(15, 172, 10, 48), true,
     "text in the accent the design names", "QLabel#star"},
    // Button#MeetingSearch "查找会议室"
    {"meeting_search", AcceptedCase::AnySkin, Finding::Contrast, QRect(12, 335, 296, 48), true,
     "white on the accent the design names for this button", "Button#MeetingSearch"},
    // Label "+ 60"
    {"points_history_moderator", AcceptedCase::Day, Finding::Contrast, QRect(208, 161, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Button#profileDetail "详细资料"
    {"profile_other", AcceptedCase::Day, Finding::Contrast, QRect(238, 190, 70, 30), true,
     "text in the accent the design names", "Button#profileDetail"},
    // Button "分享"
    {"profile_other", AcceptedCase::Day, Finding::Contrast, QRect(12, 306, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button "赞"
    {"profile_other", AcceptedCase::Day, Finding::Contrast, QRect(111, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_other", AcceptedCase::Day, Finding::Contrast, QRect(209, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button#profileDetail "详细资料"
    {"profile_collection_private", AcceptedCase::Day, Finding::Contrast, QRect(238, 190, 70, 30), true,
     "text in the accent the design names", "Button#profileDetail"},
    // Button "分享"
    {"profile_collection_private", AcceptedCase::Day, Finding::Contrast, QRect(12, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "赞"
    {"profile_collection_private", AcceptedCase::Day, Finding::Contrast, QRect(111, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_collection_private", AcceptedCase::Day, Finding::Contrast, QRect(209, 306, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button#profileDetail "详细资料"
    {"profile_other_collected", AcceptedCase::Day, Finding::Contrast, QRect(238, 190, 70, 30), true,
     "text in the accent the design names", "Button#profileDetail"},
    // Button "分享"
    {"profile_other_collected", AcceptedCase::Day, Finding::Contrast, QRect(12, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "赞"
    {"profile_other_collected", AcceptedCase::Day, Finding::Contrast, QRect(111, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_other_collected", AcceptedCase::Day, Finding::Contrast, QRect(209, 306, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button "分享"
    {"profile_own_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(12, 142, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button "赞"
    {"profile_own_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(111, 142, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_own_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(209, 142, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 548, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 478, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 498, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 408, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 428, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 338, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 358, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "3"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(12, 260, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 268, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 288, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "2"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(12, 190, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 198, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 218, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "1"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(12, 120, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "当日积分"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(238, 128, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "10"
    {"ranking_daily", AcceptedCase::Day, Finding::Contrast, QRect(198, 148, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 548, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 478, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "620"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 498, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 408, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "720"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 428, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 338, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "820"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 358, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "3"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(12, 260, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 268, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "920"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 288, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "2"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(12, 190, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 198, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "1020"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 218, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "1"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(12, 120, 46, 60), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(238, 128, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "1120"
    {"ranking_points", AcceptedCase::Day, Finding::Contrast, QRect(198, 148, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "3"
    {"search_rank_list", AcceptedCase::Day, Finding::Contrast, QRect(0, 169, 44, 45), true,
     "text in the accent the design names", "Label"},
    // Label "2"
    {"search_rank_list", AcceptedCase::Day, Finding::Contrast, QRect(0, 124, 44, 45), true,
     "text in the accent the design names", "Label"},
    // Label "1"
    {"search_rank_list", AcceptedCase::Day, Finding::Contrast, QRect(0, 79, 44, 45), true,
     "text in the accent the design names", "Label"},
    // Button "退出登录"
    {"settings_menu", AcceptedCase::Day, Finding::Contrast, QRect(15, 506, 290, 44), true,
     "white on the accent the design names for this button", "Button"},
    // Button "全部"
    {"share_cover_flow", AcceptedCase::Day, Finding::Contrast, QRect(40, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"share_cover_flow", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "全部"
    {"share_home_all", AcceptedCase::Day, Finding::Contrast, QRect(40, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"share_home_all", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "关注"
    {"share_home_followed", AcceptedCase::Day, Finding::Contrast, QRect(120, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"share_home_followed", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Label "初评"
    {"suggestion_mine", AcceptedCase::Day, Finding::Contrast, QRect(22, 548, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Label "初评退回"
    {"suggestion_mine", AcceptedCase::Day, Finding::Contrast, QRect(22, 421, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Label "子公司评奖结果 二等奖"
    {"suggestion_mine", AcceptedCase::Day, Finding::Contrast, QRect(22, 294, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Label "总公司评奖结果 总公司优秀奖"
    {"suggestion_mine", AcceptedCase::Day, Finding::Contrast, QRect(22, 167, 196, 16), true,
     "text in the accent the design names", "Label"},
    // QPushButton#btnStart "开始答题"
    {"survey_intro", AcceptedCase::Day, Finding::Contrast, QRect(60, 208, 200, 40), true,
     "white on the accent the design names for this button", "QPushButton#btnStart"},
    // Button "全部"
    {"swipe_pages", AcceptedCase::Day, Finding::Contrast, QRect(40, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // QPushButton "显示群组"
    {"users_receiver_chooser", AcceptedCase::Day, Finding::Contrast, QRect(10, 72, 145, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // QPushButton "显示已选(2)"
    {"users_receiver_chooser", AcceptedCase::Day, Finding::Contrast, QRect(165, 72, 145, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // QPushButton "选择所有关注用户"
    {"users_receiver_chooser", AcceptedCase::Day, Finding::Contrast, QRect(10, 148, 300, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // Button#ActivityShareButton "分享活动"
    {"activity_success", AcceptedCase::Day, Finding::Contrast, QRect(25, 454, 270, 44), true,
     "white on the accent the design names for this button", "Button#ActivityShareButton"},
    // Button "下载文件"
    {"file_viewer_download", AcceptedCase::Day, Finding::Contrast, QRect(30, 290, 260, 44), true,
     "white on the accent the design names for this button", "Button"},
    // Button#FootballGuess1 "胜 1.70"
    {"football_list", AcceptedCase::Day, Finding::Contrast, QRect(12, 367, 92, 32), true,
     "white on the accent the design names for this button", "Button#FootballGuess1"},
    // Button#FootballGuess1 "胜 2.05"
    {"football_list", AcceptedCase::Day, Finding::Contrast, QRect(12, 208, 92, 32), true,
     "white on the accent the design names for this button", "Button#FootballGuess1"},
    // Button#btnConfirm "确定"
    {"football_list", AcceptedCase::Day, Finding::Contrast, QRect(220, 519, 100, 49), true,
     "white on the accent the design names for this button", "Button#btnConfirm"},
    // Button "发现"
    {"home_tab_discovery", AcceptedCase::Day, Finding::Contrast, QRect(64, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "我"
    {"home_tab_me", AcceptedCase::Day, Finding::Contrast, QRect(256, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button#btnCode "获取验证码"
    {"login_change_password", AcceptedCase::Day, Finding::Contrast, QRect(215, 121, 90, 30), true,
     "white on the accent the design names for this button", "Button#btnCode"},
    // Button#btnChangePwd "找回密码"
    {"login_change_password", AcceptedCase::Day, Finding::Contrast, QRect(40, 258, 240, 30), true,
     "white on the accent the design names for this button", "Button#btnChangePwd"},
    // Button "忘记密码？"
    {"login_login", AcceptedCase::Day, Finding::Contrast, QRect(10, 532, 98, 30), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "下一步"
    {"login_register_company", AcceptedCase::Day, Finding::Contrast, QRect(240, 531, 70, 30), true,
     "white on the accent the design names for this button", "Button"},
    // Button "下一步"
    {"login_register_phone", AcceptedCase::Day, Finding::Contrast, QRect(240, 532, 70, 30), true,
     "white on the accent the design names for this button", "Button"},
    // Button#MeetingCalendarNext "›"
    {"meeting_calendar", AcceptedCase::Day, Finding::Contrast, QRect(270, 159, 50, 44), true,
     "text in the accent the design names", "Button#MeetingCalendarNext"},
    // Button#MeetingCalendarDone "确定"
    {"meeting_calendar", AcceptedCase::Day, Finding::Contrast, QRect(12, 505, 296, 50), true,
     "white on the accent the design names for this button", "Button#MeetingCalendarDone"},
    // Button "投影仪"
    {"meeting_devices", AcceptedCase::Day, Finding::Contrast, QRect(15, 308, 86, 44), true,
     "white on the accent the design names for this button", "Button"},
    // Button "麦克风"
    {"meeting_devices", AcceptedCase::Day, Finding::Contrast, QRect(15, 368, 86, 44), true,
     "white on the accent the design names for this button", "Button"},
    // Button "确定"
    {"meeting_devices", AcceptedCase::Day, Finding::Contrast, QRect(166, 505, 142, 50), true,
     "white on the accent the design names for this button", "Button"},
    // Button#MeetingDialButton "重置"
    {"meeting_dial_done", AcceptedCase::Day, Finding::Contrast, QRect(111, 375, 97, 38), true,
     "text in the accent the design names", "Button#MeetingDialButton"},
    // Button#MeetingDialButton "开始"
    {"meeting_dial_start", AcceptedCase::Day, Finding::Contrast, QRect(111, 375, 97, 38), true,
     "text in the accent the design names", "Button#MeetingDialButton"},
    // Label "+ 2"
    {"points_history", AcceptedCase::Day, Finding::Contrast, QRect(208, 479, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Label "+ 5"
    {"points_history", AcceptedCase::Day, Finding::Contrast, QRect(208, 359, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Label "+ 2"
    {"points_history", AcceptedCase::Day, Finding::Contrast, QRect(208, 239, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Label "+ 5"
    {"points_history", AcceptedCase::Day, Finding::Contrast, QRect(208, 119, 100, 20), true,
     "text in the accent the design names", "Label"},
    // Label#lblCurrentIntegral "<span style="color:#ef6…"
    {"points_level", AcceptedCase::Day, Finding::Contrast, QRect(90, 130, 140, 20), true,
     "text in the accent the design names", "Label#lblCurrentIntegral"},
    // Button "分享"
    {"profile_other_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(12, 142, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button "赞"
    {"profile_other_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(111, 142, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_other_collapsed", AcceptedCase::Day, Finding::Contrast, QRect(209, 142, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button#profileDetail "详细资料"
    {"profile_own", AcceptedCase::Day, Finding::Contrast, QRect(238, 190, 70, 30), true,
     "text in the accent the design names", "Button#profileDetail"},
    // Button "分享"
    {"profile_own", AcceptedCase::Day, Finding::Contrast, QRect(12, 306, 99, 31), true,
     "white on the accent the design names for this button", "Button"},
    // Button "赞"
    {"profile_own", AcceptedCase::Day, Finding::Contrast, QRect(111, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Button "收藏"
    {"profile_own", AcceptedCase::Day, Finding::Contrast, QRect(209, 306, 99, 31), true,
     "text in the accent the design names", "Button"},
    // Label "3"
    {"ranking_companies", AcceptedCase::Day, Finding::Contrast, QRect(0, 246, 70, 68), true,
     "text in the accent the design names", "Label"},
    // Label "<span style="font-size:…"
    {"ranking_companies", AcceptedCase::Day, Finding::Contrast, QRect(200, 283, 120, 22), true,
     "text in the accent the design names", "Label"},
    // Label "1"
    {"ranking_companies", AcceptedCase::Day, Finding::Contrast, QRect(0, 110, 70, 68), true,
     "text in the accent the design names", "Label"},
    // Label "<span style="font-size:…"
    {"ranking_companies", AcceptedCase::Day, Finding::Contrast, QRect(200, 147, 120, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 277, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "420"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 297, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 217, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "520"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 237, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 157, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "620"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 177, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "720"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 117, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 517, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "120"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 537, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 337, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "320"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 357, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "积分"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(250, 457, 60, 18), true,
     "text in the accent the design names", "Label"},
    // Label "220"
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(210, 477, 100, 22), true,
     "text in the accent the design names", "Label"},
    // Label "3"
    {"ranking_shares", AcceptedCase::Day, Finding::Contrast, QRect(12, 300, 46, 80), true,
     "text in the accent the design names", "Label"},
    // Label "2"
    {"ranking_shares", AcceptedCase::Day, Finding::Contrast, QRect(12, 210, 46, 80), true,
     "text in the accent the design names", "Label"},
    // Label "1"
    {"ranking_shares", AcceptedCase::Day, Finding::Contrast, QRect(12, 120, 46, 80), true,
     "text in the accent the design names", "Label"},
    // Button "发 送"
    {"share_comment_bar", AcceptedCase::AnySkin, Finding::Contrast, QRect(0, 528, 320, 40), true,
     "white on the accent the design names for this button", "Button"},
    // Button "收藏"
    {"share_home_collected", AcceptedCase::Day, Finding::Contrast, QRect(200, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"share_home_collected", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button "全部"
    {"share_list_kinds", AcceptedCase::Day, Finding::Contrast, QRect(40, 64, 80, 42), true,
     "text in the accent the design names", "Button"},
    // Button "首页"
    {"share_list_kinds", AcceptedCase::Day, Finding::Contrast, QRect(0, 522, 64, 46), true,
     "the selected tab in the accent the design names", "Button"},
    // Button#SuggestionFilterButton "筛选"
    {"suggestion_filter", AcceptedCase::Day, Finding::Contrast, QRect(161, 65, 160, 43), true,
     "text in the accent the design names", "Button#SuggestionFilterButton"},
    // Button "审核"
    {"suggestion_filter", AcceptedCase::Day, Finding::Contrast, QRect(12, 216, 85, 44), true,
     "white on the accent the design names for this button", "Button"},
    // Button#SuggestionFilterConfirm "确定"
    {"suggestion_filter", AcceptedCase::Day, Finding::Contrast, QRect(117, 516, 191, 44), true,
     "white on the accent the design names for this button", "Button#SuggestionFilterConfirm"},
    // Label "总公司评奖结果 总公司优秀奖"
    {"suggestion_list", AcceptedCase::Day, Finding::Contrast, QRect(22, 465, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Label "子公司不评奖"
    {"suggestion_list", AcceptedCase::Day, Finding::Contrast, QRect(22, 338, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Label "非合理化建议"
    {"suggestion_list", AcceptedCase::Day, Finding::Contrast, QRect(22, 211, 196, 16), true,
     "text in the accent the design names", "Label"},
    // Button#SuggestionRelationButton "全部"
    {"suggestion_relation", AcceptedCase::Day, Finding::Contrast, QRect(0, 65, 160, 43), true,
     "text in the accent the design names", "Button#SuggestionRelationButton"},
    // Label "全部"
    {"suggestion_relation", AcceptedCase::Day, Finding::Contrast, QRect(15, 108, 260, 44), true,
     "text in the accent the design names", "Label"},
    // QPushButton#btnPrevious "上一题"
    {"survey_question", AcceptedCase::Day, Finding::Contrast, QRect(30, 362, 120, 40), true,
     "white on the accent the design names for this button", "QPushButton#btnPrevious"},
    // QPushButton "显示用户"
    {"users_receiver_chooser_groups", AcceptedCase::Day, Finding::Contrast, QRect(10, 72, 145, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // QPushButton "显示已选(1)"
    {"users_receiver_chooser_groups", AcceptedCase::Day, Finding::Contrast, QRect(165, 72, 145, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // QPushButton "选择所有群组"
    {"users_receiver_chooser_groups", AcceptedCase::Day, Finding::Contrast, QRect(10, 148, 300, 30), true,
     "white on the accent the design names for this button", "QPushButton"},
    // Button#MessageVoteCommit "提交"
    {"message_vote", AcceptedCase::AnySkin, Finding::Contrast, QRect(20, 383, 130, 36), true,
     "white on the skin colour the design names for this button", "Button#MessageVoteCommit"},
    // Button#MessageVoteAnonymous "匿名提交"
    {"message_vote", AcceptedCase::AnySkin, Finding::Contrast, QRect(170, 383, 130, 36), true,
     "white on the skin colour the design names for this button", "Button#MessageVoteAnonymous"},
    // Button#MessageLotteryButton "抽 奖"
    {"message_draw", AcceptedCase::AnySkin, Finding::Contrast, QRect(60, 394, 200, 30), true,
     "white on the accent the design names for this button", "Button#MessageLotteryButton"},
};

} // namespace

// Hands the table to other source files, which cannot name it themselves because it sits in the
// unnamed namespace. Callers get a read-only view, so a new exception is made by adding a row
// above, not at run time.
std::span<const AcceptedCase> accentCases()
{
    // The span takes its length from the array, so rows can be added or removed without a count to
    // keep in step. It copies nothing and owns nothing; returning it is sound because the array
    // has static storage and outlives the call. A table local to this function without static
    // would leave the caller with a dangling view.
    return kAccentCases;
}

} // namespace kerav::screens
