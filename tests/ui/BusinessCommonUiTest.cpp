/*
 * Exercises sharing, report reasons, points popups and the drawer button on real widgets, with a
 * test server behind the network calls and a replaceable share client. The fixture gives each test
 * a 320 x 568 screen, and the alerts and the share client are state shared by the whole process,
 * so teardown clears both. A typical test prepares replies and a client, calls BusinessCommon,
 * picks a button by dismissing the alert with its index, then waits for the outcome. Button 0
 * chooses no platform; the platforms follow from index 1.
 */
#include "ui/business/BusinessCommonUi.h"

#include "core/Globals.h"
#include "core/model/KeyValueVo.h"
#include "core/model/ShareInfoVo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Views.h"
#include "support/MailProgram.h"
#include "support/ManualTimer.h"
#include "support/NetTest.h"
#include "support/Pictures.h"
#include "ui/views/RewardAnimationOldView.h"
#include "ui/views/RewardAnimationView.h"
#include "ui/views/StrokeLabel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

using namespace kerav;
using Reply = test::FakeServer::Reply;

namespace {

// A client with the messenger only: it reports what the test says.
class FakeShareClient : public ShareClient
{
public:
    explicit FakeShareClient(ShareState answer) : m_answer(answer) {}
    // With just these two installed, a sheet built from the default platforms has three buttons:
    // button 0 and the two for WeChat.
    bool isClientInstalled(SharePlatform platform) const override
    {
        return platform == SharePlatform::WeChatSession || platform == SharePlatform::WeChatTimeline;
    }
    void share(SharePlatform platform, const ShareContent &content, const ShareOptions &options,
               Outcome outcome) override
    {
        // The content is recorded and the outcome reported before share() returns, so a test can
        // look at both right after dismissing the sheet.
        shared << content;
        lastOptions = options;
        outcome(platform, m_answer);
    }
    QList<ShareContent> shared;
    ShareOptions lastOptions;

private:
    ShareState m_answer;
};

// The labels hold rich text. Rendering it through a document drops the markup, and turning
// non-breaking spaces into ordinary ones lets the expected strings be typed normally.
QString plain(const QLabel *label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

class BusinessCommonUiTest : public test::NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The globals and the widget agree on 320 x 568, the size from which the expected frames
        // in these tests are worked out.
        kScreenWidth = 320;
        kScreenHeight = 568;
        screen = new QWidget;
        screen->resize(320, 568);
        screen->show();
    }
    void TearDown() override
    {
        // Alerts are listed globally, so one left open would be found by sheet() in the next test.
        // They close without animation, before the screen goes away.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Deleting the screen takes its child widgets along, such as a popup still on show. If the
        // screen is already gone the QPointer yields null and the delete does nothing.
        delete screen.data();
        ShareClient::setShared(nullptr);
        NetTest::TearDown();
    }

    // Ownership passes to ShareClient and the caller only borrows the pointer. It must not be used
    // after the next setShared(), whether from another useClient() or from teardown.
    FakeShareClient *useClient(ShareState answer)
    {
        auto client = std::make_unique<FakeShareClient>(answer);
        auto *raw = client.get();
        ShareClient::setShared(std::move(client));
        return raw;
    }

    // Builds a new object on each call, because sharing writes into it: the text may be shortened
    // and a fetched picture stored. There is no picture address, so the sheet needs no download
    // unless a test sets one.
    static std::shared_ptr<ShareInfoVo> share()
    {
        auto vo = std::make_shared<ShareInfoVo>();
        vo->strResID = QStringLiteral("77");
        vo->strTitle = QStringLiteral("标题");
        vo->strContent = QStringLiteral("内容");
        vo->strLinkURL = QStringLiteral("http://example.com/s/77");
        return vo;
    }

    // Returns null while no alert is open, which lets WAIT_FOR poll it until a sheet appears.
    static AlertView *sheet()
    {
        const auto alerts = AlertView::visibleAlerts();
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    QPointer<QWidget> screen;
};

} // namespace

