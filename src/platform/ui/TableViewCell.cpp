/*
 * A row widget that creates its title, detail label and image view when they are first asked for
 * and places them by style. They sit in m_contentView, which layoutSubviews() narrows to make room
 * for the accessory, while paintEvent() draws the background, accessory and separator on the cell
 * itself. Setters store a value and ask for a repaint; a new accessory also lays out again. Reuse
 * clears just the selected and highlighted marks, so texts and image stay until they are set for
 * the new row.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlatformColors.h"

#include <QLabel>
#include <QPainter>

namespace kerav {

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_style(style), m_reuseIdentifier(reuseIdentifier), m_contentView(new QWidget(this)),
      m_background(PlatformColors::kGround), m_selectedBackground(PlatformColors::kSelection)
{
    // A starting size, so that subviews created before the table places the cell are laid out with
    // usable widths.
    resize(320, 44);
}

QLabel *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(m_contentView);
        QFont f = m_textLabel->font();
        f.setPixelSize(m_style == Subtitle ? 16 : 17);
        m_textLabel->setFont(f);
        m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_textLabel->show();
        layoutSubviews();
    }
    return m_textLabel;
}

// Asking creates the label and can move the title: in a Subtitle cell the first call shifts it
// from the full height to the upper line.
QLabel *TableViewCell::detailTextLabel()
{
    if (!m_detailLabel) {
        m_detailLabel = new Label(m_contentView);
        QFont f = m_detailLabel->font();
        f.setPixelSize(m_style == Subtitle ? 12 : 15);
        m_detailLabel->setFont(f);
        QPalette pal = m_detailLabel->palette();
        pal.setColor(QPalette::WindowText, PlatformColors::kDetailText);
        m_detailLabel->setPalette(pal);
        m_detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (m_style == Value1)
            m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->show();
        layoutSubviews();
    }
    return m_detailLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView(m_contentView);
        m_imageView->setContentMode(ImageView::ScaleAspectFit);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(Accessory accessory)
{
    m_accessory = accessory;
    layoutSubviews();
    update();
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TableViewCell::setSeparator(bool shown, const QColor &color, int leftInset)
{
    m_separator = shown;
    m_separatorColor = color;
    m_separatorInset = leftInset;
    update();
}

void TableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    update();
}

void TableViewCell::prepareForReuse()
{
    // No repaint is asked for here; the table calls setSelected() when it places the cell, and
    // that does it.
    m_selected = false;
    m_highlighted = false;
}

void TableViewCell::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

void TableViewCell::layoutSubviews()
{
    const int accessoryW = m_accessory == AccessoryNone ? 0 : 33;
    m_contentView->setGeometry(0, 0, width() - accessoryW, height());
    int x = 15;
    // An image view without an image takes no room, and the text starts at 15. Otherwise the image
    // is a square of at most 40: in a cell 44 high it is 36, and the text starts at 66.
    if (m_imageView && !m_imageView->image().isNull()) {
        const int side = qMin(height() - 8, 40);
        m_imageView->setGeometry(x, (height() - side) / 2, side, side);
        x += side + 15;
    }
    const int w = m_contentView->width() - x - 10;
    if (m_style == Subtitle && m_detailLabel) {
        // Two lines about the middle: in a cell 44 high the title covers 1 to 22 and the detail 23
        // to 39.
        if (m_textLabel)
            m_textLabel->setGeometry(x, height() / 2 - 21, w, 21);
        m_detailLabel->setGeometry(x, height() / 2 + 1, w, 16);
    } else if (m_style == Value1 && m_textLabel && m_detailLabel) {
        // The title keeps its width; the value takes the rest on the right.
        const int textW = qMin(m_textLabel->sizeHint().width(), w);
        // With w at 262, a title of 80 leaves 172 for the value. A title wider than w is cut to w,
        // and the value gets width 0, not a negative one.
        m_textLabel->setGeometry(x, 0, textW, height());
        m_detailLabel->setGeometry(x + textW + 10, 0, qMax(0, w - textW - 10), height());
    } else {
        // Also reached by Subtitle and Value1 cells that lack the label they would share the room
        // with, so a lone label gets the full height.
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, w, height());
        if (m_detailLabel)
            m_detailLabel->setGeometry(x, 0, w, height());
    }
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // With SelectionNone the marks are still kept, just not drawn.
    const bool marked = (m_selected || m_highlighted) && m_selectionStyle != SelectionNone;
    p.fillRect(rect(), marked ? m_selectedBackground : m_background);
    if (m_accessory == DisclosureIndicator) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PlatformColors::kUnchecked, 2));
        // Centred within the 33 pixels that layoutSubviews() keeps free of the content view.
        const double cx = width() - 18, cy = height() / 2.0;
        p.drawPolyline(QPolygonF({QPointF(cx - 3, cy - 6), QPointF(cx + 3, cy), QPointF(cx - 3, cy + 6)}));
    } else if (m_accessory == Checkmark) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PlatformColors::kTint, 2));
        const double cx = width() - 20, cy = height() / 2.0;
        p.drawPolyline(QPolygonF({QPointF(cx - 6, cy), QPointF(cx - 2, cy + 4), QPointF(cx + 6, cy - 5)}));
    }
    // Painted after the background so that it shows on marked rows too. Half a unit is one device
    // pixel on a screen with a ratio of 2.
    if (m_separator && m_separatorColor.isValid())
        p.fillRect(QRectF(m_separatorInset, height() - 0.5, width() - m_separatorInset, 0.5),
                   m_separatorColor);
}

} // namespace kerav
