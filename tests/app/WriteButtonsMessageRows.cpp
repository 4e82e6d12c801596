// What opens the forms of the double-click rows of messages, bets,
// meetings, shares, publishing and profiles, up to each one's button.
#include "WriteButtonsTest.h"

#include "chat/group/ChatDiscussionNameViewController.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/MessageVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "message/MessageJson.h"
#include "message/compose/MessageComposeModel.h"
#include "message/compose/PublishMessageViewController.h"
#include "message/detail/MessageCurrentView.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListViewController.h"
#include "people/GroupAndUserDao.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitViewController.h"
#include "publish/PublishModule.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "share/ShareModule.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/detail/SimpleToolBar.h"
#include "support/JsonFixture.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"
#include "users/edit/UserEditViewController.h"
#include "users/edit/UserSettingViewController.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace kerav::test {

// A reply to message 77 from 陈 presented over the root, its body typed.
QWidget *WriteButtonsTest::reply()
{
    auto message = std::make_shared<MessageVo>();
    message->strID = QStringLiteral("77");
    message->strTitle = QStringLiteral("方案");
    message->strAuthorID = QStringLiteral("5");
    message->strAuthorName = QStringLiteral("陈");
    message->strHtmlContent = serverHtml(QStringLiteral("<p>原文</p>"));
    auto *composer = qobject_cast<PublishMessageViewController *>(Routes::publishMessage(1, message));
    if (!composer)
        return nullptr;
    CommonNavigationController::presentWithoutBar(navigation->topViewController(), composer);
    drainEvents();
    composer->bodyField()->setPlainText(QStringLiteral("好的"));
    return composer->sendButton();
}

// The inbox, and a new message opened by its 新建, its receiver chosen:
// a click that falls through the closing composer opens another.
QWidget *WriteButtonsTest::newMessage()
{
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"totalElements", 0}}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    navigation->pushViewController(list, false);
    drainEvents();
    Button *create = shownButton(QStringLiteral("新建"));
    if (!create) {
        ADD_FAILURE() << "the inbox shows no 新建";
        return nullptr;
    }
    // The inbox's first page comes under its waiting overlay.
    if (!waitUntil([&] { return reachable(create); })) {
        ADD_FAILURE() << "新建 stays covered";
        return nullptr;
    }
    clickAt(aimAt(create));
    drainEvents();
    auto *composer = qobject_cast<PublishMessageViewController *>(ViewController::topScreen(navigation));
    if (!composer) {
        ADD_FAILURE() << "新建 opened no composer";
        return nullptr;
    }
    composer->addReceiver(MessageComposeModel::To);
    drainEvents();
    auto *picker = qobject_cast<ChooseUserAndGroupViewController *>(ViewController::topScreen(navigation));
    if (!picker)
        return nullptr;
    auto chosen = std::make_shared<UserVo>();
    chosen->strUserID = QStringLiteral("7");
    chosen->strUserName = QStringLiteral("王五");
    composer->completeChooseUserAndGroupAction(picker, {}, {chosen});
    composer->navigationController()->popViewController(false);
    drainEvents();
    composer->subjectField()->setText(QStringLiteral("周会"));
    composer->bodyField()->setPlainText(QStringLiteral("三点开始"));
    return composer->sendButton();
}

// The confirmation of a bet of 50 on a fixture not bet on yet, pushed.
QWidget *WriteButtonsTest::bet()
{
    auto fixture = std::make_shared<LeagueVo>();
    fixture->strID = QString::number(++m_fixtures);
    fixture->strDate = QStringLiteral("2016年06月12日");
    fixture->fEqualOdds = 3.2;
    fixture->nCommitGuess = 2;
    auto selection = std::make_shared<LeagueSelectVo>();
    selection->aryLeague = {fixture};
    selection->nLeagueNum = 1;
    auto *screen = new LotteryCommitViewController(selection, {50});
    navigation->pushViewController(screen, false);
    drainEvents();
    return screen->findChild<Button *>(QStringLiteral("btnCommit"));
}

