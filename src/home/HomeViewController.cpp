#include "home/HomeViewController.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "home/HomeAnimation.h"
#include "home/PublishView.h"
#include "net/ServerURL.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/files/DocumentInteractionController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/HomeTabRoot.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonTipNumView.h"
#include "ui/views/CommonViews.h"
#include "ui/web/ContentWebView.h"
#include "users/BusinessCommonSync.h"

#include <QResizeEvent>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kerav {

HomeViewController::HomeViewController(QWidget *parent) : TabBarController(parent)
{
    setKeepsTabBarOff(true);
    // A screen pushed from a tab covers the whole page: a root's own
    // disappearing, which shows the bar again, must not bring it back.
    setShowsTabBarOnRootsOnly(true);
}

HomeViewController::~HomeViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(UiNotices::kRemovePublicView, this, [this](const Notification &) {
        // Composers post this on every way back; a closed panel has nothing
        // to close, and restyling the bar then would mark the wrong tab.
        if (publishView && publishView->bShow)
            publishView->closeView(false);
    });
    center.addObserver(ChatNotices::kUnreadChanged, this,
                       [this](const Notification &) { updateChatBadge(); });
    center.addObserver(Notices::kRefreshSkin, this, [this](const Notification &) { refreshSkin(); });
    center.addObserver(Notices::kExitApp, this, [this](const Notification &) { exitAppAction(); });
    Views::setBackgroundColor(this, skin("Function_BK_Color"));

    tipNumViewChat = new CommonTipNumView;
    BusinessCommon::updateServerGroupAndUserData();
    initTabBar();
    updateChatBadge();
    checkInfoComplete();
    connect(this, &TabBarController::tabBarHiddenChanged, this,
            [this](bool hidden) { placeTabBar(!hidden, true); });
}

void HomeViewController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    AppState::homeScreenDidAppear();
}

void HomeViewController::initTabBar()
{
    const double w = kScreenWidth;
    viewTab =
        Views::makeView(this, QRectF(0, height() - kTabBarHeight, w, kTabBarHeight), skin("TabBar_BK_Color"));
    imgViewTab = new ImageView(SkinManage::imageNamed(QStringLiteral("tab_bar_bk")), viewTab);
    Views::setFrame(imgViewTab, QRectF(0, 0, w, kTabBarHeight));

    const double slot = w / 5;
    const QStringList titles = {QStringLiteral("首页"), QStringLiteral("发现"), QString(),
                                QStringLiteral("消息"), QStringLiteral("我")};
    QList<Button *> slotButtons;
    for (int i = 0; i < 5; ++i) {
        auto *button = new Button(Button::Custom, viewTab);
        const bool middle = i == 2;
        Views::setFrame(button,
                        QRectF(slot * i, middle ? 0 : 3, slot, middle ? kTabBarHeight : kTabBarHeight - 3));
        if (!middle) {
            QFont font = button->font();
            font.setPixelSize(10);
            button->setFont(font);
            button->setTitle(titles[i]);
        }
        connect(button, &Button::clicked, this, [this, button] { selectTab(button); });
        slotButtons << button;
    }
    btnItem1 = slotButtons[0];
    btnItem2 = slotButtons[1];
    btnMiddle = slotButtons[2];
    btnItem3 = slotButtons[3];
    btnItem4 = slotButtons[4];
    btnMiddle->setImage(SkinManage::imageNamed(QStringLiteral("tab_item_middle")));
    aryTabItem = {btnItem1, btnItem2, btnItem3, btnItem4};

    // The chat badge sits on the "消息" tab.
    tipNumViewChat->setParent(btnItem3);
    Views::setFrame(tipNumViewChat, QRectF(30.5, 3, 0, 0));

    QList<ViewController *> roots = {Routes::shareHome(), Routes::discovery(), Routes::messageCentre(),
                                     Routes::personal()};
    QList<ViewController *> containers;
    for (ViewController *root : std::as_const(roots)) {
        if (!root)
            root = new ViewController;
        if (auto *tabRoot = dynamic_cast<HomeTabRoot *>(root))
            tabRoot->setHomeViewController(this);
        itemRoots << root;
        auto *container = new CommonNavigationController(root);
        itemNavigationControllers << container;
        containers << container;
    }
    setViewControllers(containers);

    publishView = new PublishView(QRectF(0, 0, w, kScreenHeight - kTabBarHeight), this);
    publishView->btnHomePop = btnMiddle;
    connect(publishView, &PublishView::closed, this, [this] { selectTabByType(publishView->mainTabType); });
    // A chosen entry's compose screen comes over the home; the panel closes
    // once it shows.
    connect(publishView, &PublishView::entryChosen, this, [this](PublishView::Entry entry) {
        ViewController *compose = entry == PublishView::EntryQuestion
                                      ? Routes::publishQuestion()
                                      : Routes::publishShare(entry == PublishView::EntryVote);
        QPointer<PublishView> panel = publishView;
        if (!compose) {
            panel->closeView(false);
            return;
        }
        CommonNavigationController::presentWithoutBar(this, compose, [panel] {
            if (panel)
                panel->closeView(false);
        });
    });

    m_mainTabType = -1;
    selectTab(btnItem1);
    viewTab->raise();
}

void HomeViewController::styleTabs(Button *current)
{
    for (int i = 0; i < aryTabItem.size(); ++i) {
        Button *button = aryTabItem[i];
        const bool isCurrent = button == current;
        const QString name = QStringLiteral("tab_item%1").arg(i + 1);
        const QPixmap picture =
            isCurrent ? ImageRegistry::image(name + QStringLiteral("_h")) : SkinManage::imageNamed(name);
        const QColor color = SkinManage::colorNamed(isCurrent ? QStringLiteral("Tab_Item_Color_H")
                                                              : QStringLiteral("Tab_Item_Color"));
        for (const int state : {int(Button::Normal), int(Button::Highlighted)}) {
            button->setImage(picture, state);
            button->setTitleColor(color, state);
        }
        Common::setButtonImageTitlePosition(button, 2);
    }
}

