/*
 * Turns an alert's callbacks into an answer that a blocking caller can read after its event loop
 * has ended. A press stores the field's text, the index and the pressed flag before it quits the
 * loop, so all three are in place when the asking call goes on.
 */
#include "ui/alerts/ModalAlertDelegate.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPropertyAnimation>

namespace kerav {

ModalAlertDelegate::ModalAlertDelegate(QEventLoop *loop) : currentLoop(loop)
{}

ModalAlertDelegate::~ModalAlertDelegate()
{
    text.clear();
}

void ModalAlertDelegate::clickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (auto *field = qobject_cast<QLineEdit *>(alertView ? alertView->viewWithTag(kTextFieldTag) : nullptr))
        text = field->text();
    // A negative index would wrap to a huge number as unsigned, so -1 is kept as 0, while 2 stays
    // 2.
    index = unsigned(qMax(0, buttonIndex));
    bClicked = true;
    if (currentLoop)
        currentLoop->quit();
}

void ModalAlertDelegate::didPresentAlertView(AlertView *alertView)
{
    if (onPresent)
        onPresent(alertView);
}

bool ModalAlertDelegate::isLandscape(const QWidget *window)
{
    const QWidget *w = window ? window : QApplication::activeWindow();
    return w && w->width() > w->height();
}

void ModalAlertDelegate::moveAlert(AlertView *alertView)
{
    if (!alertView)
        return;
    QWidget *box = alertView->contentView();
    // These are centres: in portrait a box of 280 by 120 moves its corner to (20, 120).
    const QPoint centre = isLandscape(alertView->window()) ? QPoint(240, 90) : QPoint(160, 180);
    auto *anim = new QPropertyAnimation(box, "pos", box);
    anim->setDuration(250);
    anim->setEasingCurve(QEasingCurve::InOutQuad);
    anim->setEndValue(centre - QPoint(box->width() / 2, box->height() / 2));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    if (QWidget *field = alertView->viewWithTag(kTextFieldTag))
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace kerav