TEST(ShareTextCut, LongTextsKeepFiftyWholeCharacters)
{
    // 60 is the longest text left alone. One more character and the cut goes down to 50, not 60,
    // so 61 characters become 50 plus three dots, 53 in all.
    const QString sixty(60, QLatin1Char('a'));
    EXPECT_EQ(BusinessCommon::cutShareText(sixty), sixty);
    EXPECT_EQ(BusinessCommon::cutShareText(sixty + "b"), QString(50, QLatin1Char('a')) + "...");
    EXPECT_EQ(BusinessCommon::cutShareText(QString()), QString());

    // An emoji across units 49 and 50 is kept whole, not split.
    const QString emoji =
        QString(49, QLatin1Char('x')) + QString::fromUtf8("😀") + QString(20, QLatin1Char('y'));
    // The emoji takes two UTF-16 units, so 49 + 2 = 51 units are kept before the dots. A plain cut
    // at 50 units would leave half a surrogate pair.
    EXPECT_EQ(BusinessCommon::cutShareText(emoji),
              QString(49, QLatin1Char('x')) + QString::fromUtf8("😀") + "...");
    // So is a letter with its combining accent.
    const QString accent =
        QString(49, QLatin1Char('x')) + QStringLiteral("e\u0301") + QString(20, QLatin1Char('y'));
    EXPECT_EQ(BusinessCommon::cutShareText(accent),
              QString(49, QLatin1Char('x')) + QStringLiteral("e\u0301..."));
}

TEST_F(BusinessCommonUiTest, ContentCarriesTheCutTextTheMicroblogLineAndAPicture)
{
    auto vo = share();
    // 61 characters is one over the limit, the shortest text that gets cut.
    vo->strContent = QString(61, QChar(0x4e2d));
    const ShareContent content = BusinessCommon::shareContentOf(*vo);
    // The cut text is written back into the share info itself, not just into the returned content.
    EXPECT_EQ(vo->strContent, QString(50, QChar(0x4e2d)) + "...");
    EXPECT_EQ(content.text, vo->strContent);
    EXPECT_EQ(content.weiboText,
              QStringLiteral("标题\u3000-\u3000") + vo->strContent + " http://example.com/s/77");
    EXPECT_EQ(content.url, vo->strLinkURL);
    // No picture of its own: the app's icon at 120 x 120.
    EXPECT_EQ(content.image.size(), QSize(120, 120));
    EXPECT_EQ(BusinessCommon::shareOptions().title, QStringLiteral("分享内容"));
}

TEST_F(BusinessCommonUiTest, OnlyASuccessfulShareEarnsPointsOnce)
{
    // The path ends in the resource id 77 that share() sets, so a request for another resource
    // would not be counted here.
    const QString points = rest("mobile/blog/link/integral/77");
    server->on("GET", points, Reply::json(QJsonObject{{"integral", 5}}));
    const struct
    {
        ShareState state;
        int calls;
    } cases[] = {
        {ShareState::Success, 1}, {ShareState::Fail, 0}, {ShareState::Cancel, 0}, {ShareState::Handed, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.state));
        // Forgets the requests of the previous case, so the count below starts from zero.
        server->clearRequests();
        auto *client = useClient(c.state);
        BusinessCommon::showShareActionSheet(screen, share());
        AlertView *shown = sheet();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->title(), QStringLiteral("分享内容"));
        // Only the platforms with a client here, in the default order.
        ASSERT_EQ(shown->numberOfButtons(), 3);
        EXPECT_EQ(shown->buttonTitleAtIndex(1), QStringLiteral("微信好友"));
        EXPECT_EQ(shown->buttonTitleAtIndex(2), QStringLiteral("微信朋友圈"));
        // Index 2 is the second platform, as button 0 comes before both. Dismissing with it is
        // what starts the share.
        shown->dismissWithClickedButtonIndex(2, false);
        ASSERT_EQ(client->shared.size(), 1);
        EXPECT_TRUE(client->lastOptions.autoShowKeyboard);
        if (c.calls) {
            WAIT_FOR(server->countOf(points) == 1);
        }
        // Waiting for the expected request is not enough: a second one could still follow, and the
        // cases expecting none would pass before a late request arrived. Letting the network and
        // the event queue run empty makes the exact count meaningful.
        WAIT_FOR(nothingInFlight());
        test::drainEvents();
        EXPECT_EQ(server->countOf(points), c.calls);
    }
}

