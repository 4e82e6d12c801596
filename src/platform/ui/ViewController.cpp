/*
 * Gives screens their life cycle: content built once on first need, appearance hooks driven by a
 * four-state machine, and links to containers and to screens presented over one another.
 * Containment runs through m_parent and m_children, presentation through m_presenting and
 * m_presented. Presenting or dismissing begins the appearance transition on both screens, slides
 * one of them, and ends the transitions when the slide is done; a begin without its end leaves a
 * screen halfway. A screen with neither parent nor presenter runs its transitions from its own
 * show and hide events.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QShowEvent>

#include <memory>

namespace kerav {

namespace {
// Negative means not set; transitionDurationMs() then picks by platform.
int g_durationMs = -1;
} // namespace

ViewController::ViewController(QWidget *parent) : QWidget(parent)
{}

ViewController::~ViewController()
{
    // The items and widgets this screen owns go next; a bar that still shows
    // the screen must not rebuild from them half destroyed.
    if (m_navigationItem)
        QObject::disconnect(m_navigationItem, &NavigationItem::changed, nullptr, nullptr);
    // The presenter may have let go already, as a dismiss clears its link before the slide, and
    // may have presented another screen since.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    // What this screen presented lives in the window, not under it; it may
    // be hidden while this screen's widget part still goes away, and must
    // not reach back to it then.
    if (m_presented) {
        m_presented->m_presenting = nullptr;
        m_presented->deleteLater();
    }
}

int ViewController::transitionDurationMs()
{
    // On the offscreen platform slides take no time, so they finish before the call returns. A
    // duration that was set, 0 included, wins over this.
    if (g_durationMs < 0)
        return QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 300;
    return g_durationMs;
}

void ViewController::setTransitionDurationMs(int ms)
{
    g_durationMs = ms;
}

QWidget *ViewController::view()
{
    loadViewIfNeeded();
    return this;
}

// Runs viewDidLoad() once. m_loading stops a second run when viewDidLoad() itself calls view() or
// shows the screen.
void ViewController::loadViewIfNeeded()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    viewDidLoad();
    m_loading = false;
    m_loaded = true;
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    // An item not made yet needs nothing: navigationItem() gives it the stored title when it is
    // made.
    if (m_navigationItem)
        m_navigationItem->setTitle(title);
    emit titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem) {
        m_navigationItem = new NavigationItem(this);
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

// Finds the nearest one, starting at the parent, so a navigation controller does not find itself.
// Presentation links are not followed: a presented screen does not get its presenter's controller.
NavigationController *ViewController::navigationController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent)
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent)
        if (auto *tab = qobject_cast<TabBarController *>(p))
            return tab;
    return nullptr;
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_children)
        if (c)
            out << c;
    return out;
}

// Only links the two: no widget is moved and no appearance hook runs, which is left to the caller.
// Adding a present child again does nothing, so the list gets no duplicates; a child of another
// parent leaves that one first.
void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->m_parent = this;
    m_children << child;
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
}

void ViewController::setPrefersNavigationBarHidden(bool hidden)
{
    m_prefersBarHidden = hidden;
    if (NavigationController *nav = navigationController())
        nav->screenPreferencesChanged(this);
}

void ViewController::setTabBarItem(const QString &title, const QPixmap &image, const QPixmap &selectedImage)
{
    m_tabTitle = title;
    m_tabImage = image;
    m_tabSelectedImage = selectedImage;
    if (TabBarController *tab = tabBarController())
        tab->tabItemsChanged();
}

// Asking again for the direction already taken returns early, so no hook runs twice. A transition
// may turn round midway: an Appearing screen can go to Disappearing without a viewDidAppear().
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (m_appearState == AppearState::Appeared || m_appearState == AppearState::Appearing)
            return;
        loadViewIfNeeded();
        // Set before the hook, so a repeated call made from within it returns at once.
        m_appearState = AppearState::Appearing;
        // Kept for endAppearanceTransition(), which passes it to the matching did hook.
        m_pendingAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearState == AppearState::Disappeared || m_appearState == AppearState::Disappearing)
            return;
        m_appearState = AppearState::Disappearing;
        m_pendingAnimated = animated;
        viewWillDisappear(animated);
    }
    // Children follow their parent's hook. Each checks its own state, so one already there is left
    // as it is.
    for (ViewController *child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

// Completes whichever transition is under way. With none, it returns without touching the
// children, so an extra call does no harm.
void ViewController::endAppearanceTransition()
{
    if (m_appearState == AppearState::Appearing) {
        m_appearState = AppearState::Appeared;
        viewDidAppear(m_pendingAnimated);
    } else if (m_appearState == AppearState::Disappearing) {
        m_appearState = AppearState::Disappeared;
        viewDidDisappear(m_pendingAnimated);
    } else {
        return;
    }
    for (ViewController *child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::setVisible(bool visible)
{
    // Build the content first, so that the children made in viewDidLoad are
    // shown along with the screen.
    if (visible)
        loadViewIfNeeded();
    QWidget::setVisible(visible);
}

void ViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a screen on its own starts its transition here; a container or a presentation runs it
    // for the others. Spontaneous events, such as the window being restored, do not count as
    // appearing.
    if (!event->spontaneous() && !m_parent && !m_presenting && m_appearState == AppearState::Disappeared) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

void ViewController::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_parent && !m_presenting && m_appearState == AppearState::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

void ViewController::setBackControl(QAbstractButton *button)
{
    m_backControl = button;
}

// The screen's own control wins while it is visible. Otherwise the bar's left view serves,
// provided the bar is shown, this screen is on top and that view is a button.
QAbstractButton *ViewController::backControl() const
{
    if (m_backControl && m_backControl->isVisibleTo(window()))
        return m_backControl;
    NavigationController *nav = navigationController();
    if (!nav || nav == this || nav->isNavigationBarHidden() || nav->topViewController() != this)
        return nullptr;
    auto *control = qobject_cast<QAbstractButton *>(nav->navigationBar()->leftView());
    return control && control->isVisibleTo(window()) ? control : nullptr;
}

// Goes up through the presentations first, then down through the containers. Presentations are
// recorded on the outermost screen, so one climb is enough. A tab controller whose selected
// navigation controller shows a list gives that list; a null root gives null.
ViewController *ViewController::topScreen(ViewController *root)
{
    ViewController *screen = root;
    while (screen && screen->m_presented)
        screen = screen->m_presented;
    while (screen) {
        ViewController *inner = nullptr;
        if (auto *nav = qobject_cast<NavigationController *>(screen))
            inner = nav->topViewController();
        else if (auto *tab = qobject_cast<TabBarController *>(screen))
            inner = tab->selectedViewController();
        if (!inner)
            break;
        screen = inner;
    }
    return screen;
}

ViewController *ViewController::presentingViewController() const
{
    // Climbs the parents, because the link sits on the outermost presented screen, not on those
    // inside it.
    for (const ViewController *p = this; p; p = p->m_parent)
        if (p->m_presenting)
            return p->m_presenting;
    return nullptr;
}

// Goes out to the outermost parent, then up to the last screen presented over it, so a new
// presentation stacks on top of those already there.
ViewController *ViewController::presentationHost()
{
    ViewController *host = this;
    while (host->m_parent)
        host = host->m_parent;
    while (host->m_presented)
        host = host->m_presented;
    return host;
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    ViewController *host = presentationHost();
    QWidget *win = host->window();
    // The screen covered takes no more keys: what it focused lets go (a
    // comment's field would open its mention picker again under the one
    // its @ opened).
    if (QWidget *focused = QApplication::focusWidget(); focused && host->isAncestorOf(focused))
        focused->clearFocus();
    controller->removeFromParentViewController();
    // Set before show(): without it, showEvent() would take this for a screen on its own and run a
    // transition even when the host has not appeared.
    controller->m_presenting = host;
    host->m_presented = controller;
    controller->setParent(win);
    controller->setGeometry(QRect(QPoint(0, 0), win->size()));
    controller->loadViewIfNeeded();

    // Under a host that has not appeared, neither screen gets appearance calls.
    const bool visible = host->isAppeared();
    if (visible) {
        host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    // Needed even for a screen that was visible before, because setParent() hides the widget.
    controller->show();
    controller->raise();
    // What was asked before it came, as it loaded or as it began to appear
    // stays over it, with the keys.
    AlertView::raiseOpen(win);
    QPointer<ViewController> hostGuard = host;
    QPointer<ViewController> guard = controller;
    const int ms = animated ? transitionDurationMs() : 0;
    // What slides up takes no input until it stands, nor what it covers.
    const auto hold = std::make_shared<TransitionHold>();
    if (ms > 0)
        hold->begin(win);
    // The slide belongs to the controller. If that is destroyed midway, the callback goes unrun,
    // and the hold it shares is released by its destructor.
    Transition::run(
        {{controller, QPoint(0, win->height()), QPoint(0, 0)}}, ms,
        [hostGuard, guard, visible, hold, completion = std::move(completion)] {
            // Released first, so the hooks and the completion find a window that takes input
            // again.
            hold->release();
            if (visible) {
                if (hostGuard)
                    hostGuard->endAppearanceTransition();
                if (guard)
                    guard->endAppearanceTransition();
            }
            if (completion)
                completion();
        },
        controller);
}

// Dismisses what this screen presented or, failing that, the presented screen it sits in: called
// on a screen inside a presented navigation controller, it dismisses that controller. With nothing
// to dismiss, the completion still runs.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    if (m_presented) {
        finishDismiss(animated, std::move(completion));
        return;
    }
    for (ViewController *p = this; p; p = p->m_parent) {
        if (p->m_presenting) {
            p->m_presenting->finishDismiss(animated, std::move(completion));
            return;
        }
    }
    if (completion)
        completion();
}

void ViewController::finishDismiss(bool animated, std::function<void()> completion)
{
    ViewController *presented = m_presented;
    if (!presented) {
        // Already on its way out (a second dismiss during the slide).
        if (completion)
            completion();
        return;
    }
    // Whatever the presented screen presented goes first, at once.
    if (presented->m_presented)
        presented->finishDismiss(false, {});

    // Read after the inner dismiss, which ends at once and has brought this screen back to
    // Appeared if it was covered by a visible one.
    const bool visible = presented->isAppeared();
    if (visible) {
        presented->beginAppearanceTransition(false, animated);
        beginAppearanceTransition(true, animated);
    }
    // Cleared before the slide, so a second dismiss finds nothing and only runs its completion.
    m_presented = nullptr;
    QPointer<ViewController> self = this;
    QPointer<ViewController> guard = presented;
    const int ms = animated ? transitionDurationMs() : 0;
    // What slides away takes no input, and nor does what it uncovers until
    // it has gone.
    const auto hold = std::make_shared<TransitionHold>();
    if (ms > 0)
        hold->begin(presented, presented);
    // Starts from where the screen stands, which need not be the top. The slide belongs to the
    // presenter, since the leaving screen is deleted at its end.
    Transition::run(
        {{presented, presented->pos(), QPoint(0, presented->height())}}, ms,
        [self, guard, visible, hold, completion = std::move(completion)] {
            if (guard) {
                putAway(guard);
                if (visible)
                    guard->endAppearanceTransition();
                // Until here presentingViewController() still answers on the leaving screen,
                // viewDidDisappear() included.
                guard->m_presenting = nullptr;
                guard->deleteLater();
            }
            // Switches the leaving screen on again, by now hidden and due for deletion.
            hold->release();
            if (visible && self)
                self->endAppearanceTransition();
            if (completion)
                completion();
        },
        this);
}

void ViewController::putAway(ViewController *screen)
{
    // Done before hide(), because Qt moves the focus of a hidden widget on to the next one in the
    // tab order.
    if (QWidget *focused = QApplication::focusWidget(); focused && screen->isAncestorOf(focused))
        focused->clearFocus();
    screen->hide();
}

} // namespace kerav
