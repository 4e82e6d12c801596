/*
 * Keeps a list of child screens, shows the selected one and sizes them all to the room the tab bar
 * leaves. A tap on the bar runs setSelectedIndex, which swaps the screens and their appearance
 * transitions, then is announced by didSelectViewController. Two separate flags, one set by code
 * and one derived from the selected tab's navigation stack, decide whether the bar is hidden;
 * changes to either go through applyHidden, which lays out again and signals.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"

namespace kerav {

TabBarController::TabBarController(QWidget *parent) : ViewController(parent), m_tabBar(new TabBar(this))
{
    // The selection is done before the signal, so listeners see the new tab. A tap on the current
    // tab changes nothing but is still signalled.
    connect(m_tabBar, &TabBar::tapped, this, [this](int index) {
        setSelectedIndex(index);
        emit didSelectViewController(index);
    });
}

TabBarController::~TabBarController()
{
    for (const auto &c : m_controllers)
        delete c.data();
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_controllers)
        if (c)
            out << c;
    return out;
}

ViewController *TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_controllers.size() ? m_controllers[m_selected].data() : nullptr;
}

QList<ViewController *> TabBarController::appearanceChildren() const
{
    if (ViewController *c = selectedViewController())
        return {c};
    return {};
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    ViewController *old = selectedViewController();
    const bool visible = isAppeared();
    // The old screen gets its complete disappearance before it can be scheduled for deletion
    // below.
    if (old && visible) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    // Screens that are also in the new list survive; the others are deleted later, from the event
    // loop.
    for (const auto &c : m_controllers)
        if (c && !controllers.contains(c))
            c->deleteLater();
    m_controllers.clear();
    for (ViewController *c : controllers) {
        if (!c)
            continue;
        addChildViewController(c);
        c->setParent(this);
        c->hide();
        m_controllers << c;
    }
    // Without this reset, setSelectedIndex(0) would return early if tab 0 had been selected
    // before.
    m_selected = -1;
    tabItemsChanged();
    if (!m_controllers.isEmpty())
        setSelectedIndex(0);
}

void TabBarController::tabItemsChanged()
{
    QList<TabBar::Item> items;
    for (ViewController *c : viewControllers()) {
        ViewController *src = c;
        // A stack shows its root's slot unless it has its own.
        if (auto *nav = qobject_cast<NavigationController *>(c);
            nav && nav->tabBarTitle().isEmpty() && !nav->viewControllers().isEmpty())
            src = nav->viewControllers().first();
        items << TabBar::Item{src->tabBarTitle(), src->tabBarImage(), src->tabBarSelectedImage()};
    }
    m_tabBar->setItems(items);
    m_tabBar->setSelectedIndex(m_selected);
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    ViewController *from = selectedViewController();
    ViewController *to = m_controllers[index];
    const bool visible = isAppeared();
    // The view is loaded before its appearance transition begins. The transitions then enclose the
    // swap: both begin, the new screen is shown and the old one hidden, and both end, the old one
    // first. While this controller has not appeared, only the swap happens.
    to->loadViewIfNeeded();
    if (visible && from)
        from->beginAppearanceTransition(false, false);
    if (visible)
        to->beginAppearanceTransition(true, false);
    // Set before applyHidden, whose signal may make listeners ask for the selected tab.
    m_selected = index;
    m_tabBar->setSelectedIndex(index);
    // The flag set by code is passed on unchanged; only the stack's part is worked out again for
    // the new tab.
    applyHidden(m_tabBarHidden, stackHidesTabBar(to));
    relayout();
    to->show();
    m_tabBar->raise();
    if (from)
        from->hide();
    if (visible && from)
        from->endAppearanceTransition();
    if (visible)
        to->endAppearanceTransition();
}

void TabBarController::setTabBarHidden(bool hidden)
{
    if (m_tabBarHidden != hidden)
        applyHidden(hidden, m_stackHidesTabBar);
}

// Signals only when the combined state changes. If code has hidden the bar and the stack's wish
// goes from true to false, the bar stays hidden and nothing is emitted.
void TabBarController::applyHidden(bool hidden, bool stackHides)
{
    const bool was = isTabBarHidden();
    m_tabBarHidden = hidden;
    m_stackHidesTabBar = stackHides;
    relayout();
    if (was != isTabBarHidden())
        emit tabBarHiddenChanged(isTabBarHidden());
}

void TabBarController::setKeepsTabBarOff(bool off)
{
    m_keepsTabBarOff = off;
    relayout();
}

bool TabBarController::stackHidesTabBar(const ViewController *tab) const
{
    // The cast gives null for a plain screen and for no selection, and neither hides the bar. With
    // roots only on, a stack of two screens hides it and a stack of one leaves it to
    // wantsBottomBarHidden().
    const auto *nav = qobject_cast<const NavigationController *>(tab);
    if (!nav)
        return false;
    return nav->wantsBottomBarHidden() || (m_rootsOnly && nav->viewControllers().size() > 1);
}

void TabBarController::setShowsTabBarOnRootsOnly(bool on)
{
    m_rootsOnly = on;
    applyHidden(m_tabBarHidden, stackHidesTabBar(selectedViewController()));
}

void TabBarController::childStackChanged(NavigationController *child)
{
    // A stack in a background tab must not change the bar now; its wish is read when that tab is
    // selected. Titles are refreshed either way, since a tab's item may come from its stack's
    // root.
    if (child == selectedViewController())
        applyHidden(m_tabBarHidden, stackHidesTabBar(child));
    tabItemsChanged();
}

void TabBarController::resizeEvent(QResizeEvent *)
{
    relayout();
}

void TabBarController::relayout()
{
    const bool hidden = isTabBarHidden();
    m_tabBar->setVisible(!hidden && !m_keepsTabBarOff);
    m_tabBar->setGeometry(0, height() - TabBar::kHeight, width(), TabBar::kHeight);
    m_tabBar->raise();
    // Depends on the hidden state alone, not on m_keepsTabBarOff: at height 568 the screens get
    // 519 with the bar's room kept, and 568 when hidden. Unselected screens are sized too, so they
    // already fit when shown.
    const QRect area(0, 0, width(), hidden ? height() : height() - TabBar::kHeight);
    for (ViewController *c : viewControllers())
        c->setGeometry(area);
}

} // namespace kerav