TEST_F(BusinessCommonUiTest, SheetSaysSoWhenNoPlatformHasAClient)
{
    useClient(ShareState::Success);
    // SMS is asked for but the client does not have it, so just button 0 is left and the message
    // has to explain why.
    BusinessCommon::showShareActionSheet(screen, share(), QList<SharePlatform>{SharePlatform::SMS});
    AlertView *shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->numberOfButtons(), 1);
    EXPECT_FALSE(shown->message().isEmpty());

    // The desktop client offers mail alone and never claims a share it cannot see.
    DesktopShareClient desktop;
    for (SharePlatform platform : ShareClient::defaultPlatforms())
        EXPECT_EQ(desktop.isClientInstalled(platform), platform == SharePlatform::Mail);
    ShareContent content;
    // The ampersands in the title and the link must be percent-encoded in the address. Unencoded,
    // the query would split at them: the subject would end at "A" and the body would lose "b=2".
    content.title = QStringLiteral("A&B");
    content.text = QStringLiteral("x y");
    content.url = QStringLiteral("http://h/?a=1&b=2");
    const QUrl mail(DesktopShareClient::mailAddress(content));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("A&B"));
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("body", QUrl::FullyDecoded),
              QStringLiteral("x y\nhttp://h/?a=1&b=2"));
}

// 邮件 on the desktop hands the mail to the program that takes "mailto:";
// with none it says so instead of ending in silence.
TEST_F(BusinessCommonUiTest, MailWithoutAMailProgramSaysSo)
{
    // Offscreen, Qt hands an address to no program of the machine.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a real mail program could open";
    // Puts the real desktop client in place of the fake one, so the choice goes through to opening
    // a mailto address.
    ShareClient::setShared(std::make_unique<DesktopShareClient>());
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        // Filled in the second pass only and destroyed at the end of that pass, so the first pass
        // runs with no mail program.
        std::optional<test::MailProgram> program;
        if (installed)
            program.emplace();
        BusinessCommon::showShareActionSheet(screen, share());
        AlertView *shown = sheet();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->numberOfButtons(), 2);
        EXPECT_EQ(shown->buttonTitleAtIndex(1), QStringLiteral("邮件"));
        shown->dismissWithClickedButtonIndex(1, false);
        test::drainEvents();
        // Collects the messages and closes the alerts together, so that the second pass does not
        // find the first one's alert.
        QStringList said;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            said << alert->message();
            alert->dismissWithClickedButtonIndex(0, false);
        }
        EXPECT_EQ(said, installed ? QStringList() : QStringList{DesktopShareClient::noMailText()});
        if (program)
            EXPECT_EQ(program->opened.size(), 1);
    }
}

TEST_F(BusinessCommonUiTest, PictureIsFetchedBeforeTheSheetAndAFailureStillShowsIt)
{
    useClient(ShareState::Cancel);
    server->on("GET", "/pic.png", Reply::text(test::pngOf(Qt::red), 200, "image/png"));
    server->on("GET", "/missing.png", Reply::text("no", 404));
    // A picture cached by an earlier test would hide the download, so the memory cache is emptied
    // first.
    ImageLoader::shared().clearMemory();

    auto vo = share();
    vo->strImageURL = server->baseUrl() + "pic.png";
    BusinessCommon::shareContentToThirdPlatform(screen, vo);
    WAIT_FOR(sheet() != nullptr);
    // 8 x 8 is the size of the served picture, which tells it apart from the 120 x 120 app icon
    // used when there is none.
    EXPECT_EQ(vo->imgData.size(), QSize(8, 8));
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    // This sheet has to be closed before the second half, or sheet() would still find it and the
    // next wait would end at once.
    sheet()->dismissWithClickedButtonIndex(0, false);

    auto failed = share();
    failed->strImageURL = server->baseUrl() + "missing.png";
    BusinessCommon::shareContentToThirdPlatform(screen, failed);
    WAIT_FOR(sheet() != nullptr);
    EXPECT_TRUE(failed->imgData.isNull());
}

