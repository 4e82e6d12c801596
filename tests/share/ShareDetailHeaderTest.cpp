// The share detail's header: its heights, the body that runs no page script
// and loads nothing but the server's HTML, links, pictures and collecting.
#include "ShareScreenTest.h"
#include "support/Dialer.h"
#include "support/FakeWebView.h"
#include "support/Finger.h"
#include "support/JsonFixture.h"
#include "support/WebScript.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "share/ShareModule.h"
#include "share/detail/CommentListCell.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "ui/faces/FaceLabel.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/web/ContentWebView.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Holds just enough for a header: id, type, title, author and date, but no body, pictures, link or
// participants. Tests add what they look at. The id 88 comes back in the requests of the
// collecting test.
std::shared_ptr<BlogVo> post(const QString &type = QStringLiteral("blog"))
{
    auto blog = std::make_shared<BlogVo>();
    blog->streamId = QStringLiteral("88");
    blog->setType(type);
    blog->strTitle = QStringLiteral("标题");
    blog->strCreateBy = QStringLiteral("7");
    blog->strCreateByName = QStringLiteral("张三");
    blog->strCreateDate = QStringLiteral("2026-12-01 09:30:00");
    return blog;
}

// Hosts the header in a real detail screen, because the screen takes its table header's height
// from it. header() is emptyHeader() followed by refreshView(), the call that hands over the post.
// A body then loads asynchronously and bodyLoaded() waits for it. Where the fake engines are
// installed, the test has to report the end of the load itself through the engine's loadFinished
// hook.
class HeaderTest : public ShareScreenTest
{
protected:
    // A detail screen that asks nothing (its post has no id) hosting a header.
    ShareDetailHeaderView *header(const std::shared_ptr<BlogVo> &blog)
    {
        // The opening post has the same type as the full one but nothing else. The full post goes
        // to the header alone, so the screen does not load anything over what the test has set.
        ShareDetailHeaderView *view = emptyHeader(blog->strBlogType);
        view->refreshView(blog);
        return view;
    }
    // The header on screen before its post came.
    ShareDetailHeaderView *emptyHeader(const QString &type)
    {
        host = new ShareDetailViewController;
        auto opening = std::make_shared<BlogVo>();
        opening->setType(type);
        host->setM_originalBlogVo(opening);
        show<NavigationController>(host);
        // Closes whatever alerts opening the screen may have raised, so a test that waits for an
        // alert, or expects none, sees only its own.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        return host->findChild<ShareDetailHeaderView *>();
    }
    // The spy sees only signals sent after it was made, so call this straight after refreshView(),
    // before events are processed; a load that ended earlier is missed and the wait runs to its
    // cap. True means that the signal came, not that the load succeeded, which the signal's own
    // argument tells.
    bool bodyLoaded(ShareDetailHeaderView *view)
    {
        QSignalSpy loaded(view, &ShareDetailHeaderView::bodyLoaded);
        return loaded.wait(test::kWaitCapMs) || loaded.count() > 0;
    }

    // Set anew by each emptyHeader() call, so it means the latest screen. It is null until a
    // header has been asked for.
    ShareDetailViewController *host = nullptr;
    // Stands in for the web engine where a test installs it.
    FakeWebViews engines;
};

} // namespace

