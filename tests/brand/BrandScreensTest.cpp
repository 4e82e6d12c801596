// The job screens on the fake server: entering a job unbound, binding, the
// brand job that opens on the job list once the binding screen is gone, and
// the cookies a job page gets.
#include "support/TabRootScreenTest.h"

#include "support/DropEdits.h"

#include "brand/JobVo.h"
#include "brand/certificate/CertificateUploadModel.h"
#include "brand/certificate/CertificateUploadViewController.h"
#include "brand/jobs/JobWebViewController.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/MyJobListViewController.h"
#include "brand/jobs/VelmoraJobViewController.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "brand/jobs/VerifyPhoneView.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/camera/StillCamera.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "support/OtherHost.h"
#include "ui/screens/CommonNavigationController.h"

#include "platform/net/NetCookie.h"
#include "platform/net/NetCookieJar.h"
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Drives the job screens as a user would, by choosing rows, typing, pressing Escape and clicking,
// and checks which controller is on show, which alerts appear and what is drawn. Replies are
// registered before a screen is shown, because the list loads when it appears. Choosing an unbound
// job presents the binding screen over the list; a successful binding closes it and pushes the
// brand job onto the list's own stack. Most steps finish later than the call that starts them,
// hence the waits between them.
class BrandScreensTest : public TabRootScreenTest
{};

} // namespace

TEST_F(BrandScreensTest, BindingOpensTheBrandJobOnTheJobList)
{
    server->on("GET", rest("mobile/3.0/user/work/self"),
               Reply::json(QJsonArray{QJsonObject{{"id", 12}, {"sysDesc", "协同办公"}}}));
    // A result of false means that the account is not bound, which sends the chosen job to the
    // binding screen.
    server->on("GET", rest("mobile/webUser/velmora/account"), Reply::json(QJsonObject{{"result", false}}));
    server->on("POST", rest("mobile/webUser/velmora/login"),
               Reply::json(QJsonObject{{"velmoraAccount", "VM1"}, {"redirectUrl", ""}}));
    auto *list = show(new MyJobListViewController(0));
    // The list has to be answered before there is a row to choose.
    WAIT_FOR(list->tableViewJob()->numberOfRows(0) == 1);
    list->didSelectRow(list->tableViewJob(), IndexPath{0, 0});
    WAIT_FOR(navigation->presentedViewController() != nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/webUser/velmora/account")), 1);
    // The binding screen sits in a navigation controller of its own, presented over the list, so
    // leaving it takes down that whole stack and not just one page.
    auto *container = qobject_cast<NavigationController *>(navigation->presentedViewController());
    ASSERT_NE(container, nullptr);
    auto *binding = qobject_cast<VerifyJobViewController *>(container->topViewController());
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->title(), "协同办公");
    ASSERT_TRUE(binding->rightBtnItem());
    // The button needs both fields: it stays disabled with the number "9" alone and is enabled
    // once "pw" is there too.
    EXPECT_FALSE(binding->rightBtnItem()->isEnabled());
    binding->numberField()->setText("9");
    EXPECT_FALSE(binding->rightBtnItem()->isEnabled());
    binding->passwordField()->setText("pw");
    EXPECT_TRUE(binding->rightBtnItem()->isEnabled());
    EXPECT_EQ(binding->passwordField()->echoMode(), QLineEdit::Password);

    binding->righBarClick();
    // The brand job arrives on the list's stack after the login answer. The binding is expected to
    // be gone by then, so the check on the presented controller below does not wait.
    WAIT_FOR(qobject_cast<VelmoraJobViewController *>(top()) != nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/webUser/velmora/login")), 1);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    auto *brand = qobject_cast<VelmoraJobViewController *>(top());
    // The login reply carries no job id; "12" is the id of the row chosen on the list, carried
    // through the binding.
    EXPECT_EQ(brand->strJobID(), "12") << "the job that was being entered";
    EXPECT_EQ(brand->strVelmoraAccount(), "VM1");
    // The two are the job list and the brand job above it, so going back from the brand job leads
    // to the list.
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "pushed on the job list, not in the binding stack";
}

// The binding left by 取消 or Escape: empty, it goes at once; with a number
// or a password typed, it asks "放弃编辑的内容？", whose "否" keeps it as
// typed and "是" leaves.
TEST_F(BrandScreensTest, LeavingATypedBindingAsksFirst)
{
    server->on("GET", rest("mobile/3.0/user/work/self"),
               Reply::json(QJsonArray{QJsonObject{{"id", 12}, {"sysDesc", "协同办公"}}}));
    server->on("GET", rest("mobile/webUser/velmora/account"), Reply::json(QJsonObject{{"result", false}}));
    const struct
    {
        const char *name;
        const char *number;
        const char *password;
    } cases[] = {{"empty", "", ""}, {"a number", "9", ""}, {"a password", "", "pw"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has its own window and list, so nothing typed in one case reaches the next.
        PhoneWindow window;
        auto *list = new MyJobListViewController(0);
        auto *stack = new CommonNavigationController(list);
        window.setRootViewController(stack);
        window.show();
        WAIT_FOR(list->tableViewJob()->numberOfRows(0) == 1);
        list->didSelectRow(list->tableViewJob(), IndexPath{0, 0});
        WAIT_FOR(stack->presentedViewController() != nullptr);
        auto *container = qobject_cast<NavigationController *>(stack->presentedViewController());
        ASSERT_NE(container, nullptr);
        auto *binding = qobject_cast<VerifyJobViewController *>(container->topViewController());
        ASSERT_NE(binding, nullptr);
        // Lets the events still pending from the presentation run before the fields are filled and
        // Escape is pressed.
        drainEvents();
        binding->numberField()->setText(QString::fromUtf8(c.number));
        binding->passwordField()->setText(QString::fromUtf8(c.password));
        // Looks at the first character of each text, which is the terminating zero when the text
        // is empty. One filled field is enough.
        const bool typed = *c.number || *c.password;
        if (typed) {
            // The answer is given by index, 1 for 否 and 0 for 是; the call returns the questions
            // that were asked.
            ASSERT_EQ(escapeAnswering(&window, 1), QStringList{"放弃编辑的内容？"}); // 否
            ASSERT_EQ(stack->presentedViewController(), container) << "否 keeps the binding";
            EXPECT_EQ(binding->numberField()->text(), c.number);
            EXPECT_EQ(binding->passwordField()->text(), c.password);
        }
        // An empty binding asks nothing, so the list is empty and the answer 0 goes unused; in the
        // typed cases this is the second time of asking.
        EXPECT_EQ(escapeAnswering(&window, 0), typed ? QStringList{"放弃编辑的内容？"} : QStringList{});
        // The binding is not necessarily gone when the key has been handled, so its end is waited
        // for.
        EXPECT_TRUE(waitUntil([&] { return stack->presentedViewController() == nullptr; })) << "left";
    }
}

// The prompt is a dialog of the one look: the box rounded as an alert's,
// the dim showing at its corners, and its choices the alert's text buttons
// along its foot.
TEST(VerifyPhoneBox, TheBoxIsTheDialogsOwn)
{
    // The view is rendered straight into an image and never shown, so the test needs no window;
    // the callback has nothing to do.
    VerifyPhoneView prompt(QRectF(0, 0, 320, 568), [](bool, const QString &) {});
    auto *box = prompt.findChild<DialogBox *>(QStringLiteral("viewContainer"));
    ASSERT_NE(box, nullptr);
    QImage shot(prompt.size(), QImage::Format_ARGB32_Premultiplied);
    // The ground differs from both the dim and the box, which keeps the sampled pixels easy to
    // tell apart.
    shot.fill(Qt::magenta);
    QPainter painter(&shot);
    prompt.render(&painter);
    painter.end();
    const QRect frame = box->geometry();
    // Taken 5 pixels left of and above the box, where the dim alone is painted.
    const QColor dim = shot.pixelColor(frame.topLeft() - QPoint(5, 5));
    // Rounding cuts the corner pixels out of the box, so they must show the dim. The middle of the
    // top edge, checked next, must show the box's own colour, which proves that the frame really
    // is where the box is drawn.
    for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        EXPECT_EQ(shot.pixelColor(corner), dim) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.top()), DialogBox::groundColor());
    ASSERT_EQ(box->buttons().size(), 2);
    for (QPushButton *button : box->buttons()) {
        // QRect::bottom() is top + height - 1, so a button flush with the foot ends at height() -
        // 1: in a box 200 high, a button 44 high starting at 156 has its bottom at 199.
        EXPECT_EQ(button->geometry().bottom(), box->height() - 1) << button->text().toStdString();
        EXPECT_TRUE(button->isFlat()) << button->text().toStdString();
    }
}