// Message 2 of thread 100 pushed as its row opens it, its thread read.
MessageDetailViewController *WriteButtonsTest::thread(const QJsonObject &message)
{
    server->on("GET", rest("mobile/stream/returnList/100/2"),
               Reply::json(QJsonArray{messageJson(1), message}));
    auto opened = std::make_shared<MessageVo>();
    opened->strID = QStringLiteral("2");
    opened->strTitleID = QStringLiteral("100");
    opened->strMsgType = QStringLiteral("M");
    auto *screen = new MessageDetailViewController;
    screen->setMessage(opened);
    push(screen);
    if (!waitUntil([&] { return screen->model()->isLoaded() && screen->currentView(); })) {
        ADD_FAILURE() << "the thread did not load";
        return nullptr;
    }
    drainEvents();
    return screen;
}

// The thread's shown button of that name.
QWidget *WriteButtonsTest::threadButton(MessageDetailViewController *screen, const char *name)
{
    return screen ? named(screen->currentView(), name) : nullptr;
}

// A vote of one choice with its third option marked.
QWidget *WriteButtonsTest::vote()
{
    MessageDetailViewController *screen = thread(withVote(messageJson(2), 0, false));
    if (!screen)
        return nullptr;
    const auto checks = screen->currentView()->findChildren<Button *>(QStringLiteral("MessageVoteCheck"));
    if (checks.size() != 3 || !tapped(checks.at(2)))
        return nullptr;
    return threadButton(screen, "MessageVoteCommit");
}

// An open prize draw. A lottery drawn stays drawn while the app runs, so
// each opening shows one of its own, and the rows read next name the next.
QWidget *WriteButtonsTest::draw()
{
    const int lottery = m_lottery++;
    return threadButton(thread(withLottery(messageJson(2), lottery)), "MessageLotteryButton");
}

// An invitation: 不参加 asks nothing first.
QWidget *WriteButtonsTest::decline()
{
    return threadButton(thread(withSchedule(messageJson(2))), "MessageScheduleReply2");
}

// The booking form of room 12 pushed over the search, its fields written.
MeetingBookingFormViewController *WriteButtonsTest::bookingForm()
{
    push(new MeetingBookingViewController);
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    auto room = std::make_shared<MeetingRoomVo>();
    room->strID = QStringLiteral("12");
    room->strName = QStringLiteral("厅12");
    room->bEnable = true;
    auto book = std::make_shared<MeetingBookVo>();
    book->dateBook = QDateTime(QDate(2026, 5, 14), QTime(9, 0));
    book->strBookDate = QStringLiteral("2026-05-14");
    book->roomVo = room;
    book->aryTimeSegment = {900, 930};
    auto *form = new MeetingBookingFormViewController;
    form->setBook(book);
    push(form);
    form->topicField()->setText(QStringLiteral("周会"));
    form->nameField()->setText(QStringLiteral("张三"));
    form->phoneField()->setText(QStringLiteral("138"));
    return form;
}

// The booking road from the search: the form filled, its 完成, and the
// confirmation's 完成.
QWidget *WriteButtonsTest::booking()
{
    MeetingBookingFormViewController *form = bookingForm();
    if (!tapped(rightItem(form)))
        return nullptr;
    auto *detail = qobject_cast<MeetingBookDetailViewController *>(navigation->topViewController());
    return detail ? rightItem(detail) : nullptr;
}

// The share composer presented over the root as the publish panel does,
// a title and a body written.
QWidget *WriteButtonsTest::share()
{
    PublishModule::registerScreens();
    auto *composer = qobject_cast<PublishShareViewController *>(Routes::publishShare(false));
    if (!composer)
        return nullptr;
    CommonNavigationController::presentWithoutBar(navigation->topViewController(), composer);
    drainEvents();
    composer->model()->setTitle(QStringLiteral("标题"));
    QTextDocument body(QStringLiteral("正文"));
    composer->model()->setBody(&body, QString(), QString());
    drainEvents();
    return rightItem(composer);
}

// The answer editor of question 88 pushed as its detail's 添加回答 does,
// an answer typed.
QWidget *WriteButtonsTest::answer()
{
    PublishModule::registerScreens();
    auto *editor =
        qobject_cast<EditShareBodyViewController *>(Routes::editShareBody(1, QStringLiteral("88")));
    if (!editor)
        return nullptr;
    push(editor);
    editor->bodyView()->insertPlainText(QStringLiteral("七点半"));
    drainEvents();
    return rightItem(editor);
}

