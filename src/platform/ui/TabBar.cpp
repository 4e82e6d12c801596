/*
 * Draws the bar's ground and top line, and fills it with one Button per item. A click leaves only
 * as the tapped signal with the item's index; the highlight moves when the owner calls
 * setSelectedIndex. Titles, colours and pictures are refreshed by restyle(), slot geometry by
 * resizeEvent().
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/PlatformColors.h"

#include <QPainter>

namespace kerav {

TabBar::TabBar(QWidget *parent)
    : QWidget(parent), m_tint(PlatformColors::kTint), m_background(PlatformColors::kTabBarGround)
{
    resize(320, kHeight);
}

void TabBar::setItems(const QList<Item> &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new Button(Button::Custom, this);
        QFont f = b->font();
        f.setPixelSize(10);
        b->setFont(f);
        b->setTitle(items[i].title);
        // The index is captured by value, which holds because setItems replaces all buttons
        // together.
        connect(b, &QAbstractButton::clicked, this, [this, i] { emit tapped(i); });
        b->show();
        m_buttons << b;
    }
    restyle();
    // The handler ignores its argument, so null is fine; this places the new buttons without
    // waiting for a real resize.
    resizeEvent(nullptr);
}

Button *TabBar::buttonAt(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void TabBar::setSelectedIndex(int index)
{
    // Not range checked: -1 or an index past the end leaves no button highlighted.
    m_selected = index;
    restyle();
}

void TabBar::setTintColor(const QColor &color)
{
    m_tint = color;
    restyle();
}

void TabBar::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TabBar::restyle()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool current = i == m_selected;
        const Item &item = m_items[i];
        Button *b = m_buttons[i];
        b->setTitleColor(current ? m_tint : PlatformColors::kTabItem);
        b->setImage(current && !item.selectedImage.isNull() ? item.selectedImage : item.image);
        b->setSelected(current);
    }
}

void TabBar::resizeEvent(QResizeEvent *)
{
    const int n = m_buttons.size();
    for (int i = 0; i < n; ++i) {
        // Each edge is computed from the full width, so slots meet without gaps: 320 over 3 gives
        // edges 0, 106, 213 and 320.
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        m_buttons[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    p.fillRect(QRectF(0, 0, width(), 0.5), FixedColors::shade(76));
}

} // namespace kerav
