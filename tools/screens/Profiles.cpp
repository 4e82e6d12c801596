// Profiles on the sample server: one's own and another user's page, with the
// header expanded and collapsed, and the detail card.
#include "ScreenCatalog.h"

#include "SampleSession.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/camera/FileStillCamera.h"
#include "platform/camera/StillCamera.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/ShareModule.h"
#include "ui/screens/CommonNavigationController.h"
#include "users/UserModule.h"
#include "users/edit/EditUserHeaderViewController.h"
#include "users/edit/UserSettingViewController.h"
#include "users/profile/ProfileContentLists.h"
#include "users/profile/UserProfileViewController.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The order matters: the server comes first, since it sets the base addresses and logs in to the
// REST service, and the sign-in comes last. Calling this for each sample is cheap, as
// useSampleServer returns at once when the server is already running.
void ensureSampleServer()
{
    screens::useSampleServer();
    UserModule::registerScreens();
    ShareModule::installShareRows();
    // Called for its effect: it makes the sample account the current user, under this name instead
    // of the one in its record.
    auto me = screens::signInSampleUser(QStringLiteral("小禾"));
}

// The signed-in account is 1001, so that id gives one's own page and other ids give another
// user's. The page gets its id before it goes into the navigation container.
ViewController *profileOf(const QString &id)
{
    ensureSampleServer();
    auto *page = new UserProfileViewController;
    page->setUserID(id);
    return new CommonNavigationController(page);
}

// Gives nullptr when the root is no navigation container or its top screen is not a profile, so
// callers test the result before they touch the page.
UserProfileViewController *pageOf(ViewController *root)
{
    auto *nav = qobject_cast<NavigationController *>(root);
    return dynamic_cast<UserProfileViewController *>(nav ? nav->topViewController() : nullptr);
}

// Waits for the record, the first shares and the cover's blur levels.
void settleProfile(UserProfileViewController *page)
{
    QDeadlineTimer deadline(5000);
    // The record is tested first, then the eleven blur levels, then the rows of the list. A
    // profile whose list stays empty therefore keeps this loop going for the full five seconds,
    // after which the caller goes on with what has arrived.
    while (!deadline.hasExpired() && (!page->userVo() || page->blurLevelCount() < 11 ||
                                      page->findChild<TableView *>("profileList")->numberOfRows(0) == 0))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Settles before scrolling, because an offset set on a list that has no rows yet would have
// nothing to scroll.
void collapse(ViewController *root)
{
    if (auto *page = pageOf(root)) {
        settleProfile(page);
        page->findChild<TableView *>("profileList")->setContentOffset(ProfileContentLists::tableOffset(100));
    }
}

} // namespace

// In these registrations the first function builds the root screen; the second, where there is
// one, is handed that root and brings the page into the state to be shown.
KERAV_SCREEN("profile_own", [] { return profileOf(QStringLiteral("1001")); });
KERAV_SCREEN(
    "profile_own_collapsed", [] { return profileOf(QStringLiteral("1001")); }, collapse);
KERAV_SCREEN("profile_other", [] { return profileOf(QStringLiteral("1003")); });
KERAV_SCREEN(
    "profile_other_collapsed", [] { return profileOf(QStringLiteral("1003")); }, collapse);
KERAV_SCREEN(
    "profile_other_collected", [] { return profileOf(QStringLiteral("1003")); },
    [](ViewController *root) {
        if (auto *page = pageOf(root)) {
            settleProfile(page);
            page->contentLists()->segmentedAction(ProfileListTypeCollected);
            // No load pending is not enough here: the row that holds the collection must also have
            // grown past a height of 1, or the picture could be taken before its content is laid
            // out.
            screens::waitFor(
                [&] { return page->contentLists()->pendingLoads() == 0 && page->collectionRowHeight() > 1; },
                5000);
            screens::waitIdle();
        }
    });

// Another user's page on its 收藏 tab, the user keeping the collection
// private: the panel that says so under the header, no list.
KERAV_SCREEN(
    "profile_collection_private", [] { return profileOf(QStringLiteral("1003")); },
    [](ViewController *root) {
        if (auto *page = pageOf(root)) {
            settleProfile(page);
            // The flag sits on the record that settleProfile waited for, and is cleared before the
            // tab is switched so that the switch already finds it false.
            page->userVo()->bViewFavorite = false;
            page->contentLists()->segmentedAction(ProfileListTypeCollected);
            // Unlike the sample above, this one does not wait for a row height, since a private
            // collection brings no list that would grow.
            screens::waitFor([&] { return page->contentLists()->pendingLoads() == 0; }, 5000);
            screens::waitIdle();
        }
    });
KERAV_SCREEN(
    "profile_card", [] { return profileOf(QStringLiteral("1004")); },
    [](ViewController *root) {
        if (auto *page = pageOf(root)) {
            settleProfile(page);
            // Opened only after the wait, so that the user's record is there for the card to draw
            // from.
            page->viewUserDetailInfo();
        }
    });