TEST_F(HeaderTest, FootHeights)
{
    struct Case
    {
        const char *name;
        const char *type;
        bool link;
        bool video;
        double foot;
    };
    // Each part adds its height to the foot: 30 for a share or 64 for an answer, 52 for a link,
    // 320 for a video. The last case shows that link and video add up, 30 + 52 + 320 = 402.
    const Case cases[] = {
        {"plain share", "blog", false, false, 30},
        {"answer", "answer", false, false, 44 + 20},
        {"link", "blog", true, false, 30 + 52},
        {"video", "blog", false, true, 30 + 320},
        {"link and video", "blog", true, true, 30 + 52 + 320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto blog = post(QString::fromLatin1(c.type));
        if (c.link) {
            // Port 1 of the local machine is not expected to answer, so the heights are those of a
            // post whose link and video have not loaded.
            blog->strShareLink = QStringLiteral("http://127.0.0.1:1/x");
            blog->strLinkTitle = QStringLiteral("链接");
        }
        if (c.video)
            blog->aryVideoUrl = {QStringLiteral("http://127.0.0.1:1/v.mp4")};
        ShareDetailHeaderView *view = header(blog);
        EXPECT_DOUBLE_EQ(view->footHeight(), c.foot);
        // Head, body and foot are stacked with a gap of 10 on either side of the body. Head and
        // body are read from the view, so only the sum is fixed here.
        EXPECT_DOUBLE_EQ(view->fittingHeight(), view->headHeight() + 10 + view->bodyHeight() + 10 + c.foot);
        // Takes this case's screen down before the next case shows its own, and lets the work it
        // left pending run out.
        delete navigation;
        drainEvents();
    }
}

TEST_F(HeaderTest, HeadLayoutsAndVoteTitle)
{
    auto vote = post(QStringLiteral("vote"));
    vote->voteVo = std::make_shared<VoteVo>();
    // Type 1 adds the suffix 多选 and type 0 adds 单选. The same record is changed and shown again
    // below, so refreshView() has to build the title afresh from strTitle; adding to the shown
    // text would leave both suffixes.
    vote->voteVo->nVoteType = 1;
    ShareDetailHeaderView *view = header(vote);
    EXPECT_EQ(view->lblTitle->text(), QStringLiteral("标题【多选】"));
    EXPECT_FALSE(view->lblTitle->isHidden());
    EXPECT_TRUE(view->viewQuestionTitle->isHidden());
    vote->voteVo->nVoteType = 0;
    view->refreshView(vote);
    EXPECT_EQ(view->lblTitle->text(), QStringLiteral("标题【单选】"));
    // The ordinary head shortens the date: 2026-12-01 09:30:00 becomes 26/12/01 09:30. The
    // answer's head below keeps the full year and the dashes and drops only the seconds.
    EXPECT_EQ(view->lblTime->text(), QStringLiteral("26/12/01 09:30"));

    auto answer = post(QStringLiteral("answer"));
    // The same view turns from a vote into an answer, so everything the first layout showed and
    // the second lacks has to be hidden again, not merely left unset.
    view->refreshView(answer);
    EXPECT_FALSE(view->viewQuestionTitle->isHidden());
    EXPECT_TRUE(view->lblTitle->isHidden());
    EXPECT_TRUE(view->btnStore->isHidden());
    EXPECT_EQ(view->lblAnswerTime->text(), QStringLiteral("2026-12-01 09:30"));
    // The question band is measured, while the part below it is fixed at 12 + 40 + 12 = 64.
    const double band = Views::frame(view->viewQuestionTitle).height();
    EXPECT_DOUBLE_EQ(view->headHeight(), band + 12 + 40 + 12);
}

TEST_F(HeaderTest, BodyIsMeasuredAndTagsGoBelowIt)
{
    auto blog = post();
    // The div's height is fixed, so the fonts of the machine running the test do not change the
    // measurement.
    blog->strContent = serverHtml(QStringLiteral("<div style=\"height:300px\">正文</div>"));
    for (const char *name : {"A", "B", "C"}) {
        auto tag = std::make_shared<TagVo>();
        tag->strTagName = QString::fromLatin1(name);
        blog->aryTagList.append(tag);
    }
    ShareDetailHeaderView *view = header(blog);
    ASSERT_TRUE(bodyLoaded(view));
    ASSERT_NE(view->lblTagList, nullptr);
    EXPECT_EQ(view->lblTagList->text(), QStringLiteral("A、B、C"));
    // bodyHeight() covers the page and the tags under it, so the tags' height is taken off to
    // compare the page alone. The margins are 8 above and 8 below.
    const double tags = Views::frame(view->viewTagContainer).height();
    // The div and the body's default margins.
    EXPECT_NEAR(view->bodyHeight() - tags, 300 + 16, 1);
    EXPECT_DOUBLE_EQ(Views::frame(view->viewTagContainer).top(),
                     Views::frame(view->webViewContent).top() + view->bodyHeight() - tags);
    // The screen took the measured height.
    EXPECT_EQ(host->tableHeaderHeight(), qint64(view->fittingHeight()));
    // Widget and table header take whole numbers, so the fraction is cut off and not rounded: a
    // fitting height of 431.6 would give 431 in both.
    EXPECT_EQ(view->height(), int(view->fittingHeight()));

    // Going from three tags to one must leave neither the old names nor a separator behind.
    // refreshView() loads the body again, so its signal is waited for a second time.
    blog->aryTagList.resize(1);
    view->refreshView(blog);
    ASSERT_TRUE(bodyLoaded(view));
    EXPECT_EQ(view->lblTagList->text(), QStringLiteral("A"));
}

// The first engine of a run blocks its window for seconds: the header and
// the body's wait indicator are on the screen before it starts.
TEST_F(HeaderTest, TheHeaderPaintsBeforeTheBodysEngineStarts)
{
    // The fakes must be installed before the view wants an engine. otherAnswer is what comes back
    // when the body is measured, and so the 120 found in bodyHeight() at the end.
    engines.install();
    engines.otherAnswer = 120;
    auto blog = post();
    blog->strContent = serverHtml(QStringLiteral("<p>正文</p>"));
    // The header is opened empty because two things have to happen before the post arrives: the
    // log is seen to be empty, and the paint filters are installed.
    ShareDetailHeaderView *view = emptyHeader(blog->strBlogType);
    auto *wait = view->findChild<QWidget *>(QStringLiteral("bodyWait"));
    ASSERT_NE(wait, nullptr);
    drainEvents();
    EXPECT_TRUE(engines.log.isEmpty()) << "no engine for a header without a post";

    // Each paint of the title and of the wait indicator, in the engines' log.
    class PaintNotes : public QObject
    {
    public:
        PaintNotes(QStringList &log) : m_log(log) {}
        // Returns false so that the event goes on to the widget; a filter that returned true would
        // stop the very paint it notes.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                m_log << watched->objectName() + QStringLiteral(" painted");
            return false;
        }

    private:
        // Refers to the engines' own log, so paints and engine calls stand in one list and their
        // order can be compared by index.
        QStringList &m_log;
    } notes(engines.log);
    // The log entry is built from the object name, so the label needs one. The wait indicator
    // already has its own.
    view->lblTitle->setObjectName(QStringLiteral("title"));
    view->lblTitle->installEventFilter(&notes);
    wait->installEventFilter(&notes);

    view->refreshView(blog);
    EXPECT_TRUE(engines.log.isEmpty()) << "the engine waits for the paint";
    // This is where the event loop runs again after refreshView(). The entry "made" marks the
    // creation of the engine.
    WAIT_FOR(engines.log.contains(QStringLiteral("made")));
    const qsizetype made = engines.log.indexOf(QStringLiteral("made"));
    EXPECT_LT(engines.log.indexOf(QStringLiteral("title painted")), made)
        << engines.log.join('\n').toStdString();
    EXPECT_LT(engines.log.indexOf(QStringLiteral("bodyWait painted")), made);
    // indexOf() gives -1 for a missing entry, which would also pass as earlier than "made", so the
    // title's paint is shown to exist as well.
    EXPECT_TRUE(engines.log.indexOf(QStringLiteral("title painted")) >= 0);
    // The body's settings and content reach the engine after it, in order.
    const QStringList calls =
        engines.log.mid(made + 1).filter(QRegularExpression(QStringLiteral("^(?!.* painted$)")));
    // Paints can fall between the engine calls, and the pattern above drops them. Four entries are
    // needed because the checks read up to index 3.
    ASSERT_GE(calls.size(), 4);
    // The settings come before the content, so they are in force when the engine receives the
    // HTML.
    EXPECT_EQ(calls.mid(0, 2),
              (QStringList{QStringLiteral("content only 1"), QStringLiteral("scroll bars 0")}));
    EXPECT_TRUE(calls[2].startsWith(QStringLiteral("background ")));
    EXPECT_TRUE(calls[3].startsWith(QStringLiteral("content text/html")) &&
                calls[3].contains(QStringLiteral("<p>正文</p>")));
    // The content has been handed over but no load reported, so the indicator still has to stand.
    EXPECT_TRUE(wait->isVisible());

    // The body loads and is measured: the indicator goes, the body takes its height.
    QSignalSpy loaded(view, &ShareDetailHeaderView::bodyLoaded);
    // The signal may be sent from within this call, which is why the spy is made before it. For
    // the same reason the count is checked before wait(), which looks only for a further signal.
    engines.lastEngine()->hooks.loadFinished(true);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_FALSE(wait->isVisible());
    EXPECT_DOUBLE_EQ(view->bodyHeight(), 120);
    EXPECT_EQ(host->tableHeaderHeight(), qint64(view->fittingHeight()));
    // The filter object lives only until the end of this function, while the header belongs to the
    // screen, so the filters are taken off first.
    view->lblTitle->removeEventFilter(&notes);
    wait->removeEventFilter(&notes);
}

