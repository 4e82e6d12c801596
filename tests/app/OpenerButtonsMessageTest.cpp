// The openers of messages, publishing, suggestions, the shared routes and users, double clicked through the
// window (OpenerButtons.h).
#include "OpenerButtons.h"

#include "core/Common.h"
#include "core/model/MessageVo.h"
#include "core/model/SuggestionRoleVo.h"
#include "core/model/UserVo.h"
#include "message/MessageJson.h"
#include "message/compose/PublishMessageViewController.h"
#include "message/compose/PublishVoteViewController.h"
#include "message/detail/MessageBodyHeight.h"
#include "message/detail/MessageCurrentView.h"
#include "message/detail/MessageDetailViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Views.h"
#include "publish/PublishModule.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/vote/VoteOptionViewController.h"
#include "share/ShareModule.h"
#include "share/feed/ShareListViewController.h"
#include "share/rows/ShareListCell.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/detail/SuggestionFormView.h"
#include "support/FakeWebView.h"
#include "support/SuggestionReview.h"
#include "ui/faces/ToolView.h"
#include "ui/screens/Routes.h"
#include "users/UserModule.h"
#include "users/profile/UserProfileViewController.h"
#include "video/VideoModule.h"

#include <QImage>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

namespace {

// What a click on a page finds: a link to follow, a picture under it.
struct PageUnderClick
{
    // An invalid link means a click follows nothing, and an empty picture means nothing lies under
    // the point. The default value has neither, so a page does nothing on a click until a row sets
    // one of them.
    QUrl link;
    QString picture;
};

// A page's engine as the window meets it: its drawing surface takes the
// clicks, a click follows the page's link when it has one, and the question
// of what lies under a point answers the page's picture. Its pages load at
// once.
class PageEngine : public FakeWebViews::Engine
{
public:
    // The page is kept by reference, not copied, so a row can load a message first and decide
    // afterwards what a click on it finds. The object passed in must therefore outlive every
    // engine made with it.
    PageEngine(QWidget *parent, const Hooks &hooks, FakeWebViews &owner, const PageUnderClick &page)
        : Engine(parent, hooks, owner), m_surface(new Surface(this)), m_page(page)
    {
        // The surface, not the engine, handles the mouse. Naming it as focus proxy is what lets
        // bodyPage get hold of the widget to click without knowing this class.
        setFocusProxy(m_surface);
    }

    // The base takes the content first, then the load is reported from the event loop, so the
    // caller has returned from setContent before loadFinished reaches it. Passing this as the
    // timer's context drops the report if the engine is destroyed in between.
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &base) override
    {
        Engine::setContent(data, mimeType, base);
        QTimer::singleShot(0, this, [this] { hooks.loadFinished(true); });
    }
    // A script that contains elementFromPoint and has a callback is answered at once with the
    // current page's picture, and the base never sees it. Other scripts, and such a script without
    // a callback, go on to the base engine.
    void runJavaScript(const QString &script, bool isolatedWorld,
                       const std::function<void(const QVariant &)> &done) override
    {
        if (script.contains(QLatin1String("elementFromPoint")) && done)
            done(m_page.picture);
        else
            Engine::runJavaScript(script, isolatedWorld, done);
    }

protected:
    // The surface is in no layout, so it has to be stretched by hand. Without this it would keep
    // its initial size and clicks aimed further into the page would miss it.
    void resizeEvent(QResizeEvent *) override { m_surface->setGeometry(rect()); }

private:
    // Being nested gives the surface access to the engine's private m_page. It is also the
    // engine's child widget, so the engine outlives it and the bare back pointer stays valid.
    class Surface : public QWidget
    {
    public:
        explicit Surface(PageEngine *engine) : QWidget(engine), m_engine(engine) {}

