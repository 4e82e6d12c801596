#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace kerav {

class NavigationBar;

// A stack of screens under a system bar. The top screen fills the area below
// the bar (or the whole container while the bar is hidden). A screen that
// prefers the bar hidden hides it while on top; the others show it. Popped
// screens are deleted once they have disappeared, unless their owner keeps
// them (ViewController::setKeptByOwner).
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(QWidget *parent = nullptr);
    explicit NavigationController(ViewController *root, QWidget *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *controller, bool animated);
    // Answers whether a screen was popped (the root stays).
    bool popViewController(bool animated);
    void popToRootViewController(bool animated);
    void popToViewController(ViewController *controller, bool animated);
    // Replaces the stack; screens left out are deleted.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The top screen, or what the container presents.
    ViewController *visibleViewController() const;

    NavigationBar *navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Let each screen's preference decide whether the bar shows (on by default).
    void setViewControllerBasedNavigationBarAppearance(bool on) { m_screenBasedBar = on; }

    // Called when a screen changes its bar preference.
    void screenPreferencesChanged(ViewController *controller);

    // Whether any screen above the root asks the tab bar to hide.
    bool wantsBottomBarHidden() const;

    // The frame of a screen in the container for the current bar state.
    QRect contentRect() const;

protected:
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
                    QList<ViewController *> removed);
    void finishRunning();
    void applyTop();

    NavigationBar *m_bar;
    QList<QPointer<ViewController>> m_stack;
    bool m_barHidden = false;
    bool m_screenBasedBar = true;
    std::function<void()> m_running;
};

} // namespace kerav