TEST_F(HeaderTest, PageScriptsDoNothingAndOnlyTheContentLoads)
{
    auto blog = post();
    // The content tries to change itself in three ways: a script rewrites the paragraph, the same
    // script moves to another address, and a meta refresh does so after 0 seconds. Each would
    // leave a trace, either 改了 in place of 原文 or a URL that no longer has the data scheme.
    blog->strContent = serverHtml(
        QStringLiteral("<p id=\"p\">原文</p><script>document.getElementById('p').textContent='改了';"
                       "location.href='http://127.0.0.1:1/away';</script>"
                       "<meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:1/meta\">"
                       "<a id=\"a\" href=\"https://kerav.example/app/#/articles/show/5\">链接</a>"));
    ShareDetailHeaderView *view = header(blog);
    ASSERT_TRUE(bodyLoaded(view));
    ContentWebView *page = view->webViewContent;
    // Gives a refresh or a move set off by the load the time to happen before the checks that it
    // did not.
    drainEvents();
    // A script of the test does run through runIsolated(), although the page's own do not. That is
    // how the text can be read and the link clicked.
    EXPECT_EQ(runIsolated(page, QStringLiteral("document.getElementById('p').textContent")).toString(),
              QStringLiteral("原文"));
    EXPECT_EQ(page->url().scheme(), QStringLiteral("data"));

    QSignalSpy clicked(view->webViewContent, &ContentWebView::linkClicked);
    runIsolated(page, QStringLiteral("document.getElementById('a').click()"));
    // The click may be reported while the script is still running; waiting for a further signal
    // would then time out, so the count is looked at first.
    ASSERT_TRUE(clicked.count() > 0 || clicked.wait(test::kWaitCapMs));
    EXPECT_EQ(clicked.first().first().toUrl(),
              QUrl(QStringLiteral("https://kerav.example/app/#/articles/show/5")));
    drainEvents();
    // The link went through the app's routing: the share it names opened.
    auto *opened = qobject_cast<ShareDetailViewController *>(navigation->topViewController());
    // The host is a ShareDetailViewController too, so this cast also succeeds when nothing was
    // opened. Only the comparison with host shows that a new screen is on top.
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, host);
    EXPECT_EQ(opened->model()->original()->streamId, QStringLiteral("5"));
    // The click opened a screen and did not navigate the page, whose address and text are as they
    // were.
    EXPECT_EQ(page->url().scheme(), QStringLiteral("data"));
    EXPECT_EQ(runIsolated(page, QStringLiteral("document.getElementById('p').textContent")).toString(),
              QStringLiteral("原文"));
}

