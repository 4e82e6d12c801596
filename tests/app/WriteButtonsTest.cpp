// The buttons that start a write, double clicked as a user does, with the
// mouse on the window: the server answering at once (the second click comes
// once the first is answered, while the form may be leaving) and answering
// late (both clicks while the write is out). Each sends one request, and the
// second click opens nothing, neither on the form nor on the screen beneath.
// The table is drawn from the write sites: a site is a row here or is named,
// with why, among those the table leaves out.
#include "WriteSites.h"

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
#include "message/MessageModule.h"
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
#include "platform/ui/NavigationBar.h"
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
#include "support/TabRootScreenTest.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"
#include "users/edit/UserEditViewController.h"
#include "users/edit/UserSettingViewController.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Sites whose buttons the table leaves out, and why.
const QList<std::pair<QString, QString>> kLeftOut{
    // Cells and toggles that stay where they are after their write: a second
    // click after the answer is another write (unpraise, uncollect, unfollow)
    // or finds its row gone; their one request while out is held by the
    // request's sameness (StatedCall::mayGo) and the model's sending.
    {"people/FollowWrite.cpp block", "a toggle in rows"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::praiseCall", "a toggle"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::praisePost", "a toggle"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::toggleCollect", "a toggle"},
    {"message/detail/MessageDetailModel.cpp MessageDetailModel::toggleStar", "a toggle"},
    {"settings/options/PrivacySettingModel.cpp PrivacySettingModel::change", "a switch"},
    {"settings/options/PushSettingModel.cpp PushSettingModel::save", "a switch"},
    {"notify/NotifyListModel.cpp NotifyListModel::setReadState", "a row's mark"},
    {"notify/NotifyListModel.cpp NotifyListModel::markAllRead", "a menu item"},
    {"notify/NotifyListModel.cpp NotifyListModel::remove", "a row's delete, asked first"},
    {"notify/NotifyListModel.cpp NotifyListModel::removeAll", "a menu item, asked first"},
    {"share/rows/ShareListCell.cpp ShareListCell::reportAuthor", "a row's sheet"},
    {"share/rows/ShareListCell.cpp ShareListCell::shieldAuthor", "a row's sheet"},
    {"share/rows/ShareVoteView.cpp ShareVoteView::doCommitVote", "a row's vote"},
    {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "a row's cancel"},
    {"ui/business/BusinessCommonShare.cpp BusinessCommon::showShareActionSheet", "a sheet's item"},
    {"settings/options/UserShieldListModel.cpp UserShieldListModel::restore", "a row's button"},
    {"chat/sessions/ChatListModel.cpp ChatListModel::deleteSession", "a row's delete"},
    {"album/AlbumFolderListModel.cpp AlbumFolderListModel::remove", "a row's delete, asked first"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "a row's delete, asked first"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "a sheet's delete, asked first"},
    {"message/detail/MessageDetailModel.cpp MessageDetailModel::deleteCurrent", "a delete, asked first"},
    {"brand/jobs/JobWebModel.cpp JobWebModel::remove", "a delete, asked first"},
    {"brand/jobs/VelmoraJobModel.cpp VelmoraJobModel::remove", "a delete, asked first"},
    {"meeting/records/BookingRecordModel.cpp BookingRecordModel::cancel", "a row's cancel, asked first"},
    {"login/signin/FirstStartModel.cpp FirstStartModel::logout", "no button: the start's own"},
    {"share/feed/ShareHomeModel.cpp ShareHomeModel::signIn", "no button: the home's day sign-in"},
    // Pictures and files: the second click opens the picker again; the
    // write goes once a picture is chosen.
    {"activity/card/EditCardModel.cpp EditCardModel::upload", "a picture chosen"},
    {"album/AlbumImageListModel.cpp AlbumImageListModel::upload", "pictures chosen"},
    {"brand/card/WeiXinCardModel.cpp WeiXinCardModel::photoPicked", "a picture chosen"},
    {"brand/certificate/CertificateUploadModel.cpp CertificateUploadModel::upload", "a picture taken"},
    {"users/edit/EditUserHeaderModel.cpp EditUserHeaderModel::upload", "a picture chosen"},
    {"users/profile/UserProfileModel.cpp UserProfileModel::changeCover", "a picture chosen"},
    {"settings/menu/DiscoveryModel.cpp DiscoveryModel::signInWithCode", "a code scanned"},
    {"chat/conversation/ChatContentModel.cpp ChatContentModel::send", "the keyboard's send"},
    {"chat/group/ChatInfoModel.cpp ChatInfoModel::write", "switches and member items"},
    {"people/chooser/ChooseUserModel.cpp ChooseUserModel::startChat", "a chooser's 确定"},
    // Forms whose button has no row yet: the leaving screen's hold covers
    // them as it covers the rows' forms (every pop and dismiss).
    {"activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup", "no row yet"},
    {"activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup", "no row yet"},
    {"activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup", "no row yet"},
    {"album/CreateAlbumModel.cpp CreateAlbumModel::create", "no row yet"},
    {"brand/jobs/MyJobListModel.cpp MyJobListModel::add", "no row yet"},
    {"brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "no row yet"},
    {"login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "no row yet"},
    {"login/password/ChangePasswordModel.cpp ChangePasswordModel::sendCode", "no row yet"},
    {"login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "no row yet"},
    {"settings/options/EditPasswordModel.cpp EditPasswordModel::change", "no row yet"},
    {"suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit", "no row yet"},
    {"suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit", "no row yet"},
    // Messages, meetings, shares, publishing, profiles.
    // 提交问卷 asks first; the question's 确认 closes it at the first click,
    // and the second lands on the form beneath, which is sending or leaving.
    {"message/survey/SurveyModel.cpp SurveyModel::submit", "a question's 确认, asked first"},
};

class WriteButtonsTest : public TabRootScreenTest
{
protected:
    // A row: the write site, its request, and the screens up to its button.
    struct Row
    {
        const char *name;
        QString site;
        QString method;
        QString path;
        // Shows the form (and what lies beneath) and gives its button.
        QWidget *(WriteButtonsTest::*open)();
        QJsonValue answer = QJsonObject{};
    };

    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn(QStringLiteral("zhang"), QStringLiteral("pw"));
        MessageModule::registerScreens();
    }

    QList<Row> rows() const
    {
        return {
            {"a reply's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
             rest("mobile/stream/new"), &WriteButtonsTest::reply},
            {"a new message's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send",
             "POST", rest("mobile/stream/new"), &WriteButtonsTest::newMessage},
            {"确认投注", "points/football/LotteryCommitModel.cpp LotteryCommitModel::send", "POST",
             rest("mobile/3.0/football/quiz"), &WriteButtonsTest::bet},
            // Messages, meetings, shares, publishing, profiles.
            {"a vote's 提交", "message/detail/MessageDetailActions.cpp MessageDetailModel::commitVote",
             "POST", rest("mobile/vote/reply"), &WriteButtonsTest::vote},
            {"抽奖", "message/detail/MessageDetailActions.cpp MessageDetailModel::draw", "GET",
             rest(QStringLiteral("mobile/lottery/%1").arg(m_lottery)), &WriteButtonsTest::draw,
             QJsonObject{{"id", 5}, {"content", "耳机"}}},
            {"an invitation's 不参加",
             "message/detail/MessageDetailActions.cpp MessageDetailModel::replySchedule", "POST",
             rest("mobile/schedule/reply"), &WriteButtonsTest::decline},
            {"a booking's 完成", "meeting/booking/MeetingBookDetailModel.cpp MeetingBookDetailModel::reserve",
             "POST", rest("mobile/meetingRoom/book"), &WriteButtonsTest::booking},
            {"a share's 发布", "publish/ComposerModel.cpp ComposerModel::beginPublish", "POST",
             rest("mobile/blog/create"), &WriteButtonsTest::share, QJsonObject{{"integral", 5}}},
            {"an answer's 发布", "publish/share/EditShareBodyModel.cpp EditShareBodyModel::publishAnswer",
             "POST", rest("mobile/3.0/answer/save"), &WriteButtonsTest::answer,
             QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}},
            {"打赏", "share/detail/RewardView.cpp RewardView::doReward", "POST",
             rest("mobile/webUser/integral/maintain"), &WriteButtonsTest::reward},
            {"邀请回答's 确定", "share/detail/ShareDetailModel.cpp ShareDetailModel::inviteAnswerers", "POST",
             rest("mobile/3.0/question/invite"), &WriteButtonsTest::invite, QJsonObject{{"id", 1}}},
            {"a comment's 发送", "share/detail/ShareDetailModel.cpp ShareDetailModel::sendComment", "POST",
             rest("mobile/blogComment/create"), &WriteButtonsTest::comment,
             QJsonObject{{"id", 99}, {"userId", "1234"}, {"commentText", "好"}}},
            {"a profile field's 完成", "users/edit/UserEditModel.cpp UserEditModel::commit", "POST",
             rest("mobile/webUser/update"), &WriteButtonsTest::profileField},
            {"a discussion's 保存", "chat/group/ChatDiscussionNameModel.cpp ChatDiscussionNameModel::rename",
             "POST", QStringLiteral("/api/renameGroup"), &WriteButtonsTest::rename},
        };
    }

    // Each run starts from its own root, with points to bet.
    void start()
    {
        Common::getCurrentUserVo()->fIntegrationCount = 1000;
        ViewController::setTransitionDurationMs(0);
        show(new ViewController);
    }

    // A left click on the window where the widget's centre shows now: the
    // window gives it to whatever is there at that moment.
    QPoint aimAt(QWidget *widget) const { return widget->mapTo(navigation, widget->rect().center()); }
    void clickAt(QPoint inWindow) const
    {
        QTest::mouseClick(navigation->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    // Nothing slides and nothing travels.
    bool settled() const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations)
            if (animation->state() == QAbstractAnimation::Running)
                return false;
        return nothingInFlight();
    }

    // Nothing lies over the widget's centre: a click there reaches it.
    bool reachable(QWidget *widget) const
    {
        const QWidget *at = navigation->childAt(aimAt(widget));
        return at && (at == widget || widget->isAncestorOf(at));
    }

    // The screens the window holds.
    QSet<ViewController *> screens() const
    {
        const auto all = navigation->findChildren<ViewController *>();
        return {all.cbegin(), all.cend()};
    }

    // The button of that title the window shows.
    Button *shownButton(const QString &title) const
    {
        const auto buttons = navigation->findChildren<Button *>();
        for (Button *button : buttons)
            if (button->title() == title && button->isVisible())
                return button;
        return nullptr;
    }

    // A reply to message 77 from 陈 presented over the root, its body typed.
    QWidget *reply()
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
    QWidget *newMessage()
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
        auto *picker =
            qobject_cast<ChooseUserAndGroupViewController *>(ViewController::topScreen(navigation));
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
    QWidget *bet()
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

    // Messages, meetings, shares, publishing, profiles.

    // The widget the screen's bar shows for its right item.
    QWidget *rightItem(ViewController *screen) const
    {
        NavigationController *stack = screen ? screen->navigationController() : nullptr;
        return stack ? stack->navigationBar()->rightView() : nullptr;
    }

    // A click on the window where the widget shows, once nothing covers it.
    bool tapped(QWidget *widget)
    {
        if (!widget || !waitUntil([&] { return reachable(widget); }))
            return false;
        clickAt(aimAt(widget));
        drainEvents();
        return true;
    }

    // The shown button of that name in the view.
    static Button *named(QWidget *view, const char *name)
    {
        const auto buttons = view ? view->findChildren<Button *>(QLatin1String(name)) : QList<Button *>();
        for (Button *button : buttons)
            if (button->isVisibleTo(view->window()))
                return button;
        return nullptr;
    }

    // Message 2 of thread 100 pushed as its row opens it, its thread read.
    MessageDetailViewController *thread(const QJsonObject &message)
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
    QWidget *threadButton(MessageDetailViewController *screen, const char *name)
    {
        return screen ? named(screen->currentView(), name) : nullptr;
    }

    // A vote of one choice with its third option marked.
    QWidget *vote()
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
    QWidget *draw()
    {
        const int lottery = m_lottery++;
        return threadButton(thread(withLottery(messageJson(2), lottery)), "MessageLotteryButton");
    }

    // An invitation: 不参加 asks nothing first.
    QWidget *decline() { return threadButton(thread(withSchedule(messageJson(2))), "MessageScheduleReply2"); }

    // The booking road from the search: the form filled, its 完成, and the
    // confirmation's 完成.
    QWidget *booking()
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
        if (!tapped(rightItem(form)))
            return nullptr;
        auto *detail = qobject_cast<MeetingBookDetailViewController *>(navigation->topViewController());
        return detail ? rightItem(detail) : nullptr;
    }

    // The share composer presented over the root as the publish panel does,
    // a title and a body written.
    QWidget *share()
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
    QWidget *answer()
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
    ShareDetailViewController *post(const char *type, const QString &bottom)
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
    QWidget *reward()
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
    QWidget *invite()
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
    QWidget *comment()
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
    QWidget *profileField()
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
    QWidget *rename()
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

private:
    int m_fixtures = 0;
    int m_lottery = 88;
};

} // namespace