    protected:
        // The empty body matters: QWidget's own handler ignores a press, which would hand it to
        // the parent. Accepting it here keeps the mouse on the surface, so the matching release
        // arrives here too. The default double click handler calls this one, so a second press is
        // taken the same way.
        void mousePressEvent(QMouseEvent *) override {}
        void mouseReleaseEvent(QMouseEvent *) override
        {
            // A default QUrl is not valid, so a page that only has a picture reports no link. The
            // check is made on each release, so a double click on a page with a link reports it
            // twice.
            if (m_engine->m_page.link.isValid())
                m_engine->hooks.linkClicked(m_engine->m_page.link);
        }

    private:
        PageEngine *m_engine;
    };

    Surface *m_surface;
    // Refers to the fixture's m_page, read anew at each click and each script.
    const PageUnderClick &m_page;
};

} // namespace

class MessageOpenerButtonsTest : public OpenerButtonsKit
{
public:
    // Each row holds a name, the source file and function that does the opening, the method that
    // puts the screen up and returns the widget to click, and the class of the screen expected to
    // arrive. A site can appear in several rows: the share composer's five rows all go through
    // PublishShareViewController::push.
    static QList<Opener<MessageOpenerButtonsTest>> openers()
    {
        return {
            {"the composer's receivers' +",
             "message/compose/MessageComposeViewController.cpp MessageComposeViewController::addReceiver",
             &MessageOpenerButtonsTest::addReceiver, "kerav::ChooseUserAndGroupViewController"},
            {"a message's attachment",
             "message/detail/MessageDetailViewController.cpp MessageDetailViewController::openAttachment",
             &MessageOpenerButtonsTest::attachment, "kerav::FileBrowserViewController"},
            {"a message body's link",
             "message/detail/MessageDetailViewController.cpp MessageDetailViewController::openLink",
             &MessageOpenerButtonsTest::bodyLink, "kerav::FullScreenWebViewController"},
            {"a message body's picture",
             "message/detail/MessageDetailViewController.cpp MessageDetailViewController::openPicture",
             &MessageOpenerButtonsTest::bodyPicture, "kerav::PhotoPagerViewController"},
            {"the share composer's title",
             "publish/share/PublishShareViewController.cpp PublishShareViewController::push",
             &MessageOpenerButtonsTest::shareTitle, "kerav::EditTitleViewController"},
            {"the share composer's body",
             "publish/share/PublishShareViewController.cpp PublishShareViewController::push",
             &MessageOpenerButtonsTest::shareBody, "kerav::EditShareBodyViewController"},
            {"the share composer's vote",
             "publish/share/PublishShareViewController.cpp PublishShareViewController::push",
             &MessageOpenerButtonsTest::shareVote, "kerav::VoteOptionViewController"},
            {"the share composer's tags",
             "publish/share/PublishShareViewController.cpp PublishShareViewController::push",
             &MessageOpenerButtonsTest::shareTags, "kerav::TagListViewController"},
            {"the share composer's mentions",
             "publish/share/PublishShareViewController.cpp PublishShareViewController::push",
             &MessageOpenerButtonsTest::shareMentions, "kerav::ChooseUserViewController"},
            {"the share body's video",
             "publish/share/EditShareBodyViewController.cpp EditShareBodyViewController::viewDidLoad",
             &MessageOpenerButtonsTest::bodyVideo, "kerav::CheckVideoViewController"},
            {"the first evaluation's reviewer",
             "suggestion/detail/SuggestionDetailViewController.cpp "
             "SuggestionDetailViewController::chooseReviewer",
             &MessageOpenerButtonsTest::reviewerField, "kerav::ChooseReviewerViewController"},
            {"a suggestion's 编辑",
             "suggestion/detail/SuggestionDetailViewController.cpp SuggestionDetailViewController::doEdit",
             &MessageOpenerButtonsTest::suggestionEdit, "kerav::AddSuggestionViewController"},
            {"a share row's video",
             "ui/business/BusinessCommonRouting.cpp BusinessCommon::presentVideoViewController",
             &MessageOpenerButtonsTest::rowVideo, "kerav::DocViewController"},
            {"a share row's link", "ui/business/BusinessCommonRouting.cpp push",
             &MessageOpenerButtonsTest::rowLink, "kerav::FullScreenWebViewController"},
            {"a profile's avatar",
             "users/profile/UserProfileViewController.cpp UserProfileViewController::avatarViewClick",
             &MessageOpenerButtonsTest::avatar, "kerav::PhotoPagerViewController"},
            {"a profile's share",
             "users/profile/UserProfileViewControllerLists.cpp UserProfileViewController::openShare",
             &MessageOpenerButtonsTest::profileShare, "kerav::ShareDetailViewController"},
        };
    }