TEST_F(BrandScreensTest, AJobPageGetsItsHostsCookiesAndAHostItRedirectsToNone)
{
    // Both paths cover /work/page. The session cookie is passed first, yet the expected header
    // starts with job, since the longer path /work goes before /.
    NetCookie session("JSESSIONID", "s1");
    session.setPath("/");
    NetCookie job("job", "j1");
    job.setPath("/work");
    // A cookie of an unrelated host lies in the jar as well and must not turn up in the page's
    // header.
    NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("other", "o1")},
                                                  QUrl("http://other.example.com/"));
    OtherHost().expectCookiesStayWithThePage(*server, "/work/page", {session, job}, "job=j1; JSESSIONID=s1",
                                             [this](const QUrl &page) {
                                                 auto vo = std::make_shared<JobVo>();
                                                 vo->strName = "工作台";
                                                 vo->strJobURL = page.toString();
                                                 show(new JobWebViewController(vo, 1));
                                             });
}

// Without a camera a type button only chooses the type; the photo box says
// there is no camera.
TEST_F(BrandScreensTest, WithoutACameraTheTypesOnlyChooseAndThePhotoBoxSaysWhy)
{
    // The factory is static and outlives the test, so it is put back at the end. An empty pointer
    // from it stands for a device without a camera.
    StillCamera::setFactory([] { return std::unique_ptr<StillCamera>(); });
    auto *tool = show(new CertificateUploadViewController);
    drainEvents();
    // Type 0 comes last, so it is reached by a change from 2 and not merely found as a starting
    // value.
    for (const int type : {1, 2, 0}) {
        SCOPED_TRACE(type);
        auto *button = tool->findChild<Button *>(QStringLiteral("certificateType%1").arg(type));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        drainEvents();
        EXPECT_EQ(tool->model()->currentType(), type);
        // Choosing a type must stay silent; the alert about the camera belongs to the photo box
        // clicked after the loop.
        EXPECT_EQ(takeAlerts(), QStringList());
    }
    auto *box = tool->findChild<Button *>("btnChoosePhoto");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    drainEvents();
    EXPECT_EQ(takeAlerts(), QStringList{ImagePicker::noCameraText()});
    StillCamera::setFactory({});
}
