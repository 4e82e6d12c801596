// The openers of activity, albums, brand jobs, home and login, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

#include "support/FakeWebView.h"

#include "activity/ActivityModule.h"
#include "activity/card/CardWebViewController.h"
#include "activity/list/ActivityHomeViewController.h"
#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "album/AlbumImageListViewController.h"
#include "brand/BrandModule.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/MyJobListViewController.h"
#include "brand/jobs/VelmoraJobViewController.h"
#include "core/CommonSession.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/AlbumInfoVO.h"
#include "core/model/BlogVo.h"
#include "home/HomeModule.h"
#include "home/HomeViewController.h"
#include "home/PublishView.h"
#include "login/CommitButtonView.h"
#include "login/LoginModule.h"
#include "login/register/RegisterCompanyViewController.h"
#include "login/register/RegisterNameViewController.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/LoginViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PickerView.h"
#include "publish/PublishModule.h"
#include "share/ShareModule.h"
#include "ui/screens/ScreenRegistry.h"
#include "users/UserModule.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <string>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

namespace {

// What the fake engine shows of a page: a press let go on it is the
// engine's click, and a link under it is followed as the engine follows one.
class FakePage : public QWidget
{
public:
    // Lays the page over the engine's widget, so a click aimed at the engine's area lands here and
    // runs through the two mouse handlers below. The engine is both the parent and the holder of
    // the hooks, which is why the page keeps a plain pointer to it: Qt deletes the page along with
    // its parent.
    explicit FakePage(FakeWebViews::Engine *engine) : QWidget(engine), m_engine(engine)
    {
        // With zero margins there is no strip at the edge where a press would reach the engine's
        // own widget instead of the page.
        auto *fill = new QVBoxLayout(engine);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(this);
        // Focus asked of the engine goes to the page, so code that focuses the web view ends on
        // the widget that takes the clicks.
        engine->setFocusProxy(this);
    }
    // Empty stands for a spot with no link under it: the release is still accepted, but no link is
    // reported. earlierLink fills it once the page is up.
    QUrl link;

protected:
    // QWidget's own handler ignores a press, which would pass it up to the parent and send the
    // release there too. Accepting it makes this widget the one that gets the release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // The hook is a callback that may be unset, so it is tested before the call. The link is
        // reported on release, not on press, which makes one click report it once.
        if (!link.isEmpty() && m_engine->hooks.linkClicked)
            m_engine->hooks.linkClicked(link);
    }

private:
    FakeWebViews::Engine *m_engine;
};

} // namespace

