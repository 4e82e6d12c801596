// The composers, the questionnaire and the two viewers on screen against the
// fake server: the reply and forward opened from a thread, a send that
// closes, the pictures' limit, the questionnaire's pages, the player or web
// view by address and the cookie page's first request.
#include "support/DropEdits.h"
#include "support/JsonFixture.h"
#include "support/TabRootScreenTest.h"

#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "message/MessageModule.h"
#include "message/MessageNotices.h"
#include "message/compose/PublishMessageViewController.h"
#include "message/compose/PublishScheduleViewController.h"
#include "message/compose/PublishVoteViewController.h"
#include "message/compose/TimeWheel.h"
#include "message/survey/SurveyCell.h"
#include "message/survey/SurveyViewController.h"
#include "message/viewer/CustomWebViewController.h"
#include "message/viewer/DocViewController.h"
#include "message/viewer/MoviePlayerView.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Views.h"
#include "support/OtherHost.h"
#include "support/RunningAnimation.h"
#include "support/ScreenTest.h"
#include "ui/UiNotices.h"
#include "ui/screens/Routes.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include "platform/net/NetCookie.h"
#include "platform/net/NetCookieJar.h"
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// The one message that the forward and reply tests open from. Its fields feed the literals checked
// there: the title becomes "Fw:方案", the ID comes back as parentId "77", and the HTML is quoted in
// the sent body, so a change here must be followed there.
std::shared_ptr<MessageVo> forwarded()
{
    auto message = std::make_shared<MessageVo>();
    message->strID = "77";
    message->strTitle = "方案";
    message->strAuthorName = "陈";
    message->strTextContent = "原文";
    // The HTML differs from the plain text by its tags, which lets the forward test tell the two
    // apart: the preview must read 原文, the sent body must carry <p>原文</p>.
    message->strHtmlContent = serverHtml("<p>原文</p>");
    return message;
}

} // namespace

// Logs in and registers the message screens before each test body. Composers are put up modally,
// by present() or by hand when a test needs its own window; the questionnaire and the viewers are
// pushed on the tab's navigation instead.
class ComposeScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn("zhang", "pw");
        MessageModule::registerScreens();
    }

    // Presents the composer as the message screens do.
    template <class Screen> Screen *present(ViewController *composer)
    {
        // The composer goes into a navigation controller of its own because choosing receivers
        // pushes a picker on it; the forward test reaches that picker through
        // screen->navigationController().
        auto *root = show(new ViewController);
        auto *container = new CommonNavigationController(composer);
        container->setNavigationBarHidden(true);
        root->presentViewController(container, false);
        // Lets the work queued by the presentation run before the caller reads the screen.
        drainEvents();
        // Null when the route gave a screen of another type, so callers assert on the result
        // before using it.
        return qobject_cast<Screen *>(composer);
    }
};

