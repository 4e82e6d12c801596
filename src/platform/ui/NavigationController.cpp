/*
 * Keeps a stack of screens and moves between them. The stack methods first finish a slide still
 * under way, then rewrite m_stack and call transition(), which starts the appearance events,
 * dresses the bar through applyTop() and slides the two screens. The work due after the slide is
 * stored in m_running, and finishRunning() carries it out when the slide ends or when the next
 * stack change comes first. The stack holds QPointers, so a screen deleted elsewhere drops out of
 * the lists built from it.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"

#include <memory>

namespace kerav {

NavigationController::NavigationController(QWidget *parent)
    : ViewController(parent), m_bar(new NavigationBar(this))
{
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    m_bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
}

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : NavigationController(parent)
{
    if (root)
        pushViewController(root, false);
}

NavigationController::~NavigationController()
{
    // Screens go before the bar, which may still hold their custom views.
    for (const auto &c : m_stack)
        delete c.data();
}

// Dead entries are left out, so an index here can differ from one in m_stack.
// popToViewController() works on this list and rebuilds m_stack from it.
QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_stack)
        if (c)
            out << c;
    return out;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    if (ViewController *p = presentedViewController())
        return p;
    return topViewController();
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

QRect NavigationController::contentRect() const
{
    if (m_barHidden)
        return rect();
    // At 320 by 568 this gives (0, 64, 320, 504); a container lower than the bar gives height 0,
    // not a negative one.
    return QRect(0, NavigationBar::kHeight, width(), qMax(0, height() - NavigationBar::kHeight));
}

void NavigationController::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
    for (ViewController *c : viewControllers())
        c->setGeometry(contentRect());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // While m_screenBasedBar is on, the next applyTop() sets the bar from the top screen's
    // preference again, so a value set by hand lasts only until then.
    m_barHidden = hidden;
    m_bar->setVisible(!hidden);
    m_bar->raise();
    if (ViewController *top = topViewController())
        top->setGeometry(contentRect());
}

bool NavigationController::wantsBottomBarHidden() const
{
    const auto stack = viewControllers();
    for (int i = 1; i < stack.size(); ++i)
        if (stack[i]->hidesBottomBarWhenPushed())
            return true;
    return false;
}

void NavigationController::screenPreferencesChanged(ViewController *controller)
{
    // A covered screen's change can wait: applyTop() reads its preference when it comes to the
    // top.
    if (controller == topViewController())
        applyTop();
}

void NavigationController::applyTop()
{
    ViewController *top = topViewController();
    const auto stack = viewControllers();
    if (top) {
        // With the stack [A, B, C] this is B's item; a lone root passes nullptr.
        NavigationItem *back = stack.size() > 1 ? stack[stack.size() - 2]->navigationItem() : nullptr;
        // A bar the screen hides makes no views for it; one that shows again
        // makes them once, for this screen.
        const bool hidden = top->prefersNavigationBarHidden();
        if (m_screenBasedBar && hidden)
            setNavigationBarHidden(true);
        m_bar->setItems(top->navigationItem(), back);
        if (m_screenBasedBar && !hidden)
            setNavigationBarHidden(false);
        top->setGeometry(contentRect());
    } else {
        m_bar->setItems(nullptr, nullptr);
    }
    if (TabBarController *tab = tabBarController())
        tab->childStackChanged(this);
}

void NavigationController::finishRunning()
{
    if (m_running) {
        // Moved out and cleared before it runs, so that a call back into finishRunning() from one
        // of its events finds nothing and the work is not done twice.
        auto run = std::move(m_running);
        m_running = nullptr;
        run();
    }
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward, bool animated,
                                      QList<ViewController *> removed)
{
    // Read once and captured below, so that each begin gets its matching end even if the container
    // appears or disappears during the slide.
    const bool visible = isAppeared();
    if (to) {
        // setParent() hides a widget, hence the show() further down. Loading comes before
        // applyTop(), so that what the screen sets on its item while loading is in the bar from
        // the start.
        to->setParent(this);
        to->loadViewIfNeeded();
    }
    if (visible && from && from != to)
        from->beginAppearanceTransition(false, animated);
    if (visible && to && from != to)
        to->beginAppearanceTransition(true, animated);
    applyTop();
    if (to) {
        to->setGeometry(contentRect());
        to->show();
        to->raise();
    }
    m_bar->raise();
    // What was asked as it loaded or began to appear stays over it, with the
    // keys it may have focused meanwhile.
    AlertView::raiseOpen(this);

    // The closure below may run a whole slide later, and a screen may be deleted by then; the
    // guards turn null instead of dangling.
    QPointer<ViewController> fromGuard = from;
    QPointer<ViewController> toGuard = to;
    QList<QPointer<ViewController>> gone;
    for (ViewController *r : removed)
        gone << r;
    const auto hold = std::make_shared<TransitionHold>();
    m_running = [this, fromGuard, toGuard, gone, visible, hold] {
        if (fromGuard && fromGuard != toGuard) {
            putAway(fromGuard);
            // A slide leaves the screen off to one side; this puts it back where it belongs for
            // its next showing.
            fromGuard->move(contentRect().topLeft());
            if (visible)
                fromGuard->endAppearanceTransition();
        }
        if (visible && toGuard && fromGuard != toGuard)
            toGuard->endAppearanceTransition();
        // All removed screens go here, not just the one that slid. One kept by its owner is hidden
        // and detached but not deleted.
        for (const auto &g : gone) {
            if (g) {
                g->hide();
                g->removeFromParentViewController();
                if (!g->isKeptByOwner())
                    g->deleteLater();
            }
        }
        hold->release();
    };

    // Without two different screens there is nothing to slide, so the first push and a replacement
    // that keeps the top finish at once.
    const int ms = animated && from && to && from != to ? transitionDurationMs() : 0;
    if (ms <= 0) {
        finishRunning();
        return;
    }
    const QPoint origin = contentRect().topLeft();
    const int w = width();
    QList<Transition::Move> moves;
    // At width 320 a push brings the new screen from x 320 to 0 while the old one drifts to -106,
    // a third of the way. A pop runs the same paths backwards.
    if (forward) {
        moves << Transition::Move{to, origin + QPoint(w, 0), origin};
        moves << Transition::Move{from, from->pos(), origin - QPoint(w / 3, 0)};
    } else {
        // On the way back the leaving screen must cover the returning one, and the bar must cover
        // both.
        to->lower();
        m_bar->raise();
        moves << Transition::Move{to, origin - QPoint(w / 3, 0), origin};
        moves << Transition::Move{from, from->pos(), origin + QPoint(w, 0)};
        from->raise();
        m_bar->raise();
    }
    // Nothing takes input until the slide ends: not the screen arriving,
    // whose bar already stands, nor the one popped, which is switched off.
    hold->begin(this, removed.contains(from) ? from : nullptr);
    // Ending through finishRunning() means the stored work runs once, whether the slide or a later
    // stack change gets there first.
    Transition::run(
        moves, ms, [this] { finishRunning(); }, this);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || viewControllers().contains(controller))
        return;
    finishRunning();
    ViewController *from = topViewController();
    controller->removeFromParentViewController();
    addChildViewController(controller);
    m_stack << controller;
    transition(from, controller, true, animated, {});
}

bool NavigationController::popViewController(bool animated)
{
    finishRunning();
    const auto stack = viewControllers();
    if (stack.size() < 2)
        return false;
    popToViewController(stack[stack.size() - 2], animated);
    return true;
}

void NavigationController::popToRootViewController(bool animated)
{
    const auto stack = viewControllers();
    if (!stack.isEmpty())
        popToViewController(stack.first(), animated);
}

void NavigationController::popToViewController(ViewController *controller, bool animated)
{
    finishRunning();
    QList<ViewController *> stack = viewControllers();
    const int index = stack.indexOf(controller);
    // Neither a screen that is not on the stack nor the one already on top starts a transition.
    if (index < 0 || index == stack.size() - 1)
        return;
    ViewController *from = stack.last();
    // Popping [A, B, C, D] to B removes C and D; D slides away and C goes unseen.
    QList<ViewController *> removed = stack.mid(index + 1);
    m_stack.clear();
    for (int i = 0; i <= index; ++i)
        m_stack << stack[i];
    transition(from, controller, false, animated, removed);
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishRunning();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = topViewController();
    QList<ViewController *> removed;
    for (ViewController *c : old)
        if (!controllers.contains(c))
            removed << c;
    m_stack.clear();
    for (ViewController *c : controllers) {
        if (!c)
            continue;
        // Newcomers start hidden because transition() shows only the new top; the rest wait
        // underneath.
        if (c->parentViewController() != this) {
            c->removeFromParentViewController();
            addChildViewController(c);
            c->setParent(this);
            c->hide();
        }
        m_stack << c;
    }
    ViewController *to = topViewController();
    // A top that was not on the old stack slides in as a push, any other as a pop: [A, B] to [A,
    // C] goes forward, [A, B] to [A] goes back. An empty list leaves no top, and transition() then
    // empties the bar and ends at once.
    transition(from, to, !old.contains(to), animated && from != to, removed);
}

} // namespace kerav