TEST_F(HeaderTest, TelephoneLinksAskFirst)
{
    Dialer dialer;
    ShareDetailHeaderView *view = header(post());
    // 1 stands for yes and 0 for no. They are turned into the button indexes 0 and 1 further down.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        QString asked;
        // openLink() comes back only after the alert is answered, so the answer is prepared
        // beforehand. The timer fires in the event loop that runs meanwhile and waits there for
        // the alert. It fills "asked" by reference, which is read as soon as openLink() returns.
        QTimer::singleShot(0, [&] {
            if (!waitUntil([] { return !AlertView::visibleAlerts().isEmpty(); })) {
                // Records the miss and leaves the lambda, because last() must not be called on an
                // empty list.
                ADD_FAILURE() << "no alert asked";
                return;
            }
            AlertView *alert = AlertView::visibleAlerts().last();
            asked = alert->title();
            // "是" first, then "否".
            alert->dismissWithClickedButtonIndex(answer == 1 ? 0 : 1, false);
        });
        view->openLink(QUrl(QStringLiteral("tel:10086")));
        EXPECT_EQ(asked, QStringLiteral("您确定要呼叫 10086 ？"));
    }
    // One entry for two questions, so only the yes dials. The address handed on keeps its scheme,
    // while the alert shows just the number.
    EXPECT_EQ(dialer.dialled, QList<QUrl>{QUrl(QStringLiteral("tel:10086"))});
    // An empty address does nothing.
    view->openLink(QUrl());
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(HeaderTest, PictureTapsOpenTheViewerAtTheirPicture)
{
    auto blog = post();
    blog->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/a-mid.jpg"),
                           QStringLiteral("http://127.0.0.1:1/b-mid.jpg"),
                           QStringLiteral("http://127.0.0.1:1/c-mid.jpg")};
    ShareDetailHeaderView *view = header(blog);
    struct Case
    {
        const char *address;
        int index;
    };
    // The first address is third in the list and opens index 2. The second is not in the list and
    // falls back to the first picture, index 0.
    for (const Case &c : {Case{"http://127.0.0.1:1/c-mid.jpg", 2}, Case{"http://127.0.0.1:1/other.jpg", 0}}) {
        SCOPED_TRACE(c.address);
        view->previewImage(QString::fromLatin1(c.address));
        drainEvents();
        auto *viewer = qobject_cast<PhotoPagerViewController *>(navigation->topViewController());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->currentIndex(), c.index);
        EXPECT_TRUE(viewer->bShowImageNumBarBtn());
        // The viewer has to go before the next round, which would otherwise find this one on top.
        navigation->popViewController(false);
        drainEvents();
    }
    // The record now lists the large pictures, with "-mid" removed from the name: c-mid.jpg
    // becomes c.jpg. value() gives an empty default for an index out of range, so a missing entry
    // fails the comparison and does not crash.
    EXPECT_EQ(blog->aryMaxPictureUrl.value(2).value(0), QStringLiteral("http://127.0.0.1:1/c.jpg"));

    // A listed address that does not parse leaves the pairs shorter: the
    // index is kept inside them.
    auto broken = post();
    broken->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/a-mid.jpg"), QStringLiteral("http://[bad"),
                             QStringLiteral("http://127.0.0.1:1/c-mid.jpg")};
    view->refreshView(broken);
    view->previewImage(QStringLiteral("http://127.0.0.1:1/c-mid.jpg"));
    drainEvents();
    auto *viewer = qobject_cast<PhotoPagerViewController *>(navigation->topViewController());
    ASSERT_NE(viewer, nullptr);
    // c-mid.jpg is at index 2 of the addresses, but the broken one before it yields no pair. Two
    // pairs remain, with indexes 0 and 1, so 2 is brought down to 1.
    EXPECT_EQ(viewer->currentIndex(), 1);
    navigation->popViewController(false);
    drainEvents();
}

