/*
 * Gives a screen its background, title colour, back item and hidden tab bar through the appearance
 * callbacks. viewDidLoad sets the background and subscribes to skin changes, viewWillAppear builds
 * a fresh back item, and the tab bar is hidden on appearing and shown again on leaving. Back and
 * left items lead to backForePage, right items to righBarClick, so a subclass changes the
 * behaviour by overriding those two. Overrides of the callbacks must call the base versions, or
 * these steps are lost.
 */
#include "ui/screens/CommonViewController.h"

#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PlatformColors.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Views.h"
#include "ui/screens/SNUIBarButtonItem.h"

namespace kerav {

CommonViewController::CommonViewController(QWidget *parent) : ViewController(parent)
{}

void CommonViewController::setTabBarHidden(bool hidden)
{
    // A screen outside a tab bar controller has no tab bar to change, so the call does nothing.
    if (TabBarController *tab = tabBarController())
        tab->setTabBarHidden(hidden);
}

void CommonViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_bFirstAppear = true;
    setTabBarHidden(true);
    applyBaseBackground();
    NotificationCenter::defaultCenter().addObserver(
        Notices::kRefreshSkin, this, [this](const Notification &) {
            // A colour the screen set itself is its own business.
            if (autoFillBackground() && palette().color(QPalette::Window) == m_baseBackground)
                applyBaseBackground();
        });
}

void CommonViewController::applyBaseBackground()
{
    // White in the day skin; the night skin's function colour keeps the
    // content area from glaring white.
    m_baseBackground = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    // An invalid skin colour is replaced before it is stored, so that m_baseBackground holds the
    // colour really painted. The skin handler compares the two to tell whether the screen has
    // chosen its own.
    if (!m_baseBackground.isValid())
        m_baseBackground = PlatformColors::kGround;
    Views::setBackgroundColor(this, m_baseBackground);
}

void CommonViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_isNeedBackItem) {
        auto *item = new BarButtonItem(static_cast<QWidget *>(getLeftButtonWithColor()), this);
        // The new item goes on the bar before the old one is deleted, so the navigation item is
        // not left pointing at a deleted item. On the first appearance old is null, and deleting
        // null does nothing.
        BarButtonItem *old = m_backItem;
        m_backItem = item;
        navigationItem()->setLeftBarButtonItem(item);
        delete old;
    }
    setTabBarHidden(true);
}

void CommonViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Hidden once more, because a leaving screen of this class shows the tab bar in
    // viewWillDisappear; should that run after this screen's viewWillAppear, the bar would
    // otherwise stay.
    setTabBarHidden(true);
}

void CommonViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    setTabBarHidden(false);
}

void CommonViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_bFirstAppear = false;
}

void CommonViewController::setTitle(const QString &title)
{
    ViewController::setTitle(title);
    // Before the screen is in a container there is no bar to colour, and just the text is set.
    setTitleColor(SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color")));
}

void CommonViewController::setTitleImage(const QPixmap &image)
{
    ViewController::setTitle(QString());
    auto *view = new ImageView(image);
    view->sizeToFit();
    navigationItem()->setTitleView(view);
}

void CommonViewController::setTitleColor(const QColor &color)
{
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTitleTextColor(color);
}

Button *CommonViewController::getLeftButtonWithColor()
{
    return SNUIBarButtonItem::backArrowButton(this, [this] { backForePage(); });
}

BarButtonItem *CommonViewController::leftBtnItemWithTitle(const QString &title)
{
    // Both left makers share this pointer: after a title item is made, asking for an image item
    // answers the title item and ignores the image name. The caller places the item on the bar
    // itself. Should the item be destroyed, the QPointer turns null and the next call makes a new
    // one.
    if (!m_leftBtnItem)
        m_leftBtnItem = SNUIBarButtonItem::itemWithTitle(title, 1, this, [this] { backForePage(); });
    return m_leftBtnItem;
}

BarButtonItem *CommonViewController::leftBtnItemWithImage(const QString &imageName)
{
    if (!m_leftBtnItem)
        m_leftBtnItem = SNUIBarButtonItem::itemWithImage(imageName, 1, this, [this] { backForePage(); });
    return m_leftBtnItem;
}

BarButtonItem *CommonViewController::rightBtnItemWithTitle(const QString &title)
{
    if (!m_rightBtnItem) {
        m_rightBtnItem = SNUIBarButtonItem::itemWithTitle(title, 1, this, [this] { righBarClick(); });
        m_rightBtnItem->setTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color")));
        navigationItem()->setRightBarButtonItem(m_rightBtnItem);
    }
    return m_rightBtnItem;
}

BarButtonItem *CommonViewController::rightBtnItemWithImage(const QString &imageName)
{
    if (!m_rightBtnItem) {
        m_rightBtnItem = SNUIBarButtonItem::itemWithImage(imageName, 1, this, [this] { righBarClick(); });
        navigationItem()->setRightBarButtonItem(m_rightBtnItem);
    }
    return m_rightBtnItem;
}

void CommonViewController::backForePage()
{
    NavigationController *nav = navigationController();
    // A pop that removes nothing tests false and falls through to the dismissal below.
    if (nav && nav->popViewController(true))
        return;
    // The root of a presented stack has nothing to pop: it goes back by
    // ending the presentation, or its back item would lead nowhere.
    if (presentingViewController())
        dismissViewController(true);
}

} // namespace kerav