// Follows one forward from start to end: the prefilled subject and preview, a send refused for
// want of a receiver, the choice of a receiver, and the send that closes the composer and posts
// the quoted original.
TEST_F(ComposeScreensTest, AForwardShowsItsPreviewAndASendClosesTheComposer)
{
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
    // Kind 2 gives the "Fw:" subject. Other tests here open kind 0 without a message and kind 1 as
    // a reply to the same message.
    auto *screen = present<PublishMessageViewController>(Routes::publishMessage(2, forwarded()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->subjectField()->text(), "Fw:方案");
    ASSERT_NE(screen->originalContent(), nullptr);
    EXPECT_EQ(screen->originalContent()->text(), "原文");
    EXPECT_EQ(screen->originalAuthor()->text(), " - 转自:陈 ");

    // A send without a receiver keeps the form.
    screen->bodyField()->setPlainText("请看");
    screen->sendButton()->click();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(AlertView::visibleAlerts().first()->message(), "收件人不能为空");
    AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(screen->bodyField()->toPlainText(), "请看");

    auto chosen = std::make_shared<UserVo>();
    chosen->strUserID = "7";
    chosen->strUserName = "王五";
    // Each row's picker opens with that row's last choice marked.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 must find no user marked and pass 1 exactly one, which is why the loop counter
        // serves as the expected size.
        screen->addReceiver(MessageComposeModel::To);
        auto *picker = qobject_cast<ChooseUserAndGroupViewController *>(
            screen->navigationController()->topViewController());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->aryOutUser().size(), pass);
        // Hands the picker's result to the composer directly, without taps in the list. Both
        // passes choose the same user and the second result replaces the first, so the row reads
        // "王五," once and not twice. The test then pops the picker itself.
        screen->completeChooseUserAndGroupAction(picker, {}, {chosen});
        screen->navigationController()->popViewController(false);
        drainEvents();
    }
    EXPECT_EQ(screen->receiverNames(MessageComposeModel::To)->text(), "王五,");

    // Declared before context, so it is destroyed after it: the observer is tied to context and
    // writes to this counter by reference.
    int removed = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRemovePublicView, &context,
                                                    [&](const auto &) { ++removed; });
    // Turns null when the composer is destroyed, so the wait below ends at its deletion and not
    // merely at its hiding. The raw screen pointer must not be used after that.
    QPointer<PublishMessageViewController> alive(screen);
    screen->sendButton()->click();
    WAIT_FOR(!alive);
    EXPECT_EQ(removed, 1);
    // Read from the recorded request, since the composer is gone by now. The typed text comes
    // first, then three breaks and a rule, then the original's HTML; startsWith leaves anything
    // after that unchecked.
    const QJsonObject body = server->requestsTo(rest("mobile/stream/new")).last().json.toObject();
    EXPECT_EQ(body["parentId"], "77");
    EXPECT_TRUE(body["streamContent"].toString().startsWith("请看<br><br><br><hr><p>原文</p>"));
}

namespace {
// The first and last lines of a grabbed row holding ink darker than its
// ground, within the columns [left, right).
std::pair<int, int> inkLines(const QImage &row, int left, int right)
{
    // The ground colour is taken from the middle of the right edge, so that pixel must itself be
    // free of ink.
    const QColor ground = row.pixelColor(row.width() - 1, row.height() / 2);
    int first = -1, last = -1;
    for (int y = 0; y < row.height(); ++y)
        for (int x = left; x < right; ++x)
            if (ground.lightness() - row.pixelColor(x, y).lightness() > 60) {
                // Set only at the first inked line, while last moves on with each further one. A
                // pixel counts when it is more than 60 darker than the ground: on a ground of 255,
                // 194 is ink and 195 is not.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // Both ends are inclusive and in device pixels. Without ink the pair is {-1, -1}, which the
    // caller has to rule out before comparing.
    return {first, last};
}
} // namespace

// The subject's value stands on the line of its label, as every row's value.
// 照片 slides the tool panel up over a quarter second, the bar riding on it,
// and slides it down again the same way.
TEST_F(ComposeScreensTest, ThePhotosPanelSlidesInAndOut)
{
    auto *screen = present<PublishMessageViewController>(Routes::publishMessage(0, nullptr));
    ASSERT_NE(screen, nullptr);
    auto *panel = screen->findChild<ToolView *>();
    auto *bar = screen->findChild<QWidget *>("attachView");
    auto *photos = screen->findChild<Button *>("btnPhotos");
    ASSERT_TRUE(panel && bar && photos);
    // The sizes are taken before any slide, so each later position is measured against the resting
    // layout.
    const int bottom = screen->height();
    const int barHeight = bar->height();
    const int panelHeight = panel->height();
    EXPECT_FALSE(panel->isVisible());
    // QRect::bottom() is top + height - 1, hence the + 1: a bar at 100 with height 50 reports 149
    // but ends at 150.
    EXPECT_EQ(bar->geometry().bottom() + 1, bottom);

    // The order matters: the second slide starts where the first one ended, with the panel up, and
    // the same button brings it down.
    const struct
    {
        bool shown;
        int panelTop;
    } slides[] = {{true, bottom - panelHeight}, {false, bottom}};
    for (const auto &slide : slides) {
        SCOPED_TRACE(slide.shown);
        // Read before the click, so the check after it proves that the click only starts the
        // movement and does not itself shift the panel.
        const int from = panel->y();
        QTest::mouseClick(photos, Qt::LeftButton, {}, photos->rect().center());
        EXPECT_EQ(screen->isToolPanelShown(), slide.shown);
        QVariantAnimation *move = runningAnimation(screen);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->duration(), 250);
        EXPECT_EQ(panel->y(), from) << "no jump";
        // The animation is moved to its times by hand, so the test does not depend on the clock.
        // Half of 250 ms must be half of the way: from 640 to 440 the panel stands at 540, give or
        // take one for rounding.
        move->setCurrentTime(125);
        EXPECT_NEAR(panel->y(), (from + slide.panelTop) / 2.0, 1);
        // Holds in both directions: a closing panel stays visible midway and is hidden only once
        // the slide has ended.
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(bar->geometry().bottom() + 1, panel->y()) << "the bar rides on the panel";
        move->setCurrentTime(250);
        EXPECT_EQ(panel->y(), slide.panelTop);
        EXPECT_EQ(bar->geometry().bottom() + 1, slide.panelTop);
        EXPECT_EQ(panel->isVisible(), slide.shown);
    }
    // The bar has to be moved by the slides, not stretched or squeezed to follow the panel's edge.
    EXPECT_EQ(bar->height(), barHeight);
}