// A press on the body that stays is a tap, which asks the page for the
// picture under it; one that moves is the table's drag and asks nothing,
// the engine let go where its release clicks nothing.
TEST_F(HeaderTest, ADragOverTheBodyScrollsTheTableAndTapsNothing)
{
    engines.install();
    // Becomes the measured height of the body, which gives the finger an area to press on.
    engines.otherAnswer = 400;
    auto blog = post();
    blog->strContent = serverHtml(QStringLiteral("<p>正文</p>"));
    ShareDetailHeaderView *view = header(blog);
    // The engine is made only after the header has been painted, so there is none yet when
    // header() returns.
    WAIT_FOR(engines.lastEngine() != nullptr);
    QSignalSpy loaded(view, &ShareDetailHeaderView::bodyLoaded);
    engines.lastEngine()->hooks.loadFinished(true);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());

    test::FakeWebViews::Page *page = engines.lastEngine()->showPage();
    drainEvents();
    // Each tap asks the page with a script that uses elementFromPoint, so the number of such
    // entries in the log is the number of taps.
    const auto asked = [this] { return engines.log.filter(QStringLiteral("elementFromPoint")).size(); };

    // With no moves this is a press and a release in one place. The engine gets that release too,
    // as the check after it shows.
    test::dragFinger(page, {});
    WAIT_FOR(asked() == 1);
    ASSERT_EQ(page->releases.size(), 1);

    auto *table = host->findChild<TableView *>(QStringLiteral("detailTable"));
    QSignalSpy dragged(table, &TableView::willBeginDragging);
    // Four moves make up one gesture, so the table has to report the start of the drag once and
    // not for each move.
    test::dragFinger(page, {{0, -3}, {0, -10}, {0, -20}, {0, -20}});
    EXPECT_EQ(dragged.count(), 1) << "the table took the drag";
    // A question for the picture sent late would reach the log here, before the count is compared.
    drainEvents();
    EXPECT_EQ(asked(), 1) << "a drag asks for no picture";
    // The engine saw the press, so it must also see a release, or it would go on as if the button
    // were held down.
    ASSERT_EQ(page->releases.size(), 2) << "the engine is let go once";
    EXPECT_FALSE(page->rect().contains(page->releases.last())) << "outside the page, where it clicks nothing";
}

TEST_F(HeaderTest, Collecting)
{
    server->on("POST", rest("mobile/store/create"), Reply::json(QJsonObject{}));
    // The path ends in 1 and 88, the same pair the create request sends as refType and refId. The
    // two replies serve the two deletions in turn, a success and then a failure.
    server->on("GET", rest("mobile/store/delete/1/88"),
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "失败"}}, 500)});
    auto blog = post();
    blog->nCollectCount = 0;
    ShareDetailHeaderView *view = header(blog);
    EXPECT_EQ(view->lblStoreNum->text(), QStringLiteral("0"));

    view->buttonAction(view->btnStore);
    // The record changes when the answer is in, not on the tap, so the flag is waited for. Count
    // and label have to be right by then.
    WAIT_FOR(blog->bCollection);
    EXPECT_EQ(blog->nCollectCount, 1);
    EXPECT_EQ(view->lblStoreNum->text(), QStringLiteral("1"));
    const auto created = server->requestsTo(rest("mobile/store/create"));
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().json["refId"].toString(), QStringLiteral("88"));
    EXPECT_EQ(created.first().json["refType"].toString(), QStringLiteral("1"));

    // Uncollecting a count the server already had at 0 stays at 0.
    blog->nCollectCount = 0;
    // The same button now deletes, because bCollection is true: the flag decides which of the two
    // requests a tap sends.
    view->buttonAction(view->btnStore);
    WAIT_FOR(!blog->bCollection);
    EXPECT_EQ(blog->nCollectCount, 0);

    // A failure changes nothing and says why.
    blog->bCollection = true;
    blog->nCollectCount = 12345;
    view->refreshView(blog);
    // From ten thousand on the label counts in 万 with one decimal: 12345 / 10000 = 1.2345 is shown
    // as 1.2万. The record keeps the exact number, so the check after the failure would notice a
    // change of 1 that the label hides.
    EXPECT_EQ(view->lblStoreNum->text(), QStringLiteral("1.2万"));
    view->buttonAction(view->btnStore);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(blog->bCollection);
    EXPECT_EQ(blog->nCollectCount, 12345);
}

