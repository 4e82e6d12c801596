// The publish panel's routes open the real composers, which take what their
// editors hand back, ask before throwing a draft away and publish.
#include "PublishScreensFixture.h"

#include "support/ScreenTest.h"

#include "core/model/BlogVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "publish/question/PublishQuestionViewController.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/EditTitleViewController.h"
#include "publish/share/InPutView.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "ui/UiNotices.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs the publish composers in a window against a fake server: a route builds a screen, the test
// calls its methods as taps would, then looks at its model, at top() and at the requests the
// server saw. The share composer is the hub; its title and body editors open over it and write
// into its model when they are completed. Server replies have to be registered before the step
// that sends the request. Opening, closing and publishing go through the event loop, so a drain or
// a wait comes before their outcome is checked.
TEST_F(PublishScreensTest, ThePanelsRoutesOpenTheRealScreens)
{
    // The first entry names std::pair so that the list's element type can be deduced; the bare
    // braces after it then convert to that same pair of string pointers.
    for (const auto &[module, identifier] : {std::pair{"ShareModule", "PublishShareViewController"},
                                             {"ShareModule", "PublishQuestionViewController"},
                                             {"ShareModule", "EditShareBodyViewController"}})
        EXPECT_FALSE(ScreenRegistry::isPlaceholder(module, identifier)) << identifier;
    // These screens are built but not shown, so nothing else takes them over and the unique_ptr
    // deletes them. The true passed here is what makes the composer a vote one.
    std::unique_ptr<ViewController> vote(Routes::publishShare(true));
    auto *composer = qobject_cast<PublishShareViewController *>(vote.get());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->model()->publicType(), PublishShareModel::Vote);
    std::unique_ptr<ViewController> question(Routes::publishQuestion());
    EXPECT_NE(qobject_cast<PublishQuestionViewController *>(question.get()), nullptr);
}