    // A row whose button is an action of a sheet: `open` shows the screen
    // beneath and gives what raises the sheet.
    struct SheetOpener
    {
        // Goes into the failure trace together with the moment of the slide, so it should tell the
        // rows apart.
        const char *name;
        QString site;
        // Returns null when the screen or the widget could not be made ready, which fails the row
        // before anything is clicked.
        QWidget *(MessageOpenerButtonsTest::*open)();
        // UTF-8 text compared for equality with the sheet's button titles, so it must match the
        // whole title.
        const char *action;
        // Passed to QObject::inherits, so it needs the namespace as well as the class name. A
        // subclass of the named class matches too.
        const char *opens;
    };

    // The 回复 and 转发 rows share one raiser and one expected class; only the action pressed on the
    // sheet differs.
    static QList<SheetOpener> sheetOpeners()
    {
        return {
            {"a message's 回复",
             "message/detail/MessageDetailViewController.cpp MessageDetailViewController::clickReplyForward",
             &MessageOpenerButtonsTest::replyForward, "回复", "kerav::PublishMessageViewController"},
            {"a message's 转发",
             "message/detail/MessageDetailViewController.cpp MessageDetailViewController::clickReplyForward",
             &MessageOpenerButtonsTest::replyForward, "转发", "kerav::PublishMessageViewController"},
            {"a composer picture's 预览",
             "message/compose/PublishMessageViewController.cpp PublishMessageViewController::previewButton",
             &MessageOpenerButtonsTest::composerPicture, "预览", "kerav::PhotoPagerViewController"},
            {"a vote option picture's 预览",
             "message/compose/PublishVoteViewController.cpp PublishVoteViewController::preview",
             &MessageOpenerButtonsTest::voteOptionPicture, "预览", "kerav::PhotoPagerViewController"},
            {"a share vote option picture's 预览",
             "publish/vote/VoteOptionViewController.cpp VoteOptionViewController::addIconButton",
             &MessageOpenerButtonsTest::shareVoteOptionPicture, "预览", "kerav::PhotoPagerViewController"},
            {"the share body's camera's 小视频",
             "publish/share/EditShareBodyViewController.cpp EditShareBodyViewController::toolButtonAction",
             &MessageOpenerButtonsTest::bodyCamera, "小视频", "kerav::VideoCaptureViewController"},
        };
    }

    static QStringList sites()
    {
        // Repeated sites are kept, one entry for each row, with the plain openers ahead of the
        // sheets.
        QStringList all = sitesOf(openers());
        for (const SheetOpener &row : sheetOpeners())
            all << row.site;
        return all;
    }

protected:
    void SetUp() override
    {
        // The kit is set up first. A failed assertion here makes googletest skip the test body, so
        // no row runs without a usable temporary directory. The modules are registered before any
        // row asks Routes for a screen.
        OpenerButtonsKit::SetUp();
        ASSERT_TRUE(m_files.isValid());
        PublishModule::registerScreens();
        ShareModule::registerScreens();
        UserModule::registerScreens();
        VideoModule::registerScreens();
        // Every page is the window's own widget: the link and the picture
        // rows set what a click on it finds.
        ContentWebView::setBackendFactory([this](QWidget *parent, const WebViewBackend::Hooks &hooks) {
            // Every engine shares this fixture's m_engines and m_page, so one assignment to m_page
            // changes what all the open pages answer.
            return new PageEngine(parent, hooks, m_engines, m_page);
        });
        m_engines.otherAnswer = 240;
    }