// Each opener has its own method here, which feeds the fake server, builds the screens beneath the
// button and gives back the widget to click, or nullptr if that state did not come about. Answers
// the screens need are set up before the step that asks for them. Questions run through
// answerTwiceOnce instead, because their buttons sit on alerts that may come up while a call is
// still being handled.
class ActivityOpenerButtonsTest : public OpenerButtonsKit
{
public:
    // A row reads: a name for the failure text, the source file and function that opens the
    // screen, the method that brings the button up, and the class name of the screen expected to
    // arrive. The class name is text, so renaming a screen means changing it here by hand as well.
    static QList<Opener<ActivityOpenerButtonsTest>> openers()
    {
        using T = ActivityOpenerButtonsTest;
        return {
            {"the card's 编辑", "activity/card/CardWebViewController.cpp CardWebViewController::righBarClick",
             &T::cardEdit, "kerav::EditCardViewController"},
            {"the activities' 更多",
             "activity/list/ActivityHomeViewController.cpp ActivityHomeViewController::getMoreActivity",
             &T::activitiesMore, "kerav::ActivityListViewController"},
            {"the activities' row", "activity/list/ActivityOpen.cpp detail", &T::activityRow,
             "kerav::ShareDetailViewController"},
            {"the earlier detail's 转发",
             "activity/signup/ActivityDetailOldViewController.cpp ActivityDetailOldViewController::doForward",
             &T::earlierForward, "kerav::PublishMessageViewController"},
            {"the earlier detail's attachment",
             "activity/signup/ActivityDetailOldViewController.cpp "
             "ActivityDetailOldViewController::layoutAttachments",
             &T::earlierAttachment, "kerav::FileBrowserViewController"},
            {"the earlier detail's project",
             "activity/signup/ActivityDetailOldViewController.cpp "
             "ActivityDetailOldViewController::layoutProjects",
             &T::earlierProject, "kerav::ActivityProjectViewController"},
            {"the earlier detail's link",
             "activity/signup/ActivityDetailOldViewController.cpp ActivityDetailOldViewController::openLink",
             &T::earlierLink, "kerav::FullScreenWebViewController"},
            {"the earlier detail's picture",
             "activity/signup/ActivityDetailOldViewController.cpp "
             "ActivityDetailOldViewController::previewImage",
             &T::earlierPicture, "kerav::PhotoPagerViewController"},
            {"the earlier project's picture",
             "activity/signup/ActivityProjectOldViewController.cpp "
             "ActivityProjectOldViewController::eventFilter",
             &T::earlierProjectPicture, "kerav::PhotoPagerViewController"},
            {"an album's picture",
             "album/AlbumImageListViewController.cpp AlbumImageListViewController::didSelectItem",
             &T::albumPicture, "kerav::PhotoPagerViewController"},
            {"an unbound job", "brand/jobs/MyJobListViewController.cpp MyJobListViewController",
             &T::unboundJob, "kerav::VerifyJobViewController"},
            {"the jobs' 添加工作", "brand/jobs/MyJobListViewController.cpp MyJobListViewController::push",
             &T::addJob, "kerav::MyJobListViewController"},
            {"the brand job's certificate row",
             "brand/jobs/VelmoraJobViewController.cpp VelmoraJobViewController::didSelectRow",
             &T::brandJobRow, "kerav::CertificateUploadViewController"},
            {"the publish panel's entry", "home/HomeViewController.cpp HomeViewController::initTabBar",
             &T::publishEntry, "kerav::PublishShareViewController"},
            {"the first start's 注册",
             "login/signin/FirstStartViewController.cpp FirstStartViewController::buttonAction",
             &T::firstStartRegister, "kerav::RegisterNameViewController"},
            {"the name step's 下一步",
             "login/register/RegisterNameViewController.cpp RegisterNameViewController::commitButtonAction",
             &T::nameNext, "kerav::RegisterCompanyViewController"},
            {"the company step's 下一步",
             "login/register/RegisterCompanyViewController.cpp "
             "RegisterCompanyViewController::commitButtonAction",
             &T::companyNext, "kerav::RegisterPhoneViewController"},
            {"the login's 忘记密码？",
             "login/signin/LoginViewController.cpp LoginViewController::commitButtonAction",
             &T::forgotPassword, "kerav::RegisterPhoneViewController"},
        };
    }

    // A row whose button is a question's: the question is asked, and its
    // button of that title opens the screen.
    struct Question
    {
        // Goes into the trace of a failure, together with the moment of the second click.
        const char *name;
        // Same form as the openers' site, a file and a function, so that both kinds can be joined
        // into one list by activityOpenerRowSites.
        QString site;
        // Brings the question.
        void (ActivityOpenerButtonsTest::*ask)();
        // Compared whole with the alert's title and with its text. A changed word or punctuation
        // mark in the app means the question is not found and the row fails as never asked.
        const char *message;
        // The button's title in full. The alert's other buttons are passed over by answerButton,
        // so their order does not matter.
        const char *answer;
        const char *opens;
        // Asked while the answer that brings it is handled: that call is
        // still counted in flight.
        bool whileAnswering = false;
    };

    // The two rows differ in timing. The home's question comes up some time after its method has
    // returned; the binding's comes up while the press on 完成 is still being handled, hence the
    // true at its end.
    static QList<Question> questions()
    {
        using T = ActivityOpenerButtonsTest;
        return {
            {"the home's 更改", "home/HomeViewController.cpp HomeViewController::clickedButtonAtIndex",
             &T::incompleteProfile, "请完善您的个人资料：姓名，公司", "更改",
             "kerav::UserSettingViewController"},
            {"the binding's 查看",
             "brand/jobs/VerifyJobViewController.cpp VerifyJobViewController::offerProfile", &T::boundToOther,
             "是否需要查看绑定该工号的用户信息？", "查看", "kerav::UserProfileViewController", true},
        };
    }