TEST_F(BusinessCommonUiTest, ReportReasonsAreFetchedOnceAfterASuccess)
{
    const QString path = rest("query/dict/list");
    // The replies are used in order: the first request gets the 500, the second the dictionary.
    server->on("GET", path,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "忙"}}, 500),
                            Reply::dataFile("net/dictionary_report_reason.json")});

    int answers = 0;
    BusinessCommon::ReportReasons got;
    auto ask = [&] {
        BusinessCommon::getReportUserInfoList(screen, [&](const BusinessCommon::ReportReasons &reasons) {
            ++answers;
            got = reasons;
        });
    };
    // A failure hands over nothing and tips its text.
    ask();
    // The overlay is up as soon as the call returns, while the request is still under way.
    EXPECT_NE(ProgressHUD::HUDForView(screen), nullptr);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(answers, 0);
    // The failure must leave the cache empty; a stored empty list would keep the next call from
    // asking the server again.
    EXPECT_FALSE(BusinessCommon::cachedReportUserInfo().has_value());
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);

    ask();
    WAIT_FOR(answers == 1);
    EXPECT_EQ(got.size(), 3);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);

    // From the cache: at once, no request, no overlay.
    ask();
    // The callback has already run when ask() returns, hence no wait here.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(got.size(), 3);
    // Two requests for three calls: the failed one and the successful one.
    EXPECT_EQ(server->countOf(path), 2);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
}

TEST_F(BusinessCommonUiTest, PointsPopUpShowsOnlyForAGainAndClosesItself)
{
    // Zero and negative points create no view at all, rather than a hidden one.
    BusinessCommon::addAnimation(0, 500, screen);
    BusinessCommon::addAnimation(-3, 500, screen);
    EXPECT_EQ(screen->findChild<RewardAnimationView *>(), nullptr);

    BusinessCommon::addAnimation(5, 505, screen);
    QPointer<RewardAnimationView> popup = screen->findChild<RewardAnimationView *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Views::frame(popup), QRectF(0, 0, 320, 568));
    EXPECT_EQ(plain(popup->lblAddIntegral), QStringLiteral("积分  +5"));
    EXPECT_EQ(plain(popup->lblSumIntegral), QStringLiteral("共 505 积分"));
    EXPECT_LT(popup->alpha(), 0.5);
    // Faded in, it stays its two seconds on the app's timer, not the wall clock.
    QPointer<test::ManualTimer> shown;
    // Installed while the popup is still fading in, because the timer for its stay is created when
    // the fade ends and would otherwise run in real time.
    test::ManualTimer::install(&shown);
    WAIT_FOR(popup && popup->alpha() == 1.0);
    // The fade's end starts the stay in the same turn as its last step.
    ASSERT_FALSE(shown.isNull()) << "the popup's stay is timed by RepeatingTimer";
    EXPECT_EQ(shown->interval(), 2000);
    // Handling pending events must not close the popup; only the tick below ends its stay.
    test::drainEvents();
    ASSERT_FALSE(popup.isNull());
    shown->tick();
    WAIT_FOR(popup.isNull());
}