// Keys typed while the title editor slides in wait for it to stand, then
// reach its field whole and in order; the composer below takes none.
TEST_F(PublishScreensTest, TheTitleTakesTheKeysTypedWhileItSlidesInOnceItStands)
{
    auto *composer = present<PublishShareViewController>(Routes::publishShare(false));
    ASSERT_NE(composer, nullptr);
    // Qt reports a focus widget just for an active window, so without this step and the wait after
    // it the focus check below could not succeed.
    QApplication::setActiveWindow(host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    // A slide far longer than the wait: the keys come while it runs.
    ViewController::setTransitionDurationMs(60000);
    // The long duration is set once the composer is already up, so it applies to the editor's
    // slide and not to the composer's own arrival.
    composer->editTitle();
    EditTitleViewController *editor = nullptr;
    // Waits for focus and not for the end of the slide: the field holds focus while isAppeared()
    // is still false, which is the moment this test is about.
    ASSERT_TRUE(waitUntil([&] {
        editor = qobject_cast<EditTitleViewController *>(top());
        return editor && QApplication::focusWidget() == editor->textView();
    }));
    EXPECT_FALSE(editor->isAppeared()) << "still sliding in";
    // Sent to whichever widget has focus, as real typing is, so a key that went to the composer
    // would be noticed too.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    drainEvents();
    EXPECT_EQ(editor->textView()->toPlainText(), QString()) << "a key landed before the editor stood";
    EXPECT_EQ(composer->model()->title(), QString());

    // The slide ends.
    for (QAbstractAnimation *slide : host->window()->findChildren<QAbstractAnimation *>())
        if (!slide->group() && slide->state() == QAbstractAnimation::Running)
            slide->setCurrentTime(slide->duration());
    // Handed on one by one: the whole text, or what it cannot grow into.
    ASSERT_TRUE(waitFor(
        [&] {
            // An empty text, "a" and "ab" can still become "abc" and keep the wait going.
            // Something like "b" or "ac" cannot, so it ends the wait at once and fails the exact
            // comparison below instead of running into the timeout.
            const QString typed = editor->textView()->toPlainText();
            return typed == QStringLiteral("abc") || !QStringLiteral("abc").startsWith(typed);
        },
        "the keys typed"));
    EXPECT_TRUE(editor->isAppeared());
    EXPECT_EQ(editor->textView()->toPlainText(), QStringLiteral("abc"));
    // Typing changes the field alone; the composer's title stays empty until the editor is
    // completed with righBarClick().
    EXPECT_EQ(composer->model()->title(), QString());
    // The duration is static and outlives this test, so at 60000 it would hold up screens opened
    // by tests that run later in the same process.
    ViewController::setTransitionDurationMs(0);
}

TEST_F(PublishScreensTest, EditorsHandTheirResultsToTheComposerWhichPublishes)
{
    server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{{"integral", 5}}));
    auto *composer = present<PublishShareViewController>(Routes::publishShare(false));
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->title(), QStringLiteral("发分享"));
    EXPECT_FALSE(composer->navigationController()->isNavigationBarHidden());
    ASSERT_NE(composer->backControl(), nullptr);
    EXPECT_EQ(composer->navigationItem()->rightBarButtonItem(), composer->rightBtnItem());

    composer->editTitle();
    drainEvents();
    auto *titleEditor = qobject_cast<EditTitleViewController *>(top());
    ASSERT_NE(titleEditor, nullptr);
    // Five characters more than the limit: the counter stops at 40/40, and the title handed to the
    // composer is 40 characters long.
    titleEditor->textView()->setPlainText(QString(45, u'题'));
    EXPECT_EQ(titleEditor->counter()->text(), QStringLiteral("40/40"));
    // Completing the editor does two things that are checked next: it writes the title into the
    // composer's model and brings the composer back to the top.
    titleEditor->righBarClick();
    drainEvents();
    EXPECT_EQ(composer->model()->title(), QString(40, u'题'));
    EXPECT_EQ(top(), composer);

    composer->editBody();
    drainEvents();
    auto *bodyEditor = qobject_cast<EditShareBodyViewController *>(top());
    ASSERT_NE(bodyEditor, nullptr);
    EXPECT_FALSE(bodyEditor->rightBtnItem()->isEnabled());
    bodyEditor->bodyView()->insertPlainText(QStringLiteral("正文"));
    EXPECT_TRUE(bodyEditor->rightBtnItem()->isEnabled());
    // Tool button 2 opens the link panel, which takes the link separately from the body text.
    bodyEditor->toolButtonAction(2);
    InPutView *panel = bodyEditor->inputPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // Without a scheme the link is refused with an alert and the panel stays open for another try;
    // the same host with https in front is accepted and closes it.
    panel->setText(QStringLiteral("example.com"));
    panel->doSend();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), EditShareBodyModel::kInvalidLink);
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(panel->isVisible());
    panel->setText(QStringLiteral("https://example.com"));
    panel->doSend();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(bodyEditor->linkCard()->isVisible());
    // Hands over the body and the link together; the composer shows the first and keeps the second
    // in its model.
    bodyEditor->completeAction();
    drainEvents();
    EXPECT_EQ(top(), composer);
    EXPECT_EQ(composer->model()->link(), QStringLiteral("https://example.com"));
    EXPECT_EQ(composer->bodyView()->toPlainText(), QStringLiteral("正文"));
    // Opened again, the editor shows the body and the link, done enabled.
    composer->editBody();
    drainEvents();
    bodyEditor = qobject_cast<EditShareBodyViewController *>(top());
    ASSERT_NE(bodyEditor, nullptr);
    EXPECT_EQ(bodyEditor->bodyView()->toPlainText(), QStringLiteral("正文"));
    EXPECT_TRUE(bodyEditor->rightBtnItem()->isEnabled());
    EXPECT_TRUE(bodyEditor->linkCard()->isVisible());
    // Nothing was changed since the editor was reopened, so going back needs no answer prepared:
    // it returns to the composer without a question.
    bodyEditor->backForePage();
    drainEvents();
    EXPECT_EQ(top(), composer);

    composer->publicAction();
    // The composer closes once publishing has gone through, so by then the request is recorded and
    // can be counted.
    WAIT_FOR(closed());
    const auto requests = server->requestsTo(rest("mobile/blog/create"), "POST");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().json.toObject().value("thirdLink").toString(), "https://example.com");
}

