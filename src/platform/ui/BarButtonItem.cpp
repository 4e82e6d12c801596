/*
 * Holds one bar item's state and announces changes of title, image, tint and enabled flag through
 * changed(). Taps come in through trigger(), which passes them on only while the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

namespace kerav {

BarButtonItem::BarButtonItem(QObject *parent) : QObject(parent)
{}

BarButtonItem::BarButtonItem(const QString &title, Style style, QObject *parent)
    : QObject(parent), m_title(title), m_style(style)
{}

BarButtonItem::BarButtonItem(const QPixmap &image, Style style, QObject *parent)
    : QObject(parent), m_image(image), m_style(style)
{}

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent) : QObject(parent), m_customView(customView)
{
    // A shown widget without a parent would open as a window of its own.
    if (customView)
        customView->hide();
}

// The view is held by a QPointer, which reads null once the view is destroyed elsewhere, so it is
// not deleted twice.
BarButtonItem::~BarButtonItem()
{
    // A view that no bar took is the item's own.
    if (m_customView && !m_customView->parentWidget())
        delete m_customView.data();
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void BarButtonItem::setImage(const QPixmap &image)
{
    m_image = image;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    m_tint = color;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    // Setting the same value again emits nothing.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::trigger()
{
    if (m_enabled)
        emit triggered();
}

} // namespace kerav
