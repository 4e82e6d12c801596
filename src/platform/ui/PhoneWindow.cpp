#include "platform/ui/PhoneWindow.h"

#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShowEvent>

namespace kerav {

namespace {
QPointer<PhoneWindow> g_keyWindow;
}

PhoneWindow::PhoneWindow(QWidget *parent) : QWidget(parent)
{
    setFixedSize(screenSize());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    g_keyWindow = this;
}

PhoneWindow::~PhoneWindow()
{
    delete m_root.data();
}

QSize PhoneWindow::screenSize()
{
    const QString text =
        AppConfig::string(QStringLiteral("ui/phone_size"), QStringLiteral("320x568")).trimmed();
    if (text == QLatin1String("375x667"))
        return QSize(375, 667);
    return QSize(320, 568);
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
        old->deleteLater();
    }
    if (controller) {
        controller->setParent(this);
        controller->setGeometry(rect());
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
    if (!top || top == m_root)
        return false;
    if (QAbstractButton *back = top->backControl()) {
        if (!back->isEnabled())
            return false;
        back->click();
        return true;
    }
    NavigationController *nav = top->navigationController();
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
    // An alert answers for itself; Escape does not reach past it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        AlertView::visibleAlerts().isEmpty()) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PhoneWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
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