    // Each sheet row at the three moments of its slide.
    void doubleClickEachSheet(const QList<SheetOpener> &rows)
    {
        countWrites();
        for (const SheetOpener &row : rows)
            for (const auto &[share, when] : kMoments) {
                // The assertions sit in a helper shared by all rows, so this trace is what tells
                // which row and which moment failed.
                SCOPED_TRACE(std::string(row.name) + ", " + when);
                doubleClickSheetOnce(row, share);
                // A fatal assertion in the helper returns only from the helper, so the loop goes
                // on to the next run. The duration is put back here, not in the helper, so that an
                // early return cannot leave the next run opening its first screen with a slow
                // slide.
                ViewController::setTransitionDurationMs(0);
            }
    }

    // The sheet is raised, then its action double clicked as the kit does a
    // button. A sheet that asks and waits holds the raising click until
    // answered, so the action's press comes from the event loop once it
    // shows.
    void doubleClickSheetOnce(const SheetOpener &row, double share)
    {
        start();
        QWidget *raiser = (this->*row.open)();
        ASSERT_NE(raiser, nullptr);
        ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
        // Opening the screen may have left an alert up. It has to go before the raiser is clicked,
        // because the timer below takes the last visible alert for the sheet.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        drainEvents();
        ASSERT_TRUE(waitUntil([&] { return reachable(raiser); }));
        // Slides are slowed only now, when the screen beneath has settled, so the slow one is that
        // of the screen the action opens.
        ViewController::setTransitionDurationMs(kSlideMs);
        // Screens that exist before the click are remembered, so that one of the same class
        // already in place does not count as the one that was opened.
        const QSet<ViewController *> before = screens();
        const QString action = QString::fromUtf8(row.action);
        QPoint at;
        bool pressed = false;
        // A sheet without the action, closed: what it showed.
        std::optional<QString> otherSheet;
        // The timer lives on the stack and its handler refers to the locals around it. Leaving the
        // function, also through a failed assertion, destroys the timer and with it the
        // connection, so the handler cannot run with dead references.
        QTimer press;
        // With an interval of 0 the handler runs on each turn of the event loop, including a loop
        // nested inside the raising click. It returns without effect until a sheet is visible.
        press.setInterval(0);
        QObject::connect(&press, &QTimer::timeout, [&] {
            const QList<AlertView *> sheets = AlertView::visibleAlerts();
            if (sheets.isEmpty())
                return;
            // Stopped before the click: the click may itself run the event loop, and a timer still
            // running would then press a second time.
            press.stop();
            AlertView *sheet = sheets.last();
            for (int i = 0; i < sheet->numberOfButtons(); ++i)
                if (sheet->buttonTitleAtIndex(i) == action) {
                    // The point is stored before the click because the button may be gone
                    // afterwards, while the second click must land on exactly this spot.
                    at = aimAt(sheet->buttonAtIndex(i));
                    pressed = true;
                    clickAt(at);
                    return;
                }
            // The wrong sheet is noted by its title and first button, then cancelled. Cancelling
            // releases a raising click that is waiting for an answer, and the noted text ends the
            // wait below without running into its time limit.
            otherSheet = sheet->title() + sheet->buttonTitleAtIndex(0);
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        });
        // Started before the raiser is clicked, since that click may not return until the sheet
        // has been answered.
        press.start();
        clickAt(aimAt(raiser));
        ViewController *opened = nullptr;
        // The wait ends on either outcome: a new screen of the expected class, or a sheet that
        // lacked the action. The assertion after it tells the two apart.
        ASSERT_TRUE(waitUntil([&] {
            for (ViewController *screen : screens())
                if (!before.contains(screen) && screen->inherits(row.opens))
                    opened = screen;
            return opened != nullptr || otherSheet.has_value();
        })) << "the sheet's "
            << row.action << " opened no " << row.opens;
        ASSERT_TRUE(pressed) << "the sheet shows no " << row.action << ": "
                             << otherSheet.value_or(QString()).toStdString();
        // The second click goes to the point where the action was, which the arriving screen may
        // now cover.
        secondClickDuringSlide(at, before, row.opens, share);
    }