// A quick second tap on the collect button, made through the window as a
// mouse makes it, lands on the waiting overlay: one request, the count up 1.
TEST_F(HeaderTest, ASecondTapWhileCollectingSendsNothing)
{
    // The answer is held back until releaseWhenWaiting(), which keeps the first request under way
    // while the second click is made.
    server->on("POST", rest("mobile/store/create"), Reply::json(QJsonObject{}).untilReleased());
    auto blog = post();
    blog->nCollectCount = 3;
    ShareDetailHeaderView *view = header(blog);
    QWidget *window = view->window();
    // The clicks go to the native window, so they reach whatever lies on top at that point. Sent
    // to the button itself, the second would get past the overlay. A widget without a native
    // window has a null handle, hence the check.
    ASSERT_NE(window->windowHandle(), nullptr);
    const QPoint at = view->btnStore->mapTo(window, view->btnStore->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    WAIT_FOR(server->countOf(rest("mobile/store/create")) == 1);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(blog->bCollection);
    // The flag changes with the first answer, when a second request could still be under way, so
    // all traffic has to end before the requests are counted.
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(rest("mobile/store/create")), 1);
    EXPECT_EQ(blog->nCollectCount, 4);
}

TEST_F(HeaderTest, AtNightTheBodyAndTheCommentsAreReadable)
{
    // The skin holds for the whole program, so it is put back to 0 at the end. It is chosen before
    // the header exists, so the body is built for the night skin from the start.
    SkinManage::setCurrentSkin(1);
    auto blog = post();
    // Three kinds of content: text without a colour of its own, a block coloured by the server's
    // class, and a link. The style sheet also has a night variant of the class.
    blog->strContent = serverHtml(QStringLiteral(
        "<p id=\"plain\">无样式</p><div id=\"styled\" class=\"article-content\">有样式</div>"
        "<a id=\"link\" href=\"tel:02112345678\">021-12345678</a>"
        "<style>.article-content{color:#333333}.article-content-night{color:#c8c8c8}</style>"));
    ShareDetailHeaderView *view = header(blog);
    ASSERT_TRUE(bodyLoaded(view));
    ContentWebView *page = view->webViewContent;
    const QColor text = SkinManage::colorNamed(QStringLiteral("Share_Title_Color"));
    // getComputedStyle() gives colours as decimal rgb values, so the skin's colour is written in
    // that form to be compared.
    EXPECT_EQ(runIsolated(page, QStringLiteral("getComputedStyle(document.getElementById('plain')).color"))
                  .toString(),
              QStringLiteral("rgb(%1, %2, %3)").arg(text.red()).arg(text.green()).arg(text.blue()));
    // #c8c8c8 is 12 × 16 + 8 = 200 in each channel, so the block is drawn by the night rule. The
    // day rule, #333333, would give 51.
    EXPECT_EQ(runIsolated(page, QStringLiteral("getComputedStyle(document.getElementById('styled')).color"))
                  .toString(),
              QStringLiteral("rgb(200, 200, 200)"));
    // Links leave the browser's dark blue for the skin's highlight.
    const QColor link = SkinManage::colorNamed(QStringLiteral("Tab_Item_Color_H"));
    EXPECT_EQ(runIsolated(page, QStringLiteral("getComputedStyle(document.getElementById('link')).color"))
                  .toString(),
              QStringLiteral("rgb(%1, %2, %3)").arg(link.red()).arg(link.green()).arg(link.blue()));
    // The record keeps what the server sent.
    EXPECT_TRUE(blog->strContent.text().contains(QLatin1String("class=\"article-content\"")));

    // The comments are not part of the page. Their cell takes its colour from the skin through the
    // palette, so it is checked separately.
    CommentListCell cell;
    auto comment = std::make_shared<CommentVo>();
    comment->strContent = QStringLiteral("评论");
    cell.setEntity(comment);
    EXPECT_EQ(cell.lblContent->palette().color(QPalette::WindowText),
              SkinManage::colorNamed(QStringLiteral("Share_Content_Color")));
    SkinManage::setCurrentSkin(0);
}

// The users are numbered from 100, so three participants get 100, 101 and 102. The projects are
// shared and not copied, which lets a test compare the pointer it passed in with the one that
// comes back.
std::shared_ptr<BlogVo> activity(int participants, const QList<std::shared_ptr<ActivityProjectVo>> &projects)
{
    auto blog = post(QStringLiteral("activity"));
    for (int i = 0; i < participants; ++i) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = QString::number(100 + i);
        blog->aryActivityUser.append(user);
    }
    blog->aryActivityProject = projects;
    return blog;
}

// As the tests below use them, status 1 is shown as 报名已结束 and status 3 has no such text; a self
// value of 1 puts the user's own mark on the card.
std::shared_ptr<ActivityProjectVo> project(const QString &name, qint64 signups, qint64 status, qint64 self)
{
    auto vo = std::make_shared<ActivityProjectVo>();
    vo->strProjectName = name;
    vo->nSignupCount = signups;
    vo->nStatus = status;
    vo->nSelfSignup = self;
    return vo;
}