TEST_F(PublishScreensTest, CancelAsksOnlyWhenSomethingWasWritten)
{
    auto *empty = present<PublishShareViewController>(Routes::publishShare(false));
    empty->backButtonClicked();
    drainEvents();
    EXPECT_TRUE(closed());
    // Removes the first case's window so that the second composer starts in one of its own.
    delete host.data();

    auto *composer = present<PublishShareViewController>(Routes::publishShare(false));
    composer->model()->setTitle(QStringLiteral("标题"));
    // The answer is arranged before the click because the question comes up as a result of it.
    // Index 1 keeps the composer and its title, index 0 further down lets it close.
    answerNextQuestion(1); // "否"
    composer->backButtonClicked();
    drainEvents();
    EXPECT_EQ(top(), composer);
    answerNextQuestion(0); // "是"
    composer->backButtonClicked();
    drainEvents();
    EXPECT_TRUE(closed());
}

TEST_F(PublishScreensTest, AnAnswerIsPostedForItsQuestion)
{
    server->on("POST", rest("mobile/3.0/answer/save"),
               Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}));
    QObject opener;
    QList<QVariantMap> answers;
    NotificationCenter::defaultCenter().addObserver(
        UiNotices::kAnswerPublished, &opener, [&](const Notification &n) { answers << n.object.toMap(); });
    // A plain root screen lies under the editor so that there is something to return to; the last
    // check counts one screen left in the stack.
    host = new CommonNavigationController(new ViewController);
    host->resize(320, 568);
    host->show();
    // Given a question id, the body editor serves as an answer editor: it has another title, lacks
    // the link button and posts by itself instead of handing its text to a composer.
    ViewController *editor = Routes::editShareBody(1, QStringLiteral("88"));
    auto *answer = qobject_cast<EditShareBodyViewController *>(editor);
    ASSERT_NE(answer, nullptr);
    host->pushViewController(editor, false);
    drainEvents();
    EXPECT_EQ(answer->title(), QStringLiteral("添加回答"));
    EXPECT_EQ(answer->toolBar()->findChild<QWidget *>(QStringLiteral("toolButton2")), nullptr);
    answer->bodyView()->insertPlainText(QStringLiteral("七点半"));
    answer->completeAction();
    WAIT_FOR(!answers.isEmpty());
    // The question id comes from the route's argument, as the reply carries none. The answer comes
    // from the reply, whose numeric id 9 is read back as the string "9".
    EXPECT_EQ(answers.first().value("question").toString(), "88");
    EXPECT_EQ(recordOf<BlogVo>(answers.first().value("answer"))->streamId, "9");
    drainEvents();
    EXPECT_EQ(host->viewControllers().size(), 1);
}

TEST_F(PublishScreensTest, TheQuestionComposerPublishesWhenBothFieldsAreWritten)
{
    server->on("POST", rest("mobile/3.0/question/save"), Reply::json(QJsonObject{}));
    auto *screen = present<PublishQuestionViewController>(Routes::publishQuestion());
    ASSERT_NE(screen, nullptr);
    // The button is checked after each step: off with both fields empty, off with the title alone,
    // on once the content is there too.
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    screen->titleView()->setPlainText(QStringLiteral("几点？"));
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    screen->contentView()->setPlainText(QStringLiteral("晚饭"));
    EXPECT_TRUE(screen->rightBtnItem()->isEnabled());
    screen->righBarClick();
    WAIT_FOR(closed());
    EXPECT_EQ(server->countOf(rest("mobile/3.0/question/save")), 1);
}