// Compares what is drawn and not the widgets' geometry, since two widgets can share a top while
// their text sits at different heights. The row is grabbed once, and the columns left and right of
// the field's edge are measured apart.
TEST_F(ComposeScreensTest, TheSubjectsValueStandsLevelWithItsLabel)
{
    auto *screen = present<PublishMessageViewController>(Routes::publishMessage(0, nullptr));
    ASSERT_NE(screen, nullptr);
    // The label's own words, so that the two inks are alike.
    screen->subjectField()->setText(QStringLiteral("主题:"));
    QWidget *row = screen->subjectField()->parentWidget();
    const QImage drawn = row->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    // The grabbed image is in device pixels while x() is in points: at a ratio of 2, a field at 60
    // starts in column 120. The last 10 points of the row are left out of the value's range for
    // the same scale.
    const int valueLeft = int(screen->subjectField()->x() * dpr);
    const auto label = inkLines(drawn, 0, valueLeft);
    const auto value = inkLines(drawn, valueLeft, drawn.width() - int(10 * dpr));
    // Without these two checks a row with nothing drawn would pass, as -1 equals -1 on both sides.
    ASSERT_GE(label.first, 0);
    ASSERT_GE(value.first, 0);
    // The tolerance is one point, so it grows with the pixel ratio.
    EXPECT_LE(std::abs(value.first - label.first), dpr)
        << "the value's top is " << value.first / dpr << " points, its label's " << label.first / dpr;
    EXPECT_LE(std::abs(value.second - label.second), dpr);
}

