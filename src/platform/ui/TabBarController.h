#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace kerav {

class NavigationController;
class TabBar;

// Screens side by side behind a bottom tab bar; one shows at a time. The bar
// hides while a tab's navigation stack holds a screen that asks for it (or,
// with setShowsTabBarOnRootsOnly, any screen above its root), or while told
// to (the two are kept apart, so a stack change does not undo what a screen
// asked for).
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    explicit TabBarController(QWidget *parent = nullptr);
    ~TabBarController() override;

    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const;

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;

    TabBar *tabBar() const { return m_tabBar; }
    bool isTabBarHidden() const { return m_tabBarHidden || m_stackHidesTabBar; }
    void setTabBarHidden(bool hidden);

    // Keeps the built-in bar off for an owner that draws its own bar in its
    // place; the hidden state and the room left for the bar go on as before.
    void setKeepsTabBarOff(bool off);
    bool keepsTabBarOff() const { return m_keepsTabBarOff; }

    // Shows the bar only while the current tab's stack shows its root: any
    // push hides it, whatever the screens on the stack ask for on the way,
    // and only the return to the root brings it back.
    void setShowsTabBarOnRootsOnly(bool on);

    // Called by a tab's stack after a push or pop, and by screens that change
    // their tab title or pictures.
    void childStackChanged(NavigationController *child);
    void tabItemsChanged();

signals:
    void didSelectViewController(int index);
    void tabBarHiddenChanged(bool hidden);

protected:
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void applyHidden(bool hidden, bool stackHides);
    bool stackHidesTabBar(const ViewController *tab) const;

    TabBar *m_tabBar;
    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
    bool m_tabBarHidden = false;
    bool m_stackHidesTabBar = false;
    bool m_keepsTabBarOff = false;
    bool m_rootsOnly = false;
};

} // namespace kerav
