/*
 * Paints the app's own visible top-level windows into one image instead of asking the system for a
 * screen grab. An early return gives a null image when the canvas can't be made.
 */
#include "ui/views/ImageCategoryScreenshot.h"

#include "core/image/ImageCanvas.h"
#include "platform/ui/FixedColors.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace kerav {

QImage ImageCategory::screenshot()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal scale = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    QImage shot(ImageCanvas::pixelSize(QSizeF(area.size()) * scale), QImage::Format_ARGB32_Premultiplied);
    if (shot.isNull())
        return {};
    // With the ratio set, painting is in logical points: on a screen whose origin is (1920, 0), a
    // window at (2000, 50) lands at (80, 50).
    shot.setDevicePixelRatio(scale);
    shot.fill(FixedColors::kClear);
    QPainter painter(&shot);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        QScreen *on = window->screen();
        if (on && on != screen)
            continue;
        window->render(&painter, window->geometry().topLeft() - area.topLeft());
    }
    painter.end();
    return shot;
}

} // namespace kerav