    // A picture file of the test's own.
    QString pictureFile()
    {
        // The counter goes up before use, so the files are p1.png, p2.png and so on, and no call
        // overwrites a picture that an earlier row still shows. A failed save gives an empty path.
        const QString path = m_files.filePath(QStringLiteral("p%1.png").arg(++m_pictures));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture.save(path) ? path : QString();
    }

    // Messages.
    QWidget *addReceiver()
    {
        auto *composer = qobject_cast<PublishMessageViewController *>(Routes::publishMessage(0));
        return composer ? presented(composer)->findChild<QWidget *>(QStringLiteral("btnAddReceiver0"))
                        : nullptr;
    }

    // Message 2 of thread 100 whose body has loaded and has its height.
    MessageDetailViewController *loadedThread(const QJsonObject &message)
    {
        MessageDetailViewController *screen = thread(message);
        // The height is awaited because the body's place on the screen depends on it; a point
        // aimed at earlier could be off. A body that is never measured gives null, which bodyPage
        // passes on.
        if (!screen || !waitUntil([&] { return screen->currentView()->bodyHeight().isMeasured(); }))
            return nullptr;
        drainEvents();
        return screen;
    }

    QWidget *attachment()
    {
        // The message carries a single attachment, so the first Button inside the attachments box
        // is the one that opens it.
        QJsonObject message = messageJson(2);
        message.insert("attaList",
                       QJsonArray{QJsonObject{
                           {"id", 9}, {"resourceName", "方案.pdf"}, {"resourceUri", "f/9"}, {"size", 2048}}});
        MessageDetailViewController *screen = thread(message);
        QWidget *box = screen
                           ? screen->currentView()->findChild<QWidget *>(QStringLiteral("MessageAttachments"))
                           : nullptr;
        return box ? scrolledTo(box->findChild<Button *>()) : nullptr;
    }

    // The body itself: the engine takes the click.
    QWidget *bodyPage(MessageDetailViewController *screen)
    {
        return screen ? scrolledTo(screen->currentView()->webView()->focusProxy()) : nullptr;
    }

    QWidget *bodyLink()
    {
        QWidget *body = bodyPage(loadedThread(messageJson(2)));
        // Set after the page has loaded, which works because the engine reads it at click time.
        // Both fields are given, here and in bodyPicture, so nothing of an earlier row remains: a
        // link left over from this row would be followed when the picture is clicked.
        m_page = {QUrl(QStringLiteral("http://example.com/a")), QString()};
        return body;
    }

    QWidget *bodyPicture()
    {
        QWidget *body = bodyPage(loadedThread(messageJson(2)));
        m_page = {QUrl(), QStringLiteral("http://example.com/p.png")};
        return body;
    }

    QWidget *replyForward()
    {
        MessageDetailViewController *screen = thread(messageJson(2));
        return screen ? named(screen, "MessageReplyForward") : nullptr;
    }

    QWidget *composerPicture()
    {
        auto *composer = qobject_cast<PublishMessageViewController *>(Routes::publishMessage(0));
        if (!composer)
            return nullptr;
        presented(composer);
        // The picture goes into the model first, then the photo button is tapped to bring up the
        // tool view that holds the thumbnails. The thumbnail, not the photo button, is what raises
        // the sheet.
        if (!composer->model()->addPicture(pictureFile()) ||
            !tapped(composer->findChild<QWidget *>(QStringLiteral("btnPhotos"))))
            return nullptr;
        const auto thumbnails = composer->findChild<ToolView *>()->thumbnails();
        return thumbnails.isEmpty() ? nullptr : thumbnails.first();
    }