    // Questions are not Opener rows, so their sites are gathered here rather than with sitesOf.
    static QStringList questionSites()
    {
        QStringList sites;
        for (const Question &row : questions())
            sites << row.site;
        return sites;
    }

protected:
    void TearDown() override
    {
        // The flag is static state of Common, which incompleteProfile sets to false. Left that
        // way, a later test that shows the home would be asked to complete the profile, with an
        // alert lying over its buttons.
        Common::setInfoCompleteState(true);
        OpenerButtonsKit::TearDown();
    }

    // The address of a file the fake server does not have.
    QString missing(const char *path) const
    {
        // Pointing at the fake server keeps the request on this machine, where it ends quickly in
        // a failure. The port replaces %1 first and the path then replaces %2: port 4000 and
        // f/9.pdf give that file on local port 4000.
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server->port()).arg(QLatin1String(path));
    }

    QWidget *cardEdit()
    {
        // Installed before the controller is built, so that a web view made in its constructor
        // already gets the fake engine.
        webs.install();
        return rightItem(push(new CardWebViewController));
    }

    // The activities' home, its one latest activity come.
    ActivityHomeViewController *activitiesHome()
    {
        ActivityModule::registerScreens();
        ShareModule::registerScreens();
        // One current activity and no past one: section 0 gets exactly one row, which is the
        // condition waited for below and the row activityRow clicks.
        server->on(
            "GET", rest("mobile/3.0/activity/home"),
            Reply::json(QJsonObject{{"current", QJsonArray{QJsonObject{{"id", 1}, {"titleName", "晚会"}}}},
                                    {"review", QJsonArray{}}}));
        server->on("POST", rest("mobile/3.0/activity/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
        auto *home = push(new ActivityHomeViewController);
        // The row count is the sign that the answer has been shown. On a timeout the callers get
        // nullptr and pass it on instead of looking into an empty table.
        return waitUntil([home] { return home->tableView()->numberOfRows(0) == 1; }) ? home : nullptr;
    }

    QWidget *activitiesMore()
    {
        ActivityHomeViewController *home = activitiesHome();
        if (!home)
            return nullptr;
        // Its header shows with the section's row.
        home->tableView()->scrollToRow({1, 0}, TableView::PositionBottom, false);
        // The scroll is not animated, but views for the newly shown part may be laid out in later
        // events. The button is looked up by name only after those have run.
        drainEvents();
        return named(home, "ActivityMoreButton");
    }

    QWidget *activityRow()
    {
        ActivityHomeViewController *home = activitiesHome();
        return home ? rowAt(home->tableView(), 0, 0) : nullptr;
    }

    // The earlier detail of post 77 as the server gives it, its body
    // measured by the fake engine; the page the engine shows.
    ActivityDetailOldViewController *earlierDetail(QJsonObject post = {})
    {
        // Extra keys of the post come from the caller, as earlierAttachment does with fileList.
        // The four keys inserted below are written afterwards and replace the caller's values of
        // the same name.
        ActivityModule::registerScreens();
        webs.install();
        // The fake engine runs no script, so the height is given as a fixed 120 for exactly this
        // script text. Other scripts get otherAnswer, an invalid QVariant here, which
        // earlierPicture later replaces.
        webs.answers.insert(QStringLiteral("document.body.scrollHeight;"), 120);
        webs.otherAnswer = QVariant();
        post.insert("id", 77);
        post.insert("titleName", "年会");
        post.insert("streamContent", "<p>年会报名</p>");
        post.insert("userNickname", "李雷");
        server->on("GET", rest("mobile/blog/77"), Reply::json(post));
        // The starting post carries its number alone. The title can therefore come from nowhere
        // but the server's answer, which makes it a sound thing to wait for.
        auto start = std::make_shared<BlogVo>();
        start->streamId = QStringLiteral("77");
        auto *screen = new ActivityDetailOldViewController;
        screen->setBlog(start);
        push(screen);
        // Two things must hold before the page can be laid on the engine: the post has been loaded
        // and the screen has made a web view. Without either the method gives nullptr, and the
        // callers give up too.
        if (!waitUntil([screen] { return screen->model()->post()->strTitle == QStringLiteral("年会"); }) ||
            !webs.lastEngine())
            return nullptr;
        page = new FakePage(webs.lastEngine());
        // Nothing is really loaded, so the end of loading is reported by hand. It comes after the
        // page is in place, and the events it queues are run before the screen is handed out.
        webs.lastEngine()->hooks.loadFinished(true);
        drainEvents();
        return screen;
    }

    QWidget *earlierForward()
    {
        ActivityDetailOldViewController *screen = earlierDetail();
        const auto buttons = screen ? screen->findChildren<Button *>() : QList<Button *>();
        // The button has no name to look up, so it is found by its title among the screen's
        // buttons at any depth.
        for (Button *button : buttons)
            if (button->title() == QStringLiteral("转发"))
                return button;
        return nullptr;
    }

    QWidget *earlierAttachment()
    {
        // The address leads to a file the server lacks. The row needs only the record to be shown,
        // and the file browser has to arrive whether or not the file does.
        const QJsonObject file{
            {"id", 9}, {"resourceName", "日程.pdf"}, {"resourceUri", missing("f/9.pdf")}, {"size", 2048}};
        ActivityDetailOldViewController *screen = earlierDetail({{"fileList", QJsonArray{file}}});
        return screen ? scrolledTo(named(screen, "AttachmentRow")) : nullptr;
    }

    QWidget *earlierProject()
    {
        ActivityDetailOldViewController *screen = earlierDetail();
        if (!screen)
            return nullptr;
        // Projects are handed straight to the screen rather than served with the post, so the row
        // exists only after this call. The lookup must stay below it.
        screen->setProjects({openProject(QStringLiteral("203"))});
        return scrolledTo(named(screen, "ProjectRow"));
    }

    QWidget *earlierLink()
    {
        if (!earlierDetail())
            return nullptr;
        // The page itself is the widget to click: its release handler passes this address to the
        // engine's hook, which leads to the screen's openLink.
        page->link = QUrl(missing("agenda.html"));
        return scrolledTo(page);
    }

    QWidget *earlierPicture()
    {
        if (!earlierDetail())
            return nullptr;
        // Changed only now, after the page has loaded, so scripts run during loading got the empty
        // answer. From here on a script asked on a click is told the address of a picture, and the
        // same page that served as a link acts as an image.
        webs.otherAnswer = missing("p/1.jpg");
        return scrolledTo(page);
    }

    QWidget *earlierProjectPicture()
    {
        auto project = openProject(QStringLiteral("204"));
        // Set before setProject, so that the screen is built with a picture to show.
        project->strMaxImageURL = missing("p/2.jpg");
        auto *screen = new ActivityProjectOldViewController;
        screen->setProject(project, std::make_shared<BlogVo>());
        push(screen);
        auto *scroll = screen->findChild<ScrollView *>();
        // Direct children only: an image view nested in some other control of the page is not
        // taken for the project's picture. With none found, or no scroll view, the row has no
        // button.
        const auto pictures =
            scroll ? scroll->contentView()->findChildren<ImageView *>(Qt::FindDirectChildrenOnly)
                   : QList<ImageView *>();
        return pictures.isEmpty() ? nullptr : scrolledTo(pictures.first());
    }

    QWidget *albumPicture()
    {
        // The folder number in the path, the id in the answer and the album's own number below are
        // all 3. The one image gives the grid an item at index 0.
        server->on("GET", rest("mobile/imageFolder/findImageFolderById/3"),
                   Reply::json(QJsonObject{
                       {"imageFolder",
                        QJsonObject{{"id", 3},
                                    {"imageList", QJsonArray{QJsonObject{{"id", 2},
                                                                         {"minUri", missing("s2")},
                                                                         {"maxUri", missing("f2")}}}}}}}));
        auto album = std::make_shared<AlbumInfoVO>();
        album->albumFolderID = QStringLiteral("3");
        album->albumFolderName = QStringLiteral("公司");
        auto *grid = push(new AlbumImageListViewController(album, 1))->collectionViewImageList();
        QWidget *item = nullptr;
        // The item is kept by the wait itself: cellForItem gives null until the list has come and
        // the grid has laid it out, and the first non-null one is returned. A missing grid skips
        // the wait altogether.
        const bool came = grid && waitUntil([&] {
                              item = grid->cellForItem(0);
                              return item != nullptr;
                          });
        return came ? item : nullptr;
    }

    // The own jobs: those given, then 添加工作.
    QWidget *jobRow(const QJsonArray &jobs)
    {
        // One method serves two rows of the table. With a job given, the first row is that job;
        // with an empty array 添加工作 moves up and is the first row itself.
        BrandModule::registerScreens();
        server->on("GET", rest("mobile/3.0/user/work/self"), Reply::json(jobs));
        server->on("GET", rest("mobile/3.0/user/work/list"), Reply::json(QJsonArray{}));
        server->on("GET", rest("mobile/webUser/velmora/account"),
                   Reply::json(QJsonObject{{"result", false}}));
        return firstRow(push(new MyJobListViewController(0)));
    }

    // A job with no binding data, only a number and a description, so a click on it leads to the
    // binding screen.
    QWidget *unboundJob() { return jobRow({QJsonObject{{"id", 12}, {"sysDesc", "协同办公"}}}); }

    QWidget *addJob() { return jobRow({}); }

    // The job is set by hand before the push, with no server answer needed. Row 1 of section 0 is
    // the certificate's.
    QWidget *brandJobRow()
    {
        auto *screen = new VelmoraJobViewController;
        screen->setJob(QStringLiteral("9"), QStringLiteral("VM1"), missing("workbench"));
        push(screen);
        return rowAt(screen->tableViewVelmora(), 0, 1);
    }

    // The home, its tabs' roots as the registry has them.
    HomeViewController *home()
    {
        HomeModule::registerScreens();
        PublishModule::registerScreens();
        return push(new HomeViewController);
    }

    QWidget *publishEntry()
    {
        HomeViewController *screen = home();
        // The tabs' loads fail here, and a failure's alert would lie over
        // the bar: the middle button is pressed once they have ended.
        if (!waitUntil([] { return nothingInFlight(); }))
            return nullptr;
        takeAlerts();
        if (!tapped(screen->middleButton()) || !waitUntil([this] { return settled(); }))
            return nullptr;
        // Both conditions above must hold first: the press on the middle button was delivered, and
        // the panel has come to rest. An entry still moving would be aimed at where it no longer
        // is.
        const auto entries = screen->publishPanel()->entryButtons();
        return entries.isEmpty() ? nullptr : entries.first();
    }

    // Logged out, the first start with its buttons shown.
    FirstStartViewController *firstStart()
    {
        // The session is cleared before the screen is made, so that it starts as it does for a
        // user who is not logged in.
        Common::resetSessionForLogout();
        LoginModule::registerScreens();
        auto *first = push(qobject_cast<FirstStartViewController *>(ScreenRegistry::instantiate(
            QStringLiteral("LoginModule"), QStringLiteral("FirstStartViewController"))));
        // The buttons are not there at once, so the screen is handed out only when it says that it
        // shows them. Otherwise the click could land before there is anything to press.
        return first && waitUntil([first] { return first->isShowingButtons(); }) ? first : nullptr;
    }

    QWidget *firstStartRegister()
    {
        FirstStartViewController *first = firstStart();
        return first ? first->registerButton() : nullptr;
    }

    // Logged out, a step of the road pushed as the road pushes it.
    template <class Step> Step *roadStep()
    {
        // The session goes first, then the screens are registered, since the step after this one
        // is made through them. The step comes back already pushed, ready to be filled in.
        Common::resetSessionForLogout();
        LoginModule::registerScreens();
        return push(new Step);
    }

    QWidget *nameNext()
    {
        auto *step = roadStep<RegisterNameViewController>();
        // The name has to be in its field before the click, as the next screen is expected to open
        // and not a complaint about an empty name.
        typeInto(step, {{"txtName", QStringLiteral("林小禾")}});
        return step->commitBar()->btnRight;
    }

    QWidget *companyNext()
    {
        server->on("GET", rest("register/deptList"),
                   Reply::json(QJsonArray{QJsonObject{{"id", 11}, {"departmentName", "青禾科技"}}}));
        auto *step = roadStep<RegisterCompanyViewController>();
        auto record = std::make_shared<UserVo>();
        record->strUserName = QStringLiteral("林小禾");
        step->setRegisterVo(record);
        // One department is served, yet more than one row is waited for and index 1 is chosen: the
        // picker holds an entry ahead of the served ones, and index 0 would be no department.
        if (!waitUntil([step] { return step->numberOfRowsInComponent(nullptr, 0) > 1; }))
            return nullptr;
        step->departmentPicker()->selectRow(1, 0);
        // The picker is moved and the screen is told of the choice in two separate calls, standing
        // in for the one turn of the wheel a user makes.
        step->didSelectRow(step->departmentPicker(), 1, 0);
        return step->commitBar()->btnRight;
    }

    QWidget *forgotPassword()
    {
        auto *login = roadStep<LoginViewController>();
        // The same bar as in the steps of registration, but here the left button is the one that
        // opens a screen.
        return login->commitBar()->btnLeft;
    }

    // Questions.
    void incompleteProfile()
    {
        UserModule::registerScreens();
        // Set before the home is built, because the home asks its question on account of this
        // flag.
        Common::setInfoCompleteState(false);
        home();
    }

    // A job's binding presented, both fields typed and 完成 pressed; the
    // server answers that the number is bound to user 77.
    void boundToOther()
    {
        UserModule::registerScreens();
        server->on("POST", rest("mobile/webUser/velmora/login"),
                   Reply::json(QJsonObject{{"repeatUserId", "77"}}));
        // These two answers are for the profile that 查看 opens, not for the binding. They let it
        // load user 77 without a failure's alert coming up over it.
        const QJsonObject user{{"id", 77}, {"userName", "王五"}};
        server->on("GET", rest("mobile/webUser/userDetail/77"), Reply::json(QJsonObject{{"userInfo", user}}));
        server->on("POST", rest("mobile/blog/blogs"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
        // This call may not come back until the question is answered. That is why answerTwiceOnce
        // starts its watch before calling the row's method.
        tapped(jobBinding());
    }

    // The alert puts that question, as its title or its text.
    static bool asks(const AlertView *alert, const char *question)
    {
        // The strings in the table are UTF-8 bytes, so they are decoded before the comparison; the
        // match is exact, not a search within the text.
        const QString text = QString::fromUtf8(question);
        return alert->title() == text || alert->message() == text;
    }

    // The shown button of that title on the question of that text.
    static QWidget *answerButton(const char *message, const char *title)
    {
        const auto alerts = AlertView::visibleAlerts();
        for (AlertView *alert : alerts) {
            if (!asks(alert, message))
                continue;
            // The loop has no count to go by: it ends at the first index for which the alert has
            // no button.
            for (int i = 0;; ++i) {
                QPushButton *button = alert->buttonAtIndex(i);
                if (!button)
                    break;
                // A hidden button of the right title is skipped. With nothing found the method
                // gives nullptr, which the watch takes as not yet and tries again on its next
                // turn.
                if (button->text() == QString::fromUtf8(title) && button->isVisible())
                    return button;
            }
        }
        return nullptr;
    }

    // One question row at one moment: the first click answers the question
    // as it stands (inside the loop that waits for the answer, where it
    // waits for one), the second lands while the screen opened slides in.
    void answerTwiceOnce(const Question &row, double share)
    {
        // The click cannot simply follow the row's method, which may be blocked in an inner event
        // loop. So a timer looks for the question from inside whichever loop is running, clicks
        // once, and leaves its findings in the locals below. They are declared before the timer,
        // so it is destroyed first and cannot touch them afterwards.
        start();
        QPoint at;
        QSet<ViewController *> before;
        bool answered = false;
        QTimer watch;
        // Zero means once per turn of the event loop, so the question is answered as soon as its
        // button can be pressed.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // What the screens beneath could not load is no part of it.
            for (AlertView *alert : AlertView::visibleAlerts())
                if (!asks(alert, row.message))
                    alert->dismissWithClickedButtonIndex(0, false);
            QWidget *button = answerButton(row.message, row.answer);
            // For an ordinary question the click waits until the requests have ended. A question
            // with whileAnswering cannot wait for that: the request that brought it counts as
            // running until the question is answered, and the test would hang until its timeout.
            if (!button || !reachable(button) || !(row.whileAnswering || nothingInFlight()))
                return;
            // Stopped before the click, since the click may run events itself; another tick then
            // would answer the question a second time.
            watch.stop();
            // Slowed only now: the screens pushed on the way to the question need no slide, while
            // the one opened by the answer has to be caught in the middle of it.
            ViewController::setTransitionDurationMs(kSlideMs);
            at = aimAt(button);
            // Noted before the click, so that the screen that arrives can be told from those
            // already there.
            before = screens();
            answered = true;
            clickAt(at);
        });
        watch.start();
        (this->*row.ask)();
        // A fatal failure leaves this method, not the test that called it. The test goes on with
        // its next moment or question.
        ASSERT_TRUE(waitUntil([&] { return answered; })) << "the question was not asked";
        secondClickDuringSlide(at, before, row.opens, share);
    }

    FakeWebViews webs;
    // The page belongs to the engine and goes with it. A QPointer turns null then, where a plain
    // pointer would be left dangling.
    QPointer<FakePage> page;
};

// Gives the places that the two tables above cover, so a row added to either one appears here by
// itself.
QStringList activityOpenerRowSites()
{
    return ActivityOpenerButtonsTest::sitesOf(ActivityOpenerButtonsTest::openers()) +
           ActivityOpenerButtonsTest::questionSites();
}

} // namespace kerav::test