// The date and the time come from two separate pickers; Done joins them in the field, and the
// field's text in turn decides what the pickers show when they are opened again.
TEST_F(ComposeScreensTest, TheInvitationsPickerFillsTheTimeAndReopensOnIt)
{
    auto *screen = present<PublishScheduleViewController>(Routes::publishSchedule());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isPickerShown());
    // Focus is put in a text field first, so that the check after the click shows the opening
    // picker taking it away.
    screen->placeField()->setFocus();
    screen->dateTimeButton()->click();
    EXPECT_TRUE(screen->isPickerShown());
    EXPECT_FALSE(screen->placeField()->hasFocus());
    screen->datePicker()->pickerView->setDate(QDate(2016, 5, 1));
    screen->timePicker()->setTime(QTime(14, 30));
    screen->doneDatePickerButtonClick(screen->datePicker());
    EXPECT_FALSE(screen->isPickerShown());
    EXPECT_EQ(screen->dateTimeField()->text(), "2016-05-01 14:30");

    // Moves the closed picker off the accepted date. Reopening must bring back 2016-05-01 from
    // what was accepted, not show what the picker was last left on.
    screen->datePicker()->pickerView->setDate(QDate(2020, 1, 1));
    screen->dateTimeButton()->click();
    EXPECT_EQ(screen->datePicker()->pickerView->date(), QDate(2016, 5, 1));
    EXPECT_EQ(screen->timePicker()->time(), QTime(14, 30));
    screen->cancelDatePickerButtonClick(screen->datePicker());
    EXPECT_EQ(screen->dateTimeField()->text(), "2016-05-01 14:30");
}

// Builds its own window instead of using present(), because the key press has to be sent to the
// window that holds the composer.
TEST_F(ComposeScreensTest, EscapeOverTheInvitationsPickerClosesItAndKeepsTheComposer)
{
    PhoneWindow window;
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    auto *screen = qobject_cast<PublishScheduleViewController *>(Routes::publishSchedule());
    ASSERT_NE(screen, nullptr);
    auto *container = new CommonNavigationController(screen);
    container->setNavigationBarHidden(true);
    root->presentViewController(container, false);
    drainEvents();
    const QString time = screen->dateTimeField()->text();
    screen->dateTimeButton()->click();
    ASSERT_TRUE(screen->isPickerShown());
    // An unaccepted date is left in the picker, so the unchanged field below proves that Escape
    // cancels and does not act as Done.
    screen->datePicker()->pickerView->setDate(QDate(2020, 1, 1));

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(screen->isPickerShown());
    EXPECT_FALSE(screen->datePicker()->isVisible());
    EXPECT_EQ(screen->dateTimeField()->text(), time);
    // The one key press must be used up by the picker and not go on to dismiss the composer behind
    // it.
    EXPECT_EQ(root->presentedViewController(), container);
    // Dismissed while the window still exists; window is a local and is destroyed when the test
    // returns.
    root->dismissViewController(false);
    drainEvents();
}