    QWidget *voteOptionPicture()
    {
        auto *composer = qobject_cast<PublishVoteViewController *>(Routes::publishVote());
        if (!composer)
            return nullptr;
        presented(composer)->model()->setOptionPicture(0, pictureFile());
        drainEvents();
        // The picture was set on option 0, whose view carries the tag base itself.
        return scrolledTo(Views::viewWithTag(composer, PublishVoteViewController::kPictureTagBase));
    }

    // Publishing.
    PublishShareViewController *shareComposer(bool vote)
    {
        auto *composer = qobject_cast<PublishShareViewController *>(Routes::publishShare(vote));
        return composer ? presented(composer) : nullptr;
    }

    QWidget *shareTitle()
    {
        PublishShareViewController *composer = shareComposer(false);
        // The header's title, not a row's.
        auto *body = composer ? composer->findChild<QWidget *>(QStringLiteral("txtViewContent")) : nullptr;
        // The header is reached as the parent of the body's text view. The search stops at its
        // direct children because the rows have labels of the same name deeper down.
        return body ? body->parentWidget()->findChild<QWidget *>(QStringLiteral("lblTitle"),
                                                                 Qt::FindDirectChildrenOnly)
                    : nullptr;
    }

    QWidget *shareBody()
    {
        PublishShareViewController *composer = shareComposer(false);
        auto *body =
            composer ? composer->findChild<QAbstractScrollArea *>(QStringLiteral("txtViewContent")) : nullptr;
        // A scroll area receives its mouse events on the viewport, so that is the widget to aim
        // at.
        return body ? body->viewport() : nullptr;
    }

    // The composer's rows: the vote's first, then the tags and the mentions.
    QWidget *shareRow(bool vote, int section)
    {
        // Section numbers depend on the kind of composer. With a vote, section 0 is the vote;
        // without one, the tags are section 0 and the mentions section 1.
        PublishShareViewController *composer = shareComposer(vote);
        return composer
                   ? rowAt(composer->findChild<TableView *>(QStringLiteral("tableViewPublic")), section, 0)
                   : nullptr;
    }
    QWidget *shareVote() { return shareRow(true, 0); }
    QWidget *shareTags()
    {
        // The answer is registered before the row is clicked, so the tag list finds it when it
        // asks. An empty list will do, as only the arrival of the screen matters.
        server->on("*", rest("mobile/tag/list"), Reply::json(QJsonArray{}));
        return shareRow(false, 0);
    }
    QWidget *shareMentions() { return shareRow(false, 1); }

    QWidget *shareVoteOptionPicture()
    {
        // Each option with a picture.
        auto *editor = push(new VoteOptionViewController);
        // With a picture on every option, whichever button turns out to be visible belongs to an
        // option that has one, and so its sheet offers 预览.
        for (qsizetype option = 0; option < editor->model()->options().size(); ++option)
            if (!editor->model()->setOptionPicture(option, QImage(pictureFile())))
                return nullptr;
        drainEvents();
        const auto buttons = editor->findChildren<QWidget *>(QStringLiteral("btnAddImage"));
        for (QWidget *button : buttons)
            if (button->isVisible())
                return scrolledTo(button);
        return nullptr;
    }

    // The body editor of a share, pushed as the composer pushes it.
    EditShareBodyViewController *bodyEditor()
    {
        // The editor is returned without being pushed, so that a caller can fill its model first,
        // as bodyVideo does.
        return qobject_cast<EditShareBodyViewController *>(Routes::editShareBody(0, QString()));
    }

    QWidget *bodyVideo()
    {
        EditShareBodyViewController *editor = bodyEditor();
        if (!editor)
            return nullptr;
        // Set before the push, so the video is already in the model when the editor's view loads.
        editor->model()->setVideo(m_files.filePath(QStringLiteral("v.mp4")));
        push(editor);
        return editor->findChild<QWidget *>(QStringLiteral("btnVideoPreview"));
    }