TEST_F(BusinessCommonUiTest, PointsPopUpMeasuresProgressWithinTheLevel)
{
    // Progress is measured from the start of the level, not from zero: 505 is 5 points into a
    // level 1500 wide, so it gives 5 / 1500 and not 505 / 2000. The two largest totals expect 0.
    // They also need every digit shown, where a default number format would turn 1234567 into
    // 1.23457e+06.
    const struct
    {
        double total;
        double progress;
        const char *current;
        const char *next;
        const char *shown;
    } cases[] = {
        {505, 5.0 / 1500, "inte_2", "inte_3", "共 505 积分"},
        {0, 0, "inte_1", "inte_2", "共 0 积分"},
        {2e6, 0, "inte_10", "inte_10", "共 2000000 积分"},
        {1234567, 0, "inte_10", "inte_10", "共 1234567 积分"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        RewardAnimationView view(QRectF(0, 0, 320, 568), 2.5, c.total, screen);
        EXPECT_DOUBLE_EQ(view.progress(), c.progress);
        EXPECT_EQ(plain(view.lblAddIntegral), QStringLiteral("积分  +2.5"));
        EXPECT_EQ(plain(view.lblSumIntegral), QString::fromUtf8(c.shown));
        // The box is centred: (320 - 155) / 2 = 82.5 and (568 - 112) / 2 = 228.
        EXPECT_EQ(Views::frame(view.viewContainer), QRectF(82.5, 228, 155, 112));
    }
}

TEST_F(BusinessCommonUiTest, PointsPopUpClosesOnATapAndAgainHarmlessly)
{
    // Allocated with new because the view deletes itself once closed; an object on the stack would
    // be destroyed twice.
    QPointer<RewardAnimationView> view = new RewardAnimationView(QRectF(0, 0, 320, 568), 5, 505, screen);
    view->show();
    // The point (10, 10) lies outside the box in the middle, so a tap on the backdrop closes the
    // popup too.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    view->closeRewardView();
    WAIT_FOR(view.isNull());
}

TEST_F(BusinessCommonUiTest, FullScreenPointsDropInAndStay)
{
    // The first case leaves the points untouched and so checks that the default shows as "0".
    const struct
    {
        double points;
        bool set;
        const char *text;
    } cases[] = {{0, false, "0"}, {2.5, true, "2.5"}, {1234567, true, "1234567"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto *view = new RewardAnimationOldView(QRectF(0, 0, 320, 568), screen);
        if (c.set)
            view->fIntegral = c.points;
        view->show();
        WAIT_FOR(view->finished());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->lblIntegral->text(), QString::fromLatin1(c.text));
        const QRectF label = Views::frame(view->lblIntegral);
        EXPECT_DOUBLE_EQ(Views::frame(view->imgViewIcon).left(), label.right() + 10);
        EXPECT_EQ(Views::frame(view->imgViewTitle), QRectF(9, 150, 302, 64.5));
        // The row ends 5 points below its place under the title.
        EXPECT_DOUBLE_EQ(Views::frame(view->viewIntegral).top(), 150 + 64.5 + 25 + 5);
        // rowFrame() stays the nominal place, top 150 + 64.5 + 25 = 239.5, while the row itself
        // comes to rest at 244.5.
        EXPECT_EQ(view->rowFrame(), QRectF(0, 150 + 64.5 + 25, 320, 50));
        // Number and icon are centred together in the row, and nothing of them is cut.
        EXPECT_NEAR(label.left() + (label.width() + 10 + 50) / 2, 160, 0.5);
        EXPECT_GE(view->viewIntegral->height(), Views::frame(view->imgViewIcon).bottom());
        // This view stays after its animation instead of removing itself, so each case deletes its
        // own.
        delete view;
    }
}

TEST_F(BusinessCommonUiTest, RightDrawerButtonSitsAtTheEdgeHalfwayDown)
{
    int taps = 0;
    QPushButton *button = BusinessCommon::initRightDrawerMenu(screen, [&] { ++taps; });
    ASSERT_NE(button, nullptr);
    // The right edge touches the screen's: 320 - 42 = 278. Half the button's height, 33.5, is
    // taken from the screen's middle at 284.
    EXPECT_EQ(Views::frame(button), QRectF(278, 284 - 33.5, 42, 67));
    button->click();
    EXPECT_EQ(taps, 1);
}