namespace {

ViewController *settingsWith(std::function<void(UserSettingViewController *)> open = {})
{
    // Must come first: it signs in the user that is filled in below, and it sets the server
    // addresses from which getWholeURL builds the two picture links.
    ensureSampleServer();
    // This is the shared current user and not a copy, so the fields set here are what other code
    // reading the current user sees. They are filled in before the settings screen is created.
    auto me = Common::getCurrentUserVo();
    me->strSignature = QStringLiteral("今天也要加油");
    me->strRealName = QStringLiteral("林小禾");
    me->strPhoneNumber = QStringLiteral("13800138000");
    me->strDepartmentName = QStringLiteral("青禾科技有限公司");
    me->strPosition = QStringLiteral("产品经理");
    me->strBirthday = QStringLiteral("1990-05-20");
    me->strQQ = QStringLiteral("10001001");
    me->strEmail = QStringLiteral("xiaohe@example.com");
    // Her face from the sample server, as a login would give it: the small
    // one for lists, the full size for the avatar's editor.
    me->strHeadImageURL = ServerURL::getWholeURL(QStringLiteral("upload/img/avatar-1001.png"));
    me->strMaxHeadImageURL = ServerURL::getWholeURL(QStringLiteral("upload/img/avatar-1001-large.png"));
    auto *settings = new UserSettingViewController;
    return new CommonNavigationController(settings);
}

// Opens the editor of the settings row with that key.
void tapSetting(ViewController *root, const QString &key)
{
    // Both casts pass a null pointer through, so a root of another kind ends in the early return
    // and nothing is opened.
    auto *nav = qobject_cast<NavigationController *>(root);
    auto *settings = dynamic_cast<UserSettingViewController *>(nav ? nav->topViewController() : nullptr);
    if (!settings)
        return;
    // Looks the row up by key, so a sample does not depend on where the row stands. A match in the
    // first row of the second section, for example, is selected as IndexPath{1, 0}; a key that is
    // not found selects nothing.
    for (int s = 0; s < settings->sections().size(); ++s)
        for (int r = 0; r < settings->sections()[s].size(); ++r)
            if (settings->sections()[s][r]->strKey == key)
                settings->didSelectRow(settings->userInfoTable(), IndexPath{s, r});
}

} // namespace

KERAV_SCREEN("profile_settings", [] { return settingsWith(); });
KERAV_SCREEN(
    "profile_edit_signature", [] { return settingsWith(); },
    [](ViewController *root) { tapSetting(root, QStringLiteral("signature")); });
KERAV_SCREEN(
    "profile_edit_gender", [] { return settingsWith(); },
    [](ViewController *root) { tapSetting(root, QStringLiteral("gender")); });
KERAV_SCREEN(
    "profile_edit_birthday", [] { return settingsWith(); },
    [](ViewController *root) { tapSetting(root, QStringLiteral("birthday")); });
KERAV_SCREEN(
    "profile_avatar_editor", [] { return settingsWith(); },
    [](ViewController *root) { tapSetting(root, QStringLiteral("headerImage")); });

namespace {

// A drawn scene standing in for what a camera sees.
QString sampleCameraPicture()
{
    // The name is fixed, so each call writes over the same file in the temporary folder instead of
    // leaving a new one behind.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("kerav-sample-camera.png"));
    QImage image(960, 1280, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 1280);
    sky.setColorAt(0, QColor(120, 170, 220));
    // On a height of 1280 this stop lies at y = 768, so the pale band falls behind the hills,
    // whose feet are at y = 900.
    sky.setColorAt(0.6, QColor(230, 220, 200));
    sky.setColorAt(1, QColor(90, 120, 80));
    // Fills the whole image, which matters because a new QImage of this size starts with undefined
    // pixels.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 180));
    painter.drawEllipse(QPointF(700, 260), 110, 110);
    painter.setBrush(QColor(70, 100, 70));
    painter.drawPolygon(QPolygonF({QPointF(0, 900), QPointF(320, 560), QPointF(620, 900)}));
    painter.setBrush(QColor(50, 80, 60));
    painter.drawPolygon(
        QPolygonF({QPointF(380, 900), QPointF(720, 480), QPointF(960, 760), QPointF(960, 900)}));
    // Ends the painting before the image is saved, so that the painter no longer holds it.
    painter.end();
    image.save(path);
    return path;
}

} // namespace

// The avatar editor's camera: the file-backed camera's preview with take and cancel.
KERAV_SCREEN(
    "profile_camera_preview",
    [] {
        const QString picture = sampleCameraPicture();
        // The factory is in place before the avatar editor can ask for a camera. It captures the
        // path by value because it is called after this function has returned.
        StillCamera::setFactory([picture] { return std::make_unique<FileStillCamera>(picture); });
        return settingsWith();
    },
    [](ViewController *root) {
        tapSetting(root, QStringLiteral("headerImage"));
        // Lets the editor finish opening, since the code below looks for it on top of the
        // navigation stack.
        screens::waitIdle();
        auto *nav = qobject_cast<NavigationController *>(root);
        if (auto *editor =
                dynamic_cast<EditUserHeaderViewController *>(nav ? nav->topViewController() : nullptr))
            editor->actionSheetClickedButtonAtIndex(0);
        screens::waitIdle();
    });