TEST_F(WriteButtonsTest, EveryWriteSiteHasAButtonRowOrIsNamedLeftOut)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList named;
    for (const Row &row : rows())
        named << row.site;
    for (const auto &[site, why] : kLeftOut)
        named << site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!named.contains(site))
            missing << site;
    for (const QString &site : std::as_const(named))
        if (!sites.contains(site))
            stale << site;
    EXPECT_EQ(missing, QStringList()) << "write sites whose button has no row";
    EXPECT_EQ(stale, QStringList()) << "rows that are no write site";
}

TEST_F(WriteButtonsTest, ADoubleClickSendsOneWriteAndOpensNothing)
{
    enum class Answer { AtOnce, AtOnceMidSlide, Late };
    const std::pair<Answer, const char *> answers[] = {
        {Answer::AtOnce, "answered at once"},
        {Answer::AtOnceMidSlide, "answered at once, second click half way through what the answer began"},
        {Answer::Late, "answered late"},
    };
    const qsizetype count = rows().size();
    for (qsizetype index = 0; index < count; ++index) {
        for (const auto &[when, what] : answers) {
            // Read for each run: a row may send to what that run alone opens.
            const Row row = rows().at(index);
            SCOPED_TRACE(std::string(row.name) + ", " + what);
            const bool late = when == Answer::Late;
            start();
            const Reply answer = Reply::json(row.answer);
            server->on(row.method, row.path, late ? Reply(Reply(answer).untilReleased()) : answer);
            QWidget *button = (this->*row.open)();
            ASSERT_NE(button, nullptr);
            // What the screens beneath could not load is no part of it.
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
            ASSERT_TRUE(button->isEnabled());
            ASSERT_TRUE(waitUntil([&] { return reachable(button); }));
            // Stack and presentation slide as on a real display.
            ViewController::setTransitionDurationMs(300);
            const int before = server->countOf(row.path, row.method);
            const int answeredBefore = answered(row.path);
            const auto answeredNow = [&] { return answered(row.path) == answeredBefore + 1; };
            const QPoint at = aimAt(button);
            clickAt(at);
            ASSERT_TRUE(waitUntil([&] { return server->countOf(row.path, row.method) == before + 1; }));
            // Answered at once, the second click comes once whatever follows
            // the answer has begun (the form leaving, a screen opening), at
            // its start or half way through. The screens then shown are all
            // there may be.
            if (!late)
                ASSERT_TRUE(waitUntil(answeredNow));
            if (when == Answer::AtOnceMidSlide) {
                const auto animations = navigation->findChildren<QAbstractAnimation *>();
                for (QAbstractAnimation *animation : animations)
                    if (!animation->group() && animation->state() == QAbstractAnimation::Running)
                        animation->setCurrentTime(animation->duration() / 2);
            }
            const QSet<ViewController *> shown = screens();
            clickAt(at);
            if (late) {
                ASSERT_TRUE(server->releaseWhenWaiting());
                ASSERT_TRUE(waitUntil(answeredNow));
            }
            ASSERT_TRUE(waitUntil([&] { return settled(); }));
            drainEvents();
            EXPECT_EQ(server->countOf(row.path, row.method), before + 1) << "one write";
            if (!late) {
                QStringList opened;
                for (ViewController *screen : screens())
                    if (!shown.contains(screen))
                        opened << QString::fromLatin1(screen->metaObject()->className());
                EXPECT_EQ(opened, QStringList()) << "the second click opened a screen";
            }
            ViewController::setTransitionDurationMs(0);
        }
    }
}