    QWidget *bodyCamera()
    {
        EditShareBodyViewController *editor = bodyEditor();
        return editor ? push(editor)->findChild<QWidget *>(QStringLiteral("toolButton0")) : nullptr;
    }

    // Suggestions: suggestion 7 at that status by that applicant, loaded.
    SuggestionDetailViewController *suggestion(int status, int applicant)
    {
        serveSuggestionUnderReview(*server);
        server->on("GET", rest("mobile/suggestion/7"),
                   Reply::json(QJsonObject{{"id", 7},
                                           {"version", 3},
                                           {"createBy", applicant},
                                           {"status", status},
                                           {"departmentId", 11},
                                           {"applySuggestSubject", "感应灯"}}));
        // The screen is given only the id. Status, applicant and department come from the served
        // reply, which is why the callers choose them through the arguments.
        auto start = std::make_shared<SuggestionVo>();
        start->strID = QStringLiteral("7");
        auto *detail = new SuggestionDetailViewController;
        detail->setSuggestion(start, nullptr);
        push(detail);
        // Both the suggestion and its base data have to be in before the form is used. If either
        // stays away, the result is null and the row fails.
        if (!waitUntil([&] { return detail->model()->isLoaded() && detail->model()->baseData(); }))
            return nullptr;
        drainEvents();
        return detail;
    }

    QWidget *reviewerField()
    {
        // The role, the user and the served suggestion all name department 11. They are set on the
        // current user before the screen is made, so it loads with the role in place.
        auto role = std::make_shared<SuggestionRoleVo>();
        role->strRoleCode = QStringLiteral("DB");
        role->strDepartmentID = QStringLiteral("11");
        const auto me = Common::getCurrentUserVo();
        me->arySuggestionRole = {role};
        me->strDepartmentId = QStringLiteral("11");
        SuggestionDetailViewController *detail = suggestion(1, 1001);
        SuggestionFormView *form = detail ? detail->formView() : nullptr;
        return form ? scrolledTo(form->viewWithTag(SuggestionDetailModel::kReviewerTag)) : nullptr;
    }

    QWidget *suggestionEdit()
    {
        // The applicant is the current user, so the suggestion opened is one's own, here at status
        // 3.
        SuggestionDetailViewController *detail = suggestion(3, Common::getCurrentUserVo()->strUserID.toInt());
        return detail ? detail->findChild<QWidget *>(QStringLiteral("SuggestionEditButton")) : nullptr;
    }