// Finds the cards by tag, the base plus the project's index, so they come in project order
// whatever the order of the child widgets. The first missing tag ends the search, so the tags must
// have no gaps. Without projects the list is empty.
QList<QWidget *> cards(ShareDetailHeaderView *view)
{
    QList<QWidget *> out;
    for (int i = 0;; ++i) {
        QWidget *card =
            Views::viewWithTag(view->viewActivityContainer, ShareDetailHeaderView::kProjectTagBase + i);
        if (!card)
            return out;
        out.append(card);
    }
}

TEST_F(HeaderTest, ActivityBlockHeightsAndAvatars)
{
    struct Case
    {
        const char *name;
        double width;
        int participants;
        int projects;
        int avatars;
    };
    // The width limits the avatars: of twenty people 6 fit on 320 and 8 on 375, while three people
    // all fit on 414.
    const Case cases[] = {
        {"nobody and no project", 320, 0, 0, 0},
        {"twenty people on 320", 320, 20, 1, 6},
        {"twenty people on 375", 375, 20, 2, 8},
        {"three people", 414, 3, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The layout reads the screen size from global values, so they are set before the header
        // is made.
        initGlobalValue(QStringLiteral("9.0"), QSizeF(c.width, 736));
        QList<std::shared_ptr<ActivityProjectVo>> projects;
        for (int i = 0; i < c.projects; ++i)
            projects.append(project(QStringLiteral("场次"), 1, 3, 0));
        ShareDetailHeaderView *view = header(activity(c.participants, projects));
        ASSERT_TRUE(view->viewActivityContainer);
        const QList<QWidget *> shown = cards(view);
        ASSERT_EQ(shown.size(), c.projects);
        // The projects panel: its heading, then the cards 7.5 apart.
        double projectsH = 67;
        // 67 is the panel without a card. With cards it ends 17.5 below the last one, a gap of 7.5
        // and a margin of 10.
        if (!shown.isEmpty())
            projectsH = Views::frame(shown.last()).bottom() + 7.5 + 10;
        // Without participants their panel is left out altogether and takes no height.
        const double participantsH = c.participants > 0 ? 104 : 0;
        EXPECT_DOUBLE_EQ(Views::frame(view->viewActivityContainer).height(), participantsH + projectsH);
        // With nobody and no project this is 10 + 0 + 67 + 20 = 97.
        EXPECT_DOUBLE_EQ(view->footHeight(), 10 + participantsH + projectsH + 20);
        EXPECT_EQ(
            view->viewActivityContainer->findChildren<ImageView *>(QStringLiteral("attendedAvatar")).size(),
            c.avatars);
        for (int i = 1; i < shown.size(); ++i)
            EXPECT_DOUBLE_EQ(Views::frame(shown[i]).top(), Views::frame(shown[i - 1]).bottom() + 7.5);
        delete navigation;
        drainEvents();
    }

    // Not an activity: no block.
    ShareDetailHeaderView *view = header(post());
    EXPECT_FALSE(view->viewActivityContainer);
}

// The banner shows the activity's picture; an activity without one opens
// on its title, with no placeholder standing in for a picture to come.
TEST_F(HeaderTest, AnActivityWithoutAPictureHasNoBanner)
{
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture);
        auto blog = activity(0, {});
        blog->strPictureUrl = picture ? server->baseUrl("img/poster.png") : QString();
        ShareDetailHeaderView *view = header(blog);
        // isVisibleTo() tells whether the image would show if the header did, so the result does
        // not depend on the window being on screen.
        for (QWidget *banner :
             {static_cast<QWidget *>(view->imgViewActivityBK), static_cast<QWidget *>(view->imgViewPoster)})
            EXPECT_EQ(banner->isVisibleTo(view), picture);
        const QRectF title = Views::frame(view->lblActivityTitle);
        EXPECT_TRUE(view->lblActivityTitle->isVisibleTo(view));
        // Without the banner the title moves up from 270 to 12. The head ends at the title's
        // bottom edge either way, so it shrinks by the same amount.
        EXPECT_DOUBLE_EQ(title.top(), picture ? 270 : 12);
        EXPECT_DOUBLE_EQ(view->headHeight(), title.bottom());
        delete navigation;
        drainEvents();
    }
}

