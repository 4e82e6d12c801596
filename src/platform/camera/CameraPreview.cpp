/*
 * Shows the camera's view above a bar of buttons and turns presses and camera failures into one
 * closing signal. m_ended is the latch: it is set before the signal goes out, so the first of
 * picture, cancel or failure wins and later ones are dropped. m_taking holds off a second capture
 * while one is under way. Under a parent, an event filter keeps the widget at the parent's size.
 */
#include "platform/camera/CameraPreview.h"

#include "platform/camera/StillCamera.h"
#include "platform/ui/FixedColors.h"

#include <QEvent>
#include <QPushButton>

namespace kerav {

CameraPreview::CameraPreview(StillCamera *camera, QWidget *parent) : QWidget(parent), m_camera(camera)
{
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Style sheets write the namespace's :: as --. Naming the class keeps the background from
    // spreading to the child widgets.
    setStyleSheet(
        QStringLiteral("kerav--CameraPreview { background: %1; }").arg(FixedColors::kMediaGround.name()));
    m_view = camera ? camera->makePreview(this) : new QWidget(this);
    m_bar = new QWidget(this);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("background: %1;").arg(FixedColors::css(FixedColors::shade(180))));
    // The bar's colours are the camera's own, the same by day and by night.
    m_take = new QPushButton(m_bar);
    m_take->setAccessibleName(QStringLiteral("拍照"));
    m_take->setToolTip(QStringLiteral("拍照"));
    m_take->setStyleSheet(
        QStringLiteral("QPushButton { background: white; border: 5px solid rgb(170, 170, 170);"
                       " border-radius: 33px; }"
                       "QPushButton:pressed { background: rgb(220, 220, 220); }"
                       "QPushButton:disabled { background: rgb(120, 120, 120); }"));
    m_cancel = new QPushButton(QStringLiteral("取消"), m_bar);
    m_cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                       " font-size: 17px; }")
            .arg(FixedColors::css(FixedColors::kOnFill), FixedColors::css(FixedColors::kClear)));
    connect(m_take, &QPushButton::clicked, this, &CameraPreview::take);
    connect(m_cancel, &QPushButton::clicked, this, &CameraPreview::cancel);
    if (camera)
        connect(camera, &StillCamera::failed, this, &CameraPreview::fail);
    // A child is not told when its parent resizes, hence the filter.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    } else {
        resize(320, 568);
    }
    // A hidden widget gets its resize event only when shown, so the children are placed here at
    // once.
    layoutViews();
}

void CameraPreview::take()
{
    if (m_ended || m_taking)
        return;
    // Also null when the camera was deleted after this widget was made.
    if (!m_camera) {
        fail(QStringLiteral("相机不可用"));
        return;
    }
    m_taking = true;
    m_take->setEnabled(false);
    // The answer may come after this widget is gone; the QPointer then reads null.
    QPointer<CameraPreview> self(this);
    m_camera->capture([self](const QImage &image, const QString &error) {
        // A picture that arrives after a cancel or a failure is dropped.
        if (!self || self->m_ended)
            return;
        self->m_taking = false;
        if (image.isNull()) {
            self->fail(error.isEmpty() ? QStringLiteral("拍照失败") : error);
            return;
        }
        // Nothing touches self after the signal, since a receiver may delete the widget.
        self->m_ended = true;
        emit self->taken(image);
    });
}

void CameraPreview::cancel()
{
    if (m_ended)
        return;
    m_ended = true;
    emit cancelled();
}

void CameraPreview::fail(const QString &message)
{
    if (m_ended)
        return;
    m_ended = true;
    emit failed(message);
}

bool CameraPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base answers false, so the parent still gets its own event.
    return QWidget::eventFilter(watched, event);
}

void CameraPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void CameraPreview::layoutViews()
{
    const int w = width();
    const int h = height();
    // At 320 by 568 the view takes the top 472 pixels and the bar the 96 below. The take button
    // then sits at x (320 - 66) / 2 = 127 and y 15 within the bar; its side of 66 with a corner
    // radius of 33 makes it round.
    m_view->setGeometry(0, 0, w, h - kBarHeight);
    m_bar->setGeometry(0, h - kBarHeight, w, kBarHeight);
    m_take->setGeometry((w - 66) / 2, (kBarHeight - 66) / 2, 66, 66);
    m_cancel->setGeometry(12, (kBarHeight - 44) / 2, 64, 44);
}

} // namespace kerav