TEST_F(ActivityOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}

// A question's button that opens a screen, double clicked: the second click
// acts on nothing in the screen it opened.
TEST_F(ActivityOpenerButtonsTest, ASecondClickOnAnAnswerActsOnNothingInTheArrivingScreen)
{
    countWrites();
    // Each question is asked anew for each moment, because an answered one is gone: two questions
    // at three moments, say, would make six full runs from start().
    for (const Question &row : questions())
        for (const auto &[share, when] : kMoments) {
            SCOPED_TRACE(std::string(row.name) + ", " + when);
            answerTwiceOnce(row, share);
            // Reset here and not inside answerTwiceOnce, so that it also happens when that method
            // leaves early. The next run builds its screens without waiting for slides.
            ViewController::setTransitionDurationMs(0);
        }
}

// The publish panel plays its choice before the composer slides in: a
// double click's second press on the entry chooses nothing more.
TEST_F(ActivityOpenerButtonsTest, ADoubleClickOnAPublishEntryOpensOneComposer)
{
    start();
    QWidget *entry = publishEntry();
    ASSERT_NE(entry, nullptr);
    // What the tabs beneath could not load is no part of it.
    ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
    takeAlerts();
    // Taking the alerts away may need a few events before the entry is uncovered, so aiming waits
    // until a click would really reach it.
    ASSERT_TRUE(waitUntil([&] { return reachable(entry); }));
    // The composer slides in as in the app.
    ViewController::setTransitionDurationMs(300);
    // The point is worked out once and used for both clicks. After the first click the entry may
    // move or vanish, and the second must still fall where the user's finger was.
    const QPoint at = aimAt(entry);
    clickAt(at);
    // Nothing is waited for between the two, so the second press comes while the panel is still
    // playing the first choice.
    clickAt(at);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    drainEvents();
    int composers = 0;
    for (ViewController *screen : screens())
        composers += screen->inherits("kerav::PublishShareViewController") ? 1 : 0;
    // Exactly one is asked for: 2 would mean that the second press chose again, and 0 that the
    // first press opened nothing, which would otherwise pass unseen.
    EXPECT_EQ(composers, 1);
}