// The detail of post 88 by user 7, pushed as a row opens it, loaded,
// and the button of its bottom bar of that title clicked.
ShareDetailViewController *WriteButtonsTest::post(const char *type, const QString &bottom)
{
    ShareModule::registerScreens();
    const QJsonObject empty{{"content", QJsonArray{}}, {"lastPage", true}};
    const bool question = qstrcmp(type, "qa") == 0;
    const QJsonObject record{{"id", 88},
                             {"type", type},
                             {"titleName", "标题"},
                             {"streamContent", "<p>正文</p>"},
                             {"createBy", "7"},
                             {"userNickname", "作者"},
                             {"createDate", "2026-12-01 09:30:00"}};
    server->on("GET", rest(question ? "mobile/3.0/question/88" : "mobile/blog/88"), Reply::json(record));
    server->on("*", rest("mobile/blogComment/commentList"), Reply::json(empty));
    server->on("*", rest("mobile/3.0/answer/list"), Reply::json(empty));
    auto *screen = qobject_cast<ShareDetailViewController *>(
        Routes::shareDetail(QStringLiteral("88"), QString::fromLatin1(type)));
    if (!screen)
        return nullptr;
    push(screen);
    if (!waitUntil([&] { return screen->model()->blog() != nullptr; })) {
        ADD_FAILURE() << "the post did not load";
        return nullptr;
    }
    if (!tapped(shownButton(bottom))) {
        ADD_FAILURE() << "the post's bar shows no " << bottom.toStdString();
        return nullptr;
    }
    return screen;
}

// The tip panel of a post opened; its first coin.
QWidget *WriteButtonsTest::reward()
{
    ShareDetailViewController *screen = post("blog", QStringLiteral("打赏"));
    if (!screen)
        return nullptr;
    auto *panel = screen->findChild<RewardView *>();
    if (!panel || panel->buttons.isEmpty())
        return nullptr;
    return panel->buttons.first();
}

// A question's 邀请回答: the picker pushed, one colleague chosen; its 确定.
QWidget *WriteButtonsTest::invite()
{
    UserVo colleague;
    colleague.strUserID = QStringLiteral("5");
    colleague.strUserName = QStringLiteral("Anna");
    colleague.strJP = QStringLiteral("ANNA");
    colleague.strQP = QStringLiteral("ANNA");
    GroupAndUserDao().insertAndUpdateUserData(colleague);
    if (!post("qa", QStringLiteral("邀请回答")))
        return nullptr;
    auto *picker = qobject_cast<ChooseUserViewController *>(navigation->topViewController());
    if (!picker || !tapped(picker->userTable()->cellForRow(IndexPath{0, 0})))
        return nullptr;
    return rightItem(picker);
}

// A post's comment bar opened, a comment typed, the faces' panel up; its 发送.
QWidget *WriteButtonsTest::comment()
{
    ShareDetailViewController *screen = post("blog", QStringLiteral("评论"));
    if (!screen)
        return nullptr;
    SimpleToolBar *bar = screen->commentBar();
    if (!bar)
        return nullptr;
    bar->textView->insertPlainText(QStringLiteral("好"));
    if (!tapped(bar->btnFacial))
        return nullptr;
    return bar->btnSenderFacial;
}

// The profile's settings pushed, the name's row opened and a new name typed.
QWidget *WriteButtonsTest::profileField()
{
    Common::getCurrentUserVo()->strUserName = QStringLiteral("小禾");
    auto *settings = new UserSettingViewController;
    push(settings);
    const auto sections = settings->sections();
    for (int s = 0; s < sections.size(); ++s)
        for (int r = 0; r < sections.at(s).size(); ++r)
            if (sections.at(s).at(r)->strKey == QLatin1String("userName") &&
                !tapped(settings->userInfoTable()->cellForRow(IndexPath{s, r})))
                return nullptr;
    auto *editor = qobject_cast<UserEditViewController *>(navigation->topViewController());
    if (!editor)
        return nullptr;
    auto *text = editor->findChild<QPlainTextEdit *>(QStringLiteral("textViewInput"));
    if (!text)
        return nullptr;
    text->selectAll();
    text->insertPlainText(QStringLiteral("新名字"));
    drainEvents();
    return rightItem(editor);
}

// A discussion's name pushed from its settings, a new name typed.
QWidget *WriteButtonsTest::rename()
{
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    chat->strGroupNodeID = QStringLiteral("team-5");
    chat->bDiscussion = true;
    auto *screen = new ChatDiscussionNameViewController;
    screen->setM_chatObjectVo(chat);
    push(screen);
    screen->nameField()->setText(QStringLiteral("周会"));
    return shownButton(QStringLiteral("保存"));
}

} // namespace kerav::test
