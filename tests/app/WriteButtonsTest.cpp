// The buttons that start a write, double clicked as a user does, with the
// mouse on the window: the server answering at once (the second click comes
// once the first is answered, while the form may be leaving) and answering
// late (both clicks while the write is out). Each sends one request, and the
// second click opens nothing, neither on the form nor on the screen beneath.
// The table is drawn from the write sites: a site is a row here or is named,
// with why, among those the table leaves out.
#include "WriteSites.h"

#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "activity/signup/ActivityProjectViewController.h"
#include "album/CreateAlbumViewController.h"
#include "brand/JobVo.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/KeyValueVo.h"
#include "core/model/MessageVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "home/HomeModule.h"
#include "login/CommitButtonView.h"
#include "login/password/ChangePasswordViewController.h"
#include "login/password/ResetPwdViewController.h"
#include "login/register/CodeCountdown.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterPwdViewController.h"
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
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitViewController.h"
#include "publish/PublishModule.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "settings/options/EditPasswordViewController.h"
#include "share/ShareModule.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/detail/SimpleToolBar.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "support/JsonFixture.h"
#include "support/ManualTimer.h"
#include "support/SuggestionReview.h"
#include "support/TabRootScreenTest.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"
#include "users/edit/UserEditViewController.h"
#include "users/edit/UserSettingViewController.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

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
        // The screen the write opens once what follows its answer ends
        // (after the snapshot the second click is compared with), if any.
        const char *opens = nullptr;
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
            // Sign-ups, albums, jobs, passwords, suggestions.
            {"a meeting's 我要报名",
             "activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup", "POST",
             rest("mobile/meeting/signup"), &WriteButtonsTest::meetingSignup},
            {"a project's 报名", "activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup",
             "POST", rest("mobile/3.0/project/signup"), &WriteButtonsTest::projectSignup},
            {"an earlier project's 我要报名",
             "activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup", "POST",
             rest("mobile/3.0/project/signup"), &WriteButtonsTest::earlierProjectSignup},
            {"创建 of an album", "album/CreateAlbumModel.cpp CreateAlbumModel::create", "POST",
             rest("mobile/imageFolder/addImageFolder"), &WriteButtonsTest::newAlbum},
            {"a job binding's 完成", "brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "POST",
             rest("mobile/webUser/velmora/login"), &WriteButtonsTest::jobBinding,
             QJsonObject{{"velmoraAccount", "acc"}, {"redirectUrl", "http://bench"}}},
            {"找回密码 of the one-screen reset",
             "login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "POST",
             rest("register/resetpw"), &WriteButtonsTest::forgottenPassword},
            {"完成 of the reset road", "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall",
             "POST", rest("register/resetpw"), &WriteButtonsTest::resetRoad},
            {"重新发送验证码 of the code step",
             "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "GET",
             rest("register/validateCode"), &WriteButtonsTest::codeResend},
            {"完成 of the registration", "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall",
             "POST", rest("register"), &WriteButtonsTest::registration, QJsonObject{},
             "kerav::HomeViewController"},
            {"修改密码's 完成", "settings/options/EditPasswordModel.cpp EditPasswordModel::change", "POST",
             rest("mobile/account/user/updateSelfPasswd"), &WriteButtonsTest::passwordChange},
            {"a review's 提交", "suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit",
             "POST", rest("mobile/suggestion/update"), &WriteButtonsTest::suggestionReview},
            {"a new suggestion's 提交", "suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit",
             "POST", rest("mobile/suggestion/create"), &WriteButtonsTest::newSuggestion,
             QJsonObject{{"id", 8}}},
        };
    }

    // Each run starts from its own root, logged in afresh (a row may log out
    // or change the password), with points to bet.
    void start()
    {
        logIn(QStringLiteral("zhang"), QStringLiteral("pw"));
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

    // Sign-ups, albums, jobs, passwords, suggestions.

    // The widget scrolled into its page's view, as a user scrolls to it.
    static QWidget *scrolledTo(QWidget *widget)
    {
        for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto *page = qobject_cast<ScrollView *>(up)) {
                page->scrollRectToVisible(
                    QRectF(widget->mapTo(page->contentView(), QPoint()), QSizeF(widget->size())), false);
                drainEvents();
                break;
            }
        }
        return widget;
    }

    // The screen pushed over the top one, as the app pushes it.
    template <class Screen> Screen *pushed(Screen *screen)
    {
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }

    // The screen presented over the top one in a container of its own.
    template <class Screen> Screen *presented(Screen *screen)
    {
        CommonNavigationController::presentWithoutBar(navigation->topViewController(), screen);
        drainEvents();
        return screen;
    }

    // Types each text into the form's line field of that name.
    static void typeInto(QWidget *form, std::initializer_list<std::pair<const char *, QString>> fields)
    {
        for (const auto &[name, text] : fields)
            form->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    }

    // A project open for sign-ups.
    static std::shared_ptr<ActivityProjectVo> openProject(const QString &id)
    {
        auto project = std::make_shared<ActivityProjectVo>();
        project->strID = id;
        project->strProjectName = QStringLiteral("观众席");
        project->nStatus = 3;
        return project;
    }

    // Logged out, a step of the registration or reset road pushed on the
    // road's record of the number, its code checked.
    template <class Step> Step *roadStep(const QString &phone)
    {
        Common::resetSessionForLogout();
        auto record = std::make_shared<UserVo>();
        record->strUserName = QStringLiteral("林小禾");
        record->strPhoneNumber = phone;
        record->strIdentifyCode = QStringLiteral("123456");
        auto *step = new Step;
        step->setRegisterVo(record);
        return pushed(step);
    }

    // The earlier detail of a meeting post, its sign-up filled; the post read
    // again once signed up shows the user as signed up.
    QWidget *meetingSignup()
    {
        QJsonObject post{{"id", 77},       {"titleName", "年会"},  {"streamComefrom", 14},
                         {"refId", 5},     {"totalMemberNum", 10}, {"signupMemberNum", 0},
                         {"surveyFlag", 0}};
        QJsonObject signedUp = post;
        signedUp["surveyFlag"] = 1;
        server->on("GET", rest("mobile/blog/77"), QList<Reply>{Reply::json(post), Reply::json(signedUp)});
        auto company = std::make_shared<DepartmentVo>();
        company->strDepartmentID = QStringLiteral("11");
        company->strDepartmentName = QStringLiteral("研发部");
        Common::getCurrentUserVo()->aryDepartmentList = {company};
        auto start = std::make_shared<BlogVo>();
        start->streamId = QStringLiteral("77");
        auto *screen = new ActivityDetailOldViewController;
        screen->setBlog(start);
        pushed(screen);
        if (!waitUntil([screen] { return screen->model()->showsMeeting() && nothingInFlight(); }))
            return nullptr;
        drainEvents();
        screen->input(501)->setText(QStringLiteral("张三"));
        screen->chooseGender(QStringLiteral("男"));
        screen->input(503)->setText(QStringLiteral("13800138000"));
        screen->input(504)->setText(QStringLiteral("zhang@example.com"));
        screen->chooseDepartment(0);
        return scrolledTo(screen->signupButton());
    }

    // An open project's sign-up form, filled from the user's own record.
    QWidget *projectSignup()
    {
        const auto me = Common::getCurrentUserVo();
        me->strRealName = QStringLiteral("王芳");
        me->strPhoneNumber = QStringLiteral("13800000000");
        me->strDepartmentName = QStringLiteral("研发部");
        auto *form = new ActivityProjectViewController;
        form->setProject(openProject(QStringLiteral("201")), std::make_shared<BlogVo>());
        pushed(form);
        return scrolledTo(form->findChild<Button *>(QStringLiteral("ActivitySignupButton")));
    }

    // The earlier page of an open project, its four inputs typed.
    QWidget *earlierProjectSignup()
    {
        auto *page = new ActivityProjectOldViewController;
        page->setProject(openProject(QStringLiteral("202")), std::make_shared<BlogVo>());
        pushed(page);
        const QStringList typed{QStringLiteral("王芳"), QStringLiteral("13800000000"),
                                QStringLiteral("研发部"), QStringLiteral("工程师")};
        for (int i = 0; i < typed.size(); ++i)
            page->input(501 + i)->setText(typed.at(i));
        return scrolledTo(page->stateButton());
    }

    // 创建相册, pushed, a name typed.
    QWidget *newAlbum()
    {
        auto *form = pushed(new CreateAlbumViewController);
        form->nameField()->setText(QStringLiteral("旅行"));
        return form->findChild<Button *>(QStringLiteral("btnCreate"));
    }

    // A job's binding presented in a container that keeps its bar, both
    // fields typed.
    QWidget *jobBinding()
    {
        auto job = std::make_shared<JobVo>();
        job->strID = QStringLiteral("6");
        job->strName = MyJobListModel::brandJobName();
        auto *form = new VerifyJobViewController(job);
        auto *container = new CommonNavigationController(form);
        container->setNavigationBarHidden(false);
        navigation->topViewController()->presentViewController(container, false);
        drainEvents();
        form->numberField()->setText(QStringLiteral("A12"));
        form->passwordField()->setText(QStringLiteral("pw"));
        return container->navigationBar()->rightView();
    }

    // Logged out, 找回密码 pushed, its four fields typed.
    QWidget *forgottenPassword()
    {
        Common::resetSessionForLogout();
        auto *form = pushed(new ChangePasswordViewController);
        typeInto(form, {{"txtPhoneNum", QStringLiteral("13900139000")},
                        {"txtIdentifyingCode", QStringLiteral("123456")},
                        {"txtPwd", QStringLiteral("new-pw")},
                        {"txtRepeatPwd", QStringLiteral("new-pw")}});
        return form->findChild<Button *>(QStringLiteral("btnChangePwd"));
    }

    // Logged out, the reset road's last step after its code step, the new
    // password typed twice.
    QWidget *resetRoad()
    {
        auto *step = roadStep<ResetPwdViewController>(QStringLiteral("13900139000"));
        typeInto(step, {{"txtNewPwd", QStringLiteral("new-pw")}, {"txtAgainPwd", QStringLiteral("new-pw")}});
        return step->commitBar()->btnRight;
    }

    // Logged out, the registration's code step on a number of its own, its
    // first code sent as it showed and a minute gone by (on clocks ticked
    // by hand): 重新发送验证码 is on.
    QWidget *codeResend()
    {
        QList<QPointer<ManualTimer>> clocks;
        RepeatingTimer::setFactory([&clocks](QObject *parent) {
            auto *clock = new ManualTimer(parent);
            clocks << clock;
            return clock;
        });
        const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
        const QString path = rest("register/validateCode");
        const int sent = answered(path);
        auto *step = roadStep<RegisterCodeViewController>(
            QStringLiteral("1390013%1").arg(++m_numbers, 4, 10, QLatin1Char('0')));
        // The first code is answered as the row's are: one held is let go.
        if (!waitUntil([&] { return answered(path) > sent || server->waitingReplies() > 0; }))
            return nullptr;
        server->releaseWaiting();
        if (!waitUntil([&] { return answered(path) > sent && nothingInFlight(); }))
            return nullptr;
        for (quint64 second = 0; second <= CodeCountdown::kSeconds; ++second)
            for (const QPointer<ManualTimer> &clock : std::as_const(clocks))
                if (clock)
                    clock->tick();
        drainEvents();
        return step->resendButton();
    }

    // Logged out, the registration's last step after its code step, a
    // password typed: the registration taken signs in and opens the home.
    QWidget *registration()
    {
        server->on("POST", rest("mobilelogin"), Reply::json(QJsonObject{{"id", 1001}, {"version", "2.0.0"}}));
        server->on("GET", rest("mobile/webUser/userDetail/1001"),
                   Reply::dataFile("login/userDetail-1001.json"));
        // The home the sign-in opens is the app's, whatever ran before.
        HomeModule::registerScreens();
        auto *step = roadStep<RegisterPwdViewController>(QStringLiteral("13900139000"));
        typeInto(step, {{"txtPwd", QStringLiteral("pw")}});
        return step->commitBar()->btnRight;
    }

    // 修改密码 pushed, the current password and the new one typed.
    QWidget *passwordChange()
    {
        auto *form = pushed(new EditPasswordViewController);
        typeInto(form, {{"txtCurrentPwd", QStringLiteral("pw")},
                        {"txtNewPwd", QStringLiteral("new-pw")},
                        {"txtConfirmNewPwd", QStringLiteral("new-pw")}});
        return navigation->navigationBar()->rightView();
    }

    // The detail of suggestion 7 under the user's review, pushed, an opinion
    // chosen on its form.
    QWidget *suggestionReview()
    {
        serveSuggestionUnderReview(*server);
        auto start = std::make_shared<SuggestionVo>();
        start->strID = QStringLiteral("7");
        auto *detail = new SuggestionDetailViewController;
        detail->setSuggestion(start, nullptr);
        pushed(detail);
        QWidget *option = nullptr;
        if (!waitUntil([&] {
                option = detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionOption"));
                return option && option->isVisible() && nothingInFlight();
            }))
            return nullptr;
        drainEvents();
        clickAt(aimAt(scrolledTo(option)));
        drainEvents();
        return scrolledTo(detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionSubmit")));
    }

    // A new suggestion presented, filled from the user's record, a category
    // chosen on its wheel and the rest typed.
    QWidget *newSuggestion()
    {
        const auto me = Common::getCurrentUserVo();
        me->strRealName = QStringLiteral("张三");
        me->strDepartmentId = QStringLiteral("11");
        me->strDepartmentName = QStringLiteral("研发部");
        auto type = std::make_shared<KeyValueVo>();
        type->strKey = QStringLiteral("k1");
        type->strValue = QStringLiteral("节能类");
        auto base = std::make_shared<SuggestionBaseVo>();
        base->arySuggestionType = {type};
        server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
        auto *form = new AddSuggestionViewController;
        form->setSuggestionViewType(0);
        form->setBaseData(base);
        presented(form);
        if (!waitUntil([] { return nothingInFlight(); }))
            return nullptr;
        drainEvents();
        form->field(503)->setText(QStringLiteral("节能"));
        form->showTypePicker();
        form->picker()->pickerView->selectRow(0, 0);
        form->donePickerButtonClick(form->picker());
        form->textView(505)->setPlainText(QStringLiteral("空调常开"));
        form->textView(506)->setPlainText(QStringLiteral("定时关闭"));
        return form->findChild<Button *>(QStringLiteral("AddSuggestionSubmit"));
    }

private:
    int m_fixtures = 0;
    int m_lottery = 88;
    int m_numbers = 0;
};

} // namespace

TEST_F(WriteButtonsTest, EveryWriteSiteHasAButtonRowOrIsNamedLeftOut)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList named;
    for (const Row &row : rows())
        named << row.site;
    for (const auto &[site, why] : buttonRowsLeftOut())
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
                // The screen the write opens, with the screens it holds.
                if (row.opens) {
                    QSet<ViewController *> held;
                    for (ViewController *screen : screens())
                        if (!shown.contains(screen) && screen->inherits(row.opens))
                            for (ViewController *inside : screen->findChildren<ViewController *>())
                                held.insert(inside);
                    for (ViewController *screen : held)
                        opened.removeOne(QString::fromLatin1(screen->metaObject()->className()));
                    opened.removeOne(QString::fromLatin1(row.opens));
                }
                EXPECT_EQ(opened, QStringList()) << "the second click opened a screen";
            }
            ViewController::setTransitionDurationMs(0);
        }
    }
}