void HomeViewController::selectTabByType(int type)
{
    styleTabs(type >= 0 && type < aryTabItem.size() ? aryTabItem[type] : nullptr);
}

void HomeViewController::selectTab(Button *button)
{
    const int index = aryTabItem.indexOf(button);
    if (index >= 0 && index != m_mainTabType) {
        m_mainTabType = index;
        styleTabs(button);
        switchViewController();
    }
    if (button == btnMiddle) {
        if (publishView->bShow) {
            publishView->closeView(true);
        } else {
            AppState::setCurrentPageName(AppState::PAGE_POPUP);
            styleTabs(btnMiddle);
            publishView->mainTabType = m_mainTabType;
            publishView->open();
            viewTab->raise();
        }
        return;
    }
    if (publishView && publishView->bShow) {
        publishView->mainTabType = m_mainTabType;
        publishView->closeView(true);
    }
}

void HomeViewController::switchViewController()
{
    setSelectedIndex(m_mainTabType);
    if (auto *tabRoot = dynamic_cast<HomeTabRoot *>(itemRoots.value(m_mainTabType).data()))
        tabRoot->tabDidShow();
    if (viewTab)
        viewTab->raise();
}

bool HomeViewController::isBottomTabBarShown() const
{
    return viewTab && Views::frame(viewTab).top() < height() - 10;
}

void HomeViewController::hideBottomTabBar(bool hide)
{
    setTabBarHidden(hide);
}

void HomeViewController::placeTabBar(bool shown, bool animated)
{
    if (!viewTab || shown == m_barShown)
        return;
    m_barShown = shown;
    emit tabBarMoved(shown);
    const QPoint from = viewTab->pos();
    const QPoint to(0, shown ? int(height() - kTabBarHeight) : height());
    Transition::run({{viewTab, from, to}}, animated && ViewController::transitionDurationMs() > 0 ? 200 : 0,
                    {}, this);
    viewTab->raise();
}

void HomeViewController::resizeEvent(QResizeEvent *event)
{
    TabBarController::resizeEvent(event);
    if (viewTab) {
        Views::setFrame(viewTab,
                        QRectF(0, m_barShown ? height() - kTabBarHeight : height(), width(), kTabBarHeight));
        viewTab->raise();
    }
}

void HomeViewController::refreshSkin()
{
    // The tab on screen stays the current one.
    HomeAnimation::run(
        this, 500, QEasingCurve::InOutQuad, [this](double) { selectTabByType(m_mainTabType); },
        [this] {
            if (imgViewTab)
                imgViewTab->setImage(SkinManage::imageNamed(QStringLiteral("tab_bar_bk")));
            if (btnMiddle && !(publishView && publishView->bShow))
                btnMiddle->setImage(SkinManage::imageNamed(QStringLiteral("tab_item_middle")));
        });
}

void HomeViewController::updateChatBadge()
{
    if (tipNumViewChat)
        tipNumViewChat->updateTipNum(ChatCountDao::getUnseenChatSumNum());
}

void HomeViewController::checkInfoComplete()
{
    if (Common::getInfoCompleteState()) {
        checkServerAppVersion();
        return;
    }
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("请完善您的个人资料：姓名，公司"),
                                this, QStringLiteral("取消"), {QStringLiteral("更改")});
    Views::setTag(alert, kTagProfileAlert);
    // The update question follows once this one is answered.
    QPointer<HomeViewController> self(this);
    connect(alert, &AlertView::dismissed, this, [self] {
        if (self)
            self->checkServerAppVersion();
    });
    alert->show(window());
}

bool HomeViewController::isTabRoot(const ViewController *screen) const
{
    return std::any_of(itemRoots.cbegin(), itemRoots.cend(),
                       [screen](const QPointer<ViewController> &root) { return root == screen; });
}

bool HomeViewController::isNewerVersion(const QString &server, const QString &app)
{
    const QStringList a = server.trimmed().split(QLatin1Char('.'));
    const QStringList b = app.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        bool okA = true;
        bool okB = true;
        const qlonglong x = i < a.size() ? a[i].toLongLong(&okA) : 0;
        const qlonglong y = i < b.size() ? b[i].toLongLong(&okB) : 0;
        if (!okA || !okB)
            return false; // not a version we can compare
        if (x != y)
            return x > y;
    }
    return false;
}

void HomeViewController::checkServerAppVersion()
{
    const QString server = Common::getServerAppVersion();
    if (server.isEmpty() || !isNewerVersion(server, Common::getAppVersion()))
        return;
    auto *alert = new AlertView(QStringLiteral("提示"),
                                QStringLiteral("青禾圈iOS端发布了新版本，您确定要升级到最新应用"), this,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    Views::setTag(alert, kTagUpdateAlert);
    alert->show(window());
}

void HomeViewController::clickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    const int tag = Views::tag(alertView);
    if (tag == kTagUpdateAlert) {
        const QUrl address(ServerURL::getVersionUpdateURL(), QUrl::StrictMode);
        if (address.isValid() && ContentWebView::isWebAddress(address))
            DocumentInteractionController::openURL(address);
    } else if (tag == kTagProfileAlert) {
        ViewController *settings = Routes::userSetting();
        if (settings && navigationController())
            navigationController()->pushViewController(settings, true);
        else
            delete settings;
    }
}

void HomeViewController::exitAppAction()
{
    AppState::returnToFirstStart();
}

} // namespace kerav