    // The shared routes: the feed's one row, with a video and a link.
    ShareListCell *feedRow()
    {
        // The top list is empty, so the blog below is the only row and firstRow can mean nothing
        // else. It has both a video and a link, which lets rowVideo and rowLink share it.
        server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{}));
        const QJsonObject blog{{"id", 1},
                               {"type", "blog"},
                               {"createBy", "7"},
                               {"content", "周末去爬山"},
                               {"thirdLink", "http://example.com/trip"},
                               {"videoList", QJsonArray{QJsonObject{{"resourceUri", "v/1.mp4"}}}}};
        server->on("POST", rest("mobile/3.0/home/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{blog}}, {"lastPage", true}}));
        auto *list = new ShareListViewController;
        list->setShareListType(ShareListViewController::ShareListTypeAll);
        return dynamic_cast<ShareListCell *>(firstRow(push(list)));
    }

    QWidget *rowVideo()
    {
        ShareListCell *row = feedRow();
        if (!row)
            return nullptr;
        // A picture lets clicks through to its row, which reads where they
        // land. Here it takes them first, so that the window's aim finds it,
        // and passes them on as a widget that handles no click does.
        row->imgViewSharePic->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return row->imgViewSharePic;
    }

    QWidget *rowLink()
    {
        ShareListCell *row = feedRow();
        return row ? row->viewLinkCotainer : nullptr;
    }

    // Users.
    QWidget *avatar()
    {
        UserProfileViewController *profile = otherProfile();
        auto *picture = profile ? profile->findChild<QWidget *>(QStringLiteral("profileAvatar")) : nullptr;
        // The named widget is the picture; the Button inside it is what gets clicked. A missing
        // profile, picture or button each gives null.
        return picture ? picture->findChild<Button *>() : nullptr;
    }

    // Another user's profile with one share in its list.
    QWidget *profileShare()
    {
        // The user's id, the share's createBy and the id in the address asked for are all 2002.
        // Both replies are registered before the push, because the profile loads from them.
        const QJsonObject user{{"id", 2002}, {"userName", "李四"}};
        server->on("GET", rest("mobile/webUser/userDetail/2002"),
                   Reply::json(QJsonObject{{"userInfo", user}}));
        const QJsonObject blog{
            {"id", 1}, {"streamId", "88"}, {"type", "blog"}, {"createBy", "2002"}, {"content", "周末去爬山"}};
        server->on("POST", rest("mobile/blog/blogs"),
                   Reply::json(QJsonObject{{"content", QJsonArray{blog}}, {"lastPage", true}}));
        auto *profile = new UserProfileViewController;
        profile->setUserID(QStringLiteral("2002"));
        return firstRow(push(profile));
    }

private:
    // The directory and the pictures in it are deleted when the fixture is destroyed, at the end
    // of each test.
    QTemporaryDir m_files;
    int m_pictures = 0;
    FakeWebViews m_engines;
    // Written by the body rows and read by every engine through its reference.
    PageUnderClick m_page;
};

// Unlike the fixture's helpers above, this is a free function outside the unnamed namespace, so
// another source file can collect the sites, those of the sheets included.
QStringList messageOpenerRowSites()
{
    return MessageOpenerButtonsTest::sites();
}

} // namespace kerav::test

// All rows run in one test on one fixture, so whatever a row changes in the fixture's members is
// still there for the next.
TEST_F(MessageOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}

TEST_F(MessageOpenerButtonsTest, ASecondClickOnASheetsActionActsOnNothingInTheArrivingScreen)
{
    doubleClickEachSheet(sheetOpeners());
}

// One's own cover offers a new one on a click through the window: the
// picture passes the click to the button it holds, as the avatar does
// (its row above).
TEST_F(MessageOpenerButtonsTest, OnesOwnCoverTakesAClickThroughTheWindow)
{
    start();
    const QString me = Common::getCurrentUserVo()->strUserID;
    // The id is sent as a number, as in the other served profiles, though the user object holds it
    // as text.
    server->on(
        "GET", rest("mobile/webUser/userDetail/" + me),
        Reply::json(QJsonObject{{"userInfo", QJsonObject{{"id", me.toLongLong()}, {"userName", "张三"}}}}));
    server->on("POST", rest("mobile/blog/blogs"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    auto *profile = new UserProfileViewController;
    profile->setUserID(me);
    push(profile);
    // Loaded, and its waiting overlay gone.
    ASSERT_TRUE(waitUntil([&] {
        // The overlay is checked apart from the requests: while still visible it would lie over
        // the cover and take the click.
        const auto overlays = profile->findChildren<ProgressHUD *>();
        return profile->userVo() && nothingInFlight() &&
               std::none_of(overlays.cbegin(), overlays.cend(),
                            [](QWidget *hud) { return hud->isVisible(); });
    }));
    // The click is aimed at the cover picture, not at the button inside it, so the test fails if
    // the picture keeps the click to itself.
    clickAt(aimAt(profile->findChild<QWidget *>(QStringLiteral("profileCover"))));
    drainEvents();
    const QList<AlertView *> sheets = AlertView::visibleAlerts();
    // Exactly one sheet must be up. Stopping here otherwise also keeps first() from being called
    // on an empty list.
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first()->title(), QStringLiteral("更换封面照片"));
}