// A reply typed and left by Escape or 取消 asks, as the share composer
// does; "否" keeps the form and its text, "是" leaves. Nothing typed (the
// reply's own "Re:" subject) leaves without a question.
TEST_F(ComposeScreensTest, LeavingATypedReplyAsksFirst)
{
    // One way of leaving: type edits the form, byEscape chooses between the key and the back
    // control, and asks tells whether the question is due.
    struct Case
    {
        const char *name;
        std::function<void(PublishMessageViewController *)> type;
        bool byEscape;
        bool asks;
    };
    // The reply opens with a "Re:" subject of its own, so text in that field is no edit by itself;
    // the last case shows that changing it is one, even with the body empty.
    const QList<Case> cases{
        {"nothing typed, Escape", [](PublishMessageViewController *) {}, true, false},
        {"a body, Escape", [](auto *s) { s->bodyField()->setPlainText("好的"); }, true, true},
        {"a body, 取消", [](auto *s) { s->bodyField()->setPlainText("好的"); }, false, true},
        {"a subject changed, Escape", [](auto *s) { s->subjectField()->setText("Re:方案二"); }, true, true},
    };
    // Each case gets a fresh window and composer, because every case ends with the composer
    // dismissed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhoneWindow window;
        auto *root = new ViewController;
        window.setRootViewController(root);
        window.show();
        auto *screen = qobject_cast<PublishMessageViewController *>(Routes::publishMessage(1, forwarded()));
        ASSERT_NE(screen, nullptr);
        auto *container = new CommonNavigationController(screen);
        container->setNavigationBarHidden(true);
        root->presentViewController(container, false);
        drainEvents();
        c.type(screen);
        const QString body = screen->bodyField()->toPlainText();

        // The question blocks: it is read and answered from the loop it runs.
        const auto leave = [&](int answer) {
            // Answer 0 is 是 and 1 is 否. The result lists the questions that came up, so an empty
            // list means that the screen closed without asking.
            return test::answeringQuestion(answer, [&] {
                if (c.byEscape)
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    screen->backControl()->click();
            });
        };
        // 否 has to be tried before 是, since 是 ends the screen. These are asserts because a
        // composer that closed here could not be read or left again below.
        if (c.asks) {
            ASSERT_EQ(leave(1), QStringList{"放弃编辑的内容？"}); // 否
            ASSERT_EQ(root->presentedViewController(), container);
            EXPECT_EQ(screen->bodyField()->toPlainText(), body);
        }
        EXPECT_EQ(leave(0), c.asks ? QStringList{"放弃编辑的内容？"} : QStringList{}); // 是, when asked
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

// Option fields are known by their tags, the model's options by their position. The test keeps the
// two apart by removing one option and adding another.
TEST_F(ComposeScreensTest, TheVoteComposersRowsFollowItsOptions)
{
    auto *screen = present<PublishVoteViewController>(Routes::publishVote());
    ASSERT_NE(screen, nullptr);
    const auto fields = [&] {
        QList<int> tags;
        for (QLineEdit *field : screen->optionList()->findChildren<QLineEdit *>())
            tags << Views::tag(field);
        // Sorted so that the comparison does not depend on the order in which findChildren returns
        // the fields.
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    drainEvents();
    EXPECT_EQ(fields(), (QList<int>{100, 101}));
    screen->deleteButton(PublishVoteViewController::kRemoveTagBase + 1);
    screen->addOption();
    drainEvents();
    // The removed option's tag 101 is not given out again; the new row takes 102.
    EXPECT_EQ(fields(), (QList<int>{100, 102}));
    for (QLineEdit *field : screen->optionList()->findChildren<QLineEdit *>()) {
        if (Views::tag(field) == 102) {
            field->setFocus();
            QTest::keyClicks(field, "Yi");
        }
    }
    // The field tagged 102 writes to index 1: the position counts the remaining options, while the
    // tag keeps counting past removed ones.
    EXPECT_EQ(screen->model()->options().at(1)->strOptionName, "Yi");
    screen->typeButton(2);
    EXPECT_EQ(screen->model()->voteType(), 1);
    // Pressing the chosen type again keeps it. The button selects and does not toggle.
    screen->typeButton(2);
    EXPECT_EQ(screen->model()->voteType(), 1);
}

// The survey has a single question with a single option, so that question is first and last at
// once: its back button leads to the intro and its next button submits.
TEST_F(ComposeScreensTest, TheQuestionnaireMovesFromItsIntroToNumberedQuestions)
{
    server->on("GET", rest("mobile/survey/table/3"),
               Reply::json(QJsonObject{{"tableName", "调查"}, {"tableDesc", "说明"}}));
    server->on("GET", rest("mobile/survey/field/list/3"),
               Reply::json(QJsonArray{
                   QJsonObject{{"id", 1},
                               {"name", "问题"},
                               {"optionList", QJsonArray{QJsonObject{{"key", "a"}, {"value", "甲"}}}}}}));
    auto *screen = qobject_cast<SurveyViewController *>(Routes::survey("3"));
    ASSERT_NE(screen, nullptr);
    push(screen);
    // The intro appears only after the screen has the server's answers, so the test waits for the
    // button and does not click at once.
    WAIT_FOR(screen->startButton()->isVisible());
    EXPECT_EQ(screen->surveyTitle()->text(), "调查");
    screen->startButton()->click();
    WAIT_FOR(screen->questionNumber()->isVisible());
    EXPECT_EQ(screen->questionNumber()->text(), "【第1题】");
    EXPECT_EQ(screen->previousButton()->text(), "返回说明");
    EXPECT_EQ(screen->nextButton()->text(), "提交问卷");
    // Submitting stays disabled until an option is chosen; the click on the cell below is what
    // enables it.
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    auto *option = screen->findChild<SurveyCell *>("surveyOption0");
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_TRUE(screen->nextButton()->isEnabled());

    // Leaving asks first.
    screen->backButtonClicked();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(AlertView::visibleAlerts().first()->message(), "你确认要退出问卷测试？");
    // Index 1 confirms leaving here, unlike in the reply's question above, where 1 is the answer
    // that stays.
    AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1, false);
    drainEvents();
    // Compares pointers only. The popped screen may already be deleted, so nothing may be read
    // from it here.
    EXPECT_NE(top(), screen);
}

// The choice looks at the ending of the URL's path, in any letter case. a.mp4?token=1 plays
// because the query is not part of the path; a.pdf?f=b.mp4 and a.pdf#b.mp4 do not, for the same
// reason. Sound files such as m4a, wav and amr are not on the list.
TEST(DocViewerTest, OnlyPathsEndingInAMediaTypePlay)
{
    const struct
    {
        const char *address;
        bool media;
    } cases[] = {
        {"http://h/a.mp4", true},    {"http://h/A.MP4", true},          {"http://h/b.Mov", true},
        {"http://h/c.mp3", true},    {"http://h/d.caf", true},          {"http://h/e.m4a", false},
        {"http://h/f.wav", false},   {"http://h/g.amr", false},         {"http://h/a.mp4?token=1", true},
        {"http://h/doc.pdf", false}, {"http://h/a.pdf?f=b.mp4", false}, {"http://h/a.pdf#b.mp4", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocViewController::isMediaAddress(QUrl(QString::fromLatin1(c.address))), c.media)
            << c.address;
}

// First checks the rule by itself over a table of addresses, then checks that the pushed screen
// obeys it and tells the user.
TEST_F(ComposeScreensTest, TheDocumentViewerOpensOnlyWebAddressesAndTheAppsOwnFiles)
{
    QTemporaryDir outside;
    ASSERT_TRUE(AppFolders::ensure());
    const QString own = AppFolders::inDocuments("a.txt");
    // Both files really exist, so a refusal of the outside one is due to where it lies and not to
    // its absence.
    for (const QString &path : {own, outside.filePath("b.mp4")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Paths that read as inside the app's folders but lead out of them.
    const QString sneaky = AppFolders::root() + "/../" +
                           QDir(AppFolders::root() + "/..").relativeFilePath(outside.filePath("b.mp4"));
    // The path begins with the app's root as text, yet its .. steps lead to the outside file. It
    // must exist, or the refusal below would prove nothing about where it leads.
    ASSERT_TRUE(QFile::exists(sneaky));
    // The same with a symbolic link: its name lies in the documents folder, its target does not.
    // QFile::link fails when the link is already there, so the folder must not hold one from
    // before.
    ASSERT_TRUE(QFile::link(outside.filePath("b.mp4"), AppFolders::inDocuments("link.mp4")));
    // Local files must exist and must truly lie in the app's folders once links and .. steps are
    // followed. Web addresses pass whatever their type, and QUrl lowers the scheme's case while
    // parsing. An address without a scheme is refused.
    const struct
    {
        QUrl url;
        bool opens;
    } cases[] = {
        {QUrl("http://h/a.pdf"), true},
        {QUrl("HTTPS://h/a.mp4"), true},
        {QUrl::fromLocalFile(own), true},
        {QUrl("javascript:alert(1)"), false},
        {QUrl("file:///etc/hostname"), false},
        {QUrl::fromLocalFile(outside.filePath("b.mp4")), false},
        {QUrl::fromLocalFile(sneaky), false},
        {QUrl::fromLocalFile(AppFolders::inDocuments("link.mp4")), false},
        {QUrl::fromLocalFile(AppFolders::inDocuments("none.pdf")), false},
        {QUrl("data:text/html,x"), false},
        {QUrl("a.mp4"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocViewController::mayOpen(c.url), c.opens) << c.url.toString().toStdString();

    // Refused: neither the player nor a page, and the page's view tells the user.
    for (const QString &url :
         {QStringLiteral("javascript:alert(1)"), QUrl::fromLocalFile(outside.filePath("b.mp4")).toString()}) {
        SCOPED_TRACE(url.toStdString());
        // The outside file ends in .mp4, so the refusal has to come before the choice by media
        // type, or the player would open it.
        auto *screen = qobject_cast<DocViewController *>(Routes::document(url, "文件"));
        ASSERT_NE(screen, nullptr);
        push(screen);
        EXPECT_EQ(screen->playerView(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return bubbleTips(screen).contains(ContentWebView::kRefusedText); }));
        ASSERT_NE(screen->documentView(), nullptr);
        const QUrl shown = screen->documentView()->url();
        EXPECT_TRUE(shown.isEmpty() || shown == QUrl("about:blank")) << shown.toString().toStdString();
        navigation->popViewController(false);
        drainEvents();
    }
}

// Each address must create one view and leave the other null, which is why both are checked
// against the same flag.
TEST_F(ComposeScreensTest, AMediaAddressOpensThePlayerAndAnyOtherTheWebView)
{
    server->on("GET", "/files/a.pdf", Reply::text("%PDF", 200, "application/pdf"));
    for (const bool media : {true, false}) {
        SCOPED_TRACE(media);
        // The server has no reply set up for the .mp4, as the player is checked only by its source
        // and not by playing anything.
        const QString url = server->baseUrl(media ? "files/none.mp4" : "files/a.pdf");
        auto *screen = qobject_cast<DocViewController *>(Routes::document(url, "文件"));
        ASSERT_NE(screen, nullptr);
        push(screen);
        EXPECT_EQ(screen->playerView() != nullptr, media);
        EXPECT_EQ(screen->documentView() != nullptr, !media);
        EXPECT_EQ(screen->topNavBarTitle(), "文件");
        if (media) {
            EXPECT_EQ(screen->playerView()->player()->source(), QUrl(url));
            // The player's own button must leave the screen; in the web view's case the test pops
            // it.
            screen->playerView()->doneButton()->click();
            drainEvents();
            EXPECT_NE(top(), screen);
        } else {
            navigation->popViewController(false);
            drainEvents();
        }
    }
}

// Fills one jar with cookies of two hosts and asks which of them each address would get. Host,
// path and scheme all have to fit.
TEST(CookieWebPageTest, OnlyAWebAddressesOwnCookiesAreSent)
{
    NetCookieJar jar;
    NetCookie session("JSESSIONID", "abc");
    session.setDomain("app.example.com");
    session.setPath("/");
    NetCookie other("token", "secret");
    other.setDomain("other.example.com");
    other.setPath("/");
    NetCookie deeper("sub", "1");
    deeper.setDomain("app.example.com");
    deeper.setPath("/admin");
    jar.setCookiesFromUrl({session}, QUrl("http://app.example.com/"));
    jar.setCookiesFromUrl({other}, QUrl("http://other.example.com/"));
    jar.setCookiesFromUrl({deeper}, QUrl("http://app.example.com/admin/"));
    // /page gets only the cookie with path /, while /admin/x gets both, the longer path first. A
    // host with no cookies of its own gets none, and neither does ftp, though its host matches.
    const struct
    {
        const char *url;
        const char *cookies;
    } cases[] = {
        // A domain set by the server is a domain cookie (a leading dot).
        {"http://app.example.com/page", "JSESSIONID=abc@.app.example.com/"},
        {"https://app.example.com/admin/x",
         "sub=1@.app.example.com/admin | JSESSIONID=abc@.app.example.com/"},
        {"http://other.example.com/", "token=secret@.other.example.com/"},
        {"http://third.example.com/", ""},
        {"file:///etc/passwd", ""},
        {"ftp://app.example.com/", ""},
    };
    for (const auto &c : cases) {
        QStringList cookies;
        // Domain and path are written out along with the value, so a cookie returned with its
        // scope altered fails too. The order counts as well, since the list is joined into one
        // string.
        for (const NetCookie &cookie : ContentWebView::cookiesFor(QUrl(QString::fromLatin1(c.url)), &jar))
            cookies << QString::fromUtf8(cookie.name() + '=' + cookie.value()) + '@' + cookie.domain() +
                           cookie.path();
        EXPECT_EQ(cookies.join(" | "), QString::fromLatin1(c.cookies)) << c.url;
    }
}

// Both the address and the kind of navigation decide. An address that goes on after the close
// address still closes, but one that only carries it in a query does not; form submissions and
// back or forward moves never close in these cases.
TEST(CookieWebPageTest, OnlyTheExactCloseAddressOfAnInspectedNavigationCloses)
{
    using Nav = ContentWebView::Navigation;
    const QString close = CustomWebViewController::kClosePageUrl;
    const struct
    {
        QString url;
        Nav type;
        bool closes;
    } cases[] = {
        {close, Nav::LinkClicked, true},
        {close + "done?x=1", Nav::Other, true},
        {close, Nav::Reload, true},
        {close, Nav::FormSubmitted, false},
        {close, Nav::BackForward, false},
        {"http://h/?next=" + close, Nav::LinkClicked, false},
        {"http://h/page", Nav::LinkClicked, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CustomWebViewController::closesPage(QUrl(c.url), c.type), c.closes) << c.url.toStdString();
}

// Checks the same cookie rule on a real request, then the title taken from the page and the notice
// posted on leaving.
TEST_F(ComposeScreensTest, TheCookiePageSendsOnlyItsOwnCookiesAndTakesThePageTitle)
{
    server->on("GET", "/page",
               Reply::text("<html><head><title>页面</title></head><body>x</body></html>", 200,
                           "text/html; charset=utf-8"));
    const QUrl page(server->baseUrl("page"));
    NetCookie mine("JSESSIONID", "abc");
    mine.setPath("/");
    NetCookie foreign("token", "secret");
    foreign.setPath("/");
    // Both cookies sit in the shared jar, each stored under its own host. The exact header below
    // therefore shows that the page's host was used to choose among them.
    NetworkAccess::cookieJar()->setCookiesFromUrl({mine}, page);
    NetworkAccess::cookieJar()->setCookiesFromUrl({foreign}, QUrl("http://other.example.com/"));

    int refreshes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(MessageNotices::kRefreshWebViewParent, &context,
                                                    [&](const auto &) { ++refreshes; });
    // With true as the second argument, going back must post the parent's refresh notice once.
    auto *screen = qobject_cast<CustomWebViewController *>(Routes::cookieWebPage(page.toString(), true));
    ASSERT_NE(screen, nullptr);
    push(screen);
    WAIT_FOR(server->countOf("/page") > 0);
    const auto request = server->requestsTo("/page").first();
    EXPECT_EQ(request.header("Cookie"), "JSESSIONID=abc");
    WAIT_FOR(screen->topNavBarTitle() == "页面");
    screen->backButtonClicked();
    drainEvents();
    EXPECT_EQ(refreshes, 1);
}

// The helper makes the checks; this test supplies the cookies, the header expected for them and a
// way to open the address it is handed.
TEST_F(ComposeScreensTest, TheCookiePagesCookiesStayWithTheirHostWhenThePageRedirects)
{
    // Neither cookie names a domain, so which host they belong to comes from the address they are
    // stored for.
    NetCookie session("JSESSIONID", "abc");
    session.setPath("/");
    NetCookie nsid("nsid", "n1");
    nsid.setPath("/");
    OtherHost().expectCookiesStayWithThePage(
        *server, "/page", {session, nsid}, "JSESSIONID=abc; nsid=n1",
        [this](const QUrl &page) { push(Routes::cookieWebPage(page.toString(), false)); });
}
