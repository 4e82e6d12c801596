/*
 * The window that holds the root screen and turns Escape into a step back. The key arrives through
 * the application-wide eventFilter() or through keyPressEvent(), and both offer it to the top
 * alert first, then to an open sheet, then to goBack(). The window also passes its own showing,
 * hiding and resizing on to the root screen.
 */
#include "platform/ui/PhoneWindow.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SecondPress.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

namespace kerav {

namespace {
// The window made last; it reads null once that window is gone.
QPointer<PhoneWindow> g_keyWindow;

bool isEscape(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// A screen encloses itself, and a null inner gives false.
bool encloses(const ViewController *outer, const ViewController *inner)
{
    for (const ViewController *p = inner; p; p = p->parentViewController())
        if (p == outer)
            return true;
    return false;
}

// A tab's root is where the road starts (the home of a login): going back
// from it would leave the tabs, whatever stack or presentation holds them.
bool isTabRoot(const ViewController *screen)
{
    const TabBarController *tabs = screen->tabBarController();
    if (!tabs)
        return false;
    const NavigationController *nav = screen->navigationController();
    // Without a stack the screen is itself a tab; with a stack around the tabs, that stack's back
    // would leave them. Only a stack inside a tab has screens to return from: in [A, B], A is the
    // tab's root and B is not.
    if (!nav || encloses(nav, tabs))
        return true;
    return nav->viewControllers().value(0) == screen;
}

// The alert on top answers Escape with its Escape button (its cancel
// button, or a "否" that changes nothing); one without waits for a choice.
void cancelTopAlert()
{
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    if (alerts.isEmpty())
        return;
    AlertView *top = alerts.last();
    if (top->escapeButtonIndex() >= 0)
        top->dismissWithClickedButtonIndex(top->escapeButtonIndex(), true);
}

} // namespace

PhoneWindow::PhoneWindow(QWidget *host) : QWidget(host)
{
    setFixedSize(screenSize());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    g_keyWindow = this;
    qApp->installEventFilter(this);
    SecondPress::install();
}

PhoneWindow::~PhoneWindow()
{
    qApp->removeEventFilter(this);
    // Deleted here, while the window is still whole, ahead of the children QWidget deletes later.
    delete m_root.data();
}

PhoneWindow *PhoneWindow::keyWindow()
{
    return g_keyWindow;
}

void PhoneWindow::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    ViewController *old = m_root;
    m_root = controller;
    if (old) {
        old->hide();
        // Deletion waits for the event loop, so the old root may itself be the caller.
        old->deleteLater();
    }
    if (controller) {
        controller->setParent(this);
        controller->setGeometry(rect());
        // In a window not yet visible, showEvent() sends these events instead, so the root does
        // not appear twice.
        if (isVisible()) {
            controller->beginAppearanceTransition(true, false);
            controller->show();
            controller->endAppearanceTransition();
        }
    }
}

bool PhoneWindow::goBack()
{
    ViewController *top = ViewController::topScreen(m_root);
    if (!top || top == m_root || isTabRoot(top))
        return false;
    if (QAbstractButton *back = top->backControl()) {
        // A disabled back control blocks the step altogether; falling through would pop a screen
        // that is holding the user.
        if (!back->isEnabled())
            return false;
        back->click();
        return true;
    }
    NavigationController *nav = top->navigationController();
    // The first screen of a stack cannot be popped, so a presented stack falls through to being
    // dismissed.
    if (nav && nav->popViewController(true))
        return true;
    if (top->presentingViewController()) {
        top->dismissViewController(true);
        return true;
    }
    return false;
}

void PhoneWindow::keyPressEvent(QKeyEvent *event)
{
    if (isEscape(event)) {
        if (!AlertView::visibleAlerts().isEmpty())
            cancelTopAlert();
        else if (!Sheets::cancelTop(window()))
            goBack();
        // Escape ends here even when nothing could go back.
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PhoneWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the focused widget gets it; the window's own keys come
    // through keyPressEvent.
    if (watched == this || !isEscape(event))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Passes over objects that are not widgets, such as the QWindow that gets the key first, and
    // widgets of other windows.
    if (!widget || widget->window() != window())
        return false;
    if (!AlertView::visibleAlerts().isEmpty()) {
        cancelTopAlert();
        // Swallowed even if the alert has no Escape button, so the key cannot act on the screen
        // beneath it.
        return true;
    }
    return Sheets::cancelTop(window()) || goBack();
}

void PhoneWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a window is minimised or restored,
    // and do not count as the screen appearing; hideEvent() makes the same distinction.
    if (m_root && !event->spontaneous()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->show();
        m_root->endAppearanceTransition();
    }
}

void PhoneWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_root && !event->spontaneous()) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

void PhoneWindow::resizeEvent(QResizeEvent *)
{
    if (m_root)
        m_root->setGeometry(rect());
}

} // namespace kerav
