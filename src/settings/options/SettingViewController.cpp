/*
 * Builds the settings menu as grouped rows with an exit button fixed under the table, and acts on
 * taps. The base class turns the MenuVo sections set in viewDidLoad into cells; a tapped row comes
 * back to rowSelected, which branches on strID. The sound switch takes another way: configureCell
 * makes this screen the cell's delegate and switchControlChanged stores the state. Row objects are
 * shared with the table, so a changed value shows after reloadData.
 */
#include "settings/options/SettingViewController.h"

#include "core/CommonFile.h"
#include "core/CommonImage.h"
#include "core/CommonText.h"
#include "core/Notices.h"
#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemSound.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"

#include <QPointer>

namespace kerav {

namespace {
// Height kept free under the table; tableFrame and resizeEvent both rely on it, so that table and
// button meet without overlap.
constexpr double kBottomHeight = 80;
}

SettingViewController::SettingViewController(QWidget *parent) : SettingsTableViewController(parent)
{}

// A negative size is raised to 0 before the unsigned cast: -1 would otherwise become
// 18446744073709551615 bytes.
quint64 SettingViewController::cacheSize()
{
    // The request layer keeps no cache: the pictures' is the app's one.
    return quint64(qMax<qint64>(0, ImageLoader::shared().diskCacheSize()));
}

void SettingViewController::clearCaches()
{
    ImageLoader::shared().clearDisk();
}

void SettingViewController::viewDidLoad()
{
    SettingsTableViewController::viewDidLoad();
    setTitle(QStringLiteral("设置"));
    // The sound switch shows the app's own sounds' setting.
    const bool sound = SystemSound::isEnabled();
    setSettingSections({
        {row("personal", QStringLiteral("个人资料设置")), row("shield", QStringLiteral("已屏蔽的人"))},
        {row("password", QStringLiteral("账号和密码")), row("privacy", QStringLiteral("隐私"))},
        {row("push", QStringLiteral("推送消息设置")),
         row("audio", QStringLiteral("内置音效"), QString(), sound)},
        {row("clear", QStringLiteral("清除缓存"), Common::getFileSizeFormatString(cacheSize())),
         row("about", QStringLiteral("关于青禾圈"), QStringLiteral("v%1").arg(Common::getAppVersion()))},
    });
    bottomView = new QWidget(this);
    Views::setBackgroundColor(bottomView, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    btnExit = new Button(Button::Custom, bottomView);
    btnExit->setTitle(QStringLiteral("退出登录"));
    btnExit->setTitleColor(FixedColors::kOnFill);
    btnExit->setBackgroundImage(QPixmap::fromImage(Common::getImageWithColor(Common::primaryButtonColor())));
    btnExit->setCornerRadius(5);
    connect(btnExit, &Button::clicked, this, [this] { buttonAction(); });
    // The base sized the table in its own viewDidLoad, before the bottom bar existed. The null
    // event asks for the frames only, as there is no real event to hand to the base class.
    resizeEvent(nullptr);
    settingTable()->reloadData();
}

QRectF SettingViewController::tableFrame() const
{
    // At a height of 600 the table gets 520 and the bar starts at y 520; a view lower than 80
    // gives an empty table, not a negative height.
    return QRectF(0, 0, width(), qMax(0.0, height() - kBottomHeight));
}

void SettingViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        SettingsTableViewController::resizeEvent(event);
    else if (settingTable())
        settingTable()->setGeometry(tableFrame().toRect());
    // A resize can come before viewDidLoad has made the bar and its button.
    if (!bottomView)
        return;
    Views::setFrame(bottomView, QRectF(0, height() - kBottomHeight, width(), kBottomHeight));
    Views::setFrame(btnExit, QRectF(15, 18, width() - 30, 44));
}

void SettingViewController::configureCell(SettingViewCell *cell)
{
    // Only the sound switch keeps a setting of its own.
    if (cell->entity() && cell->entity()->strID == QLatin1String("audio"))
        cell->delegate = this;
}

void SettingViewController::switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state)
{
    // The key is tested again here, so a report from another row cannot change the sound setting.
    if (!menu || menu->strID != QLatin1String("audio"))
        return;
    // Keeps the row in step with the setting, since a later reload builds the cell from this
    // object and not from SystemSound.
    menu->bBoolValue = state;
    SystemSound::setEnabled(state);
}

// Takes ownership of the screen: one that cannot be pushed is deleted here, and deleting null does
// nothing.
void SettingViewController::pushScreen(ViewController *screen)
{
    if (screen && navigationController())
        navigationController()->pushViewController(screen, true);
    else
        delete screen;
}

// The "audio" key has no branch, so selecting that row does nothing and only its switch acts; an
// unknown key is ignored too.
void SettingViewController::rowSelected(const MenuVo &menu)
{
    const QString &key = menu.strID;
    if (key == QLatin1String("personal"))
        pushScreen(Routes::userSetting());
    else if (key == QLatin1String("shield"))
        pushScreen(Routes::userShieldList());
    else if (key == QLatin1String("password"))
        pushScreen(Routes::account());
    else if (key == QLatin1String("privacy"))
        pushScreen(Routes::privacySetting());
    else if (key == QLatin1String("push"))
        pushScreen(Routes::pushSetting());
    else if (key == QLatin1String("clear"))
        showClearCacheSheet();
    else if (key == QLatin1String("about"))
        pushScreen(Routes::about());
}

void SettingViewController::showClearCacheSheet()
{
    auto *sheet = new AlertView(QStringLiteral("确定清除青禾圈本地的缓存数据？"), QString(), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("清除缓存")});
    sheet->setObjectName(QStringLiteral("ClearCacheSheet"));
    QPointer<SettingViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        // Index 1 is the clearing button; any other answer leaves the cache alone.
        if (!self || index != 1)
            return;
        clearCaches();
        // Writes 0 without measuring again. The object is the one in the table's sections, so the
        // reload below shows it.
        if (auto clear = self->rowWithID(QStringLiteral("clear")))
            clear->strRemark = Common::getFileSizeFormatString(0);
        self->settingTable()->reloadData();
        Common::bubbleTip(QStringLiteral("清除成功"), self);
    });
    sheet->show(window());
}

void SettingViewController::buttonAction()
{
    auto *alert = new AlertView(QString(), QStringLiteral("您确定要退出当前账号？"), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("确定退出")});
    alert->setObjectName(QStringLiteral("LogoutAlert"));
    QPointer<SettingViewController> self(this);
    // Only the confirming button, index 1, goes on. The screen is popped first, then the notice
    // goes out; the logout itself is left to the notice's observers.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self || index != 1)
            return;
        if (NavigationController *navigation = self->navigationController())
            navigation->popViewController(true);
        NotificationCenter::defaultCenter().postNotification(Notices::kExitApp);
    });
    alert->show(window());
}

} // namespace kerav