TEST_F(HeaderTest, ActivityCardsShowCountStateAndOwnSignup)
{
    const QString longName =
        QStringLiteral("周六上午十点在体育中心二号馆举行的部门混合双打羽毛球比赛第一轮小组赛");
    ShareDetailHeaderView *view =
        header(activity(0, {project(QStringLiteral("上午场"), 12, 1, 0), project(longName, 3, 3, 1)}));
    const QList<QWidget *> shown = cards(view);
    ASSERT_EQ(shown.size(), 2);
    auto *line = shown[0]->findChild<Label *>(QStringLiteral("signupLine"));
    ASSERT_TRUE(line);
    // The line is rich text that carries the colour of the state. The tags are stripped so that
    // the wording can be checked apart from the colour.
    auto plain = [](const Label *label) {
        return label->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    };
    EXPECT_EQ(plain(line), QStringLiteral("已有 12 人报名　报名已结束"));
    // The state is in its own colour: the accent that reads as text.
    const QString state = QStringLiteral("报名已结束");
    // Looks for the colour directly in front of the state, so the same colour elsewhere in the
    // line would not do. HexArgb writes the alpha first, as in #ffrrggbb, and the label has to use
    // the same form.
    EXPECT_TRUE(line->text().contains(QStringLiteral("%1\">%2").arg(
        SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")).name(QColor::HexArgb), state)));
    auto *open = shown[1]->findChild<Label *>(QStringLiteral("signupLine"));
    // With status 3 the state is a single space, so the line still ends in the wide space and a
    // blank.
    EXPECT_EQ(plain(open), QStringLiteral("已有 3 人报名　 "));
    // Only the project the user joined carries the mark.
    EXPECT_FALSE(shown[0]->findChild<QWidget *>(QStringLiteral("enrolledMark")));
    EXPECT_TRUE(shown[1]->findChild<QWidget *>(QStringLiteral("enrolledMark")));
    // A short name keeps 20 points, a long one wraps and grows its card.
    EXPECT_GE(Views::frame(shown[0]).height(), 12 + 20 + 5 + 15 + 12);
    // The parts add up to 64, and fewer than 5 more are allowed for the font, too little for a
    // second line of the name.
    EXPECT_LT(Views::frame(shown[0]).height(), 12 + 20 + 5 + 15 + 12 + 5);
    EXPECT_GT(Views::frame(shown[1]).height(), Views::frame(shown[0]).height() + 10);
}

TEST_F(HeaderTest, ActivityBlockOpensTheSignupListAndAProjectsForm)
{
    // The registered lambda is kept beyond this call, so the map is shared and captured by value;
    // the lambda then owns its part of it.
    auto opened = std::make_shared<QVariantMap>();
    // Registers a placeholder in place of the signup form. It notes the parameters it was opened
    // with, so the route can be checked without the form itself.
    ScreenRegistry::add(QStringLiteral("ActivityModule"), QStringLiteral("ActivityProjectViewController"),
                        [opened](const QVariantMap &parameters) -> ViewController * {
                            *opened = parameters;
                            return new PlaceholderViewController(QStringLiteral("活动报名"));
                        });
    auto second = project(QStringLiteral("下午场"), 0, 3, 0);
    // The participants are needed for the panel that holds the "more" button.
    auto blog = activity(20, {project(QStringLiteral("上午场"), 1, 3, 0), second});
    ShareDetailHeaderView *view = header(blog);

    auto *more = view->viewActivityContainer->findChild<Button *>(QStringLiteral("moreAttendedButton"));
    ASSERT_TRUE(more);
    more->click();
    drainEvents();
    auto *list = qobject_cast<CommonUserListViewController *>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    // Compares the pointers, so the list has to work on the same record and not on a copy.
    EXPECT_EQ(list->blogVo(), blog);
    EXPECT_EQ(list->userListType(), UserListTypeSignup);
    navigation->popViewController(false);
    drainEvents();

    static_cast<Button *>(cards(view).at(1))->click();
    drainEvents();
    EXPECT_TRUE(qobject_cast<PlaceholderViewController *>(navigation->topViewController()));
    // value() gives a null pointer for a missing key or another type, so equality shows that the
    // key was set and that it names the second card's project.
    EXPECT_EQ(opened->value(RouteKey::m_activityProjectVo).value<std::shared_ptr<ActivityProjectVo>>(),
              second);
    EXPECT_EQ(opened->value(RouteKey::m_blogVo).value<std::shared_ptr<BlogVo>>(), blog);
    // A tag outside the list opens nothing.
    navigation->popViewController(false);
    drainEvents();
    QWidget stray;
    // Base + 5 would be the sixth project of an activity that has two, so the index has to be
    // checked against the list.
    Views::setTag(&stray, ShareDetailHeaderView::kProjectTagBase + 5);
    view->tapActivityProject(&stray);
    drainEvents();
    // Only the host is left on the stack, so the stray tap pushed nothing.
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // The registry outlives the test, so the route gets a plain placeholder again, one that no
    // longer writes to this test's map.
    ScreenRegistry::add(QStringLiteral("ActivityModule"), QStringLiteral("ActivityProjectViewController"),
                        [] { return new PlaceholderViewController(QStringLiteral("活动报名")); });
}