// "发布中..." is no draft: Escape leaves the composer without asking, the
// publish still reaches its end, told once on the screen that is up, and the
// lists hear of it. A composer of its kind opened meanwhile keeps "发布" off
// (and sends nothing) until that outcome.
TEST_F(PublishScreensTest, AComposerLeftWhilePublishingLeavesAndHoldsTheNextOneUntilTheOutcome)
{
    // What differs between the two composers: the path to count requests on, how to open the
    // screen and how to write enough into it for publishing to be allowed.
    struct Case
    {
        const char *name;
        QString path;
        std::function<ViewController *()> open;
        std::function<void(CommonViewController *)> fill;
    };
    const QList<Case> cases{
        {"share", rest("mobile/blog/create"), [] { return Routes::publishShare(false); },
         [](CommonViewController *screen) {
             auto *model = qobject_cast<PublishShareViewController *>(screen)->model();
             model->setTitle(QStringLiteral("标题"));
             QTextDocument body(QStringLiteral("正文"));
             model->setBody(&body, QString(), QString());
         }},
        {"question", rest("mobile/3.0/question/save"), [] { return Routes::publishQuestion(); },
         [](CommonViewController *screen) {
             auto *question = qobject_cast<PublishQuestionViewController *>(screen);
             question->titleView()->setPlainText(QStringLiteral("几点？"));
             question->contentView()->setPlainText(QStringLiteral("晚饭"));
         }},
    };
    installLeftWriteTeller();
    int refreshed = 0;
    QObject hearing;
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRefreshShareList, &hearing,
                                                    [&](const Notification &) { ++refreshed; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The observer above serves both cases, so the count has to start again at zero for each.
        refreshed = 0;
        // Held back until the steps below are done.
        server->on("POST", c.path, Reply(Reply::json(QJsonObject{})).untilReleased());
        PhoneWindow window;
        auto *root = new CommonNavigationController(new ViewController);
        window.setRootViewController(root);
        window.show();
        // Presents a new composer in a container of its own and fills it after the events have
        // run. It returns a QPointer so that the caller can see when the screen has been deleted.
        const auto open = [&] {
            auto *screen = qobject_cast<CommonViewController *>(c.open());
            auto *container = new CommonNavigationController(screen);
            container->setNavigationBarHidden(true);
            root->topViewController()->presentViewController(container, false);
            drainEvents();
            c.fill(screen);
            return QPointer<CommonViewController>(screen);
        };
        QPointer<CommonViewController> first = open();
        ASSERT_TRUE(first->rightBtnItem()->isEnabled());
        first->righBarClick();
        // The reply is held back, so a count of one means the request has arrived and is still
        // unanswered; the button has to be off during that time.
        WAIT_FOR(server->countOf(c.path) == 1);
        EXPECT_FALSE(first->rightBtnItem()->isEnabled());

        // If a question did come up, this answer would keep the composer on screen and the wait
        // below would fail.
        answerNextQuestion(1); // "否", should it ask
        QTest::keyClick(&window, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return ViewController::topScreen(root) == root->topViewController(); }))
            << "left without a question";
        drainEvents();
        // The composer is gone while its request is still open, so the outcome has to be told
        // without it.
        EXPECT_TRUE(first.isNull());
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());

        // Filled just like the first one, whose button was on, so the open request is what keeps
        // this button off.
        QPointer<CommonViewController> second = open();
        EXPECT_FALSE(second->rightBtnItem()->isEnabled()) << "the earlier publish is still in flight";
        // Calls the handler directly, past the disabled button, to show that the handler itself
        // sends nothing; the count further down is still one.
        second->righBarClick();
        drainEvents();
        ASSERT_TRUE(server->releaseWhenWaiting());

        WAIT_FOR(!bubbleTips(&window).isEmpty());
        // Comparing the whole list also rules out a second tip for the same outcome.
        EXPECT_EQ(bubbleTips(&window), QStringList{ComposerModel::kPublished});
        EXPECT_EQ(refreshed, 1);
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(c.path), 1);
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->rightBtnItem()->isEnabled()) << "its outcome came";
        server->clearRequests();
    }
    // The handler is static, so it is cleared here to keep it from acting in tests that run later.
    ServerResultBlock::setLeftWriteHandler({});
}
