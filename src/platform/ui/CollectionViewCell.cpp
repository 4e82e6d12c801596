/*
 * Places a cell from its layout attributes and chooses how its content reaches the screen. At full
 * scale and opacity the content widget paints itself as a child; otherwise it is hidden and
 * paintEvent() renders it into a pixmap, drawn stretched and faded. applyLayoutAttributes() sets
 * m_transformed, which paintEvent() and resizeEvent() both read to tell the two modes apart.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/FixedColors.h"

#include <QPainter>

namespace kerav {

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new QWidget(this))
{}

void CollectionViewCell::applyLayoutAttributes(const CollectionViewLayoutAttributes &attributes)
{
    m_attributes = attributes;
    const QSize size = attributes.size.toSize();
    if (m_contentView->size() != size) {
        m_contentView->resize(size);
        layoutSubviews();
    }
    // The geometry takes in the scale: a 100x60 item centred at (50, 30) with scale 0.5 gets a
    // 50x30 cell at (25, 15).
    const QRect frame = attributes.transformedFrame().toRect();
    setGeometry(frame);
    const bool transformed = !qFuzzyCompare(attributes.scale, 1.0) || attributes.alpha < 1.0;
    if (transformed != m_transformed) {
        m_transformed = transformed;
        // A transformed cell draws a picture of its content; the content
        // itself is hidden so that it does not draw untransformed.
        m_contentView->setVisible(!transformed);
    }
    if (!transformed)
        m_contentView->move(0, 0);
    setVisible(attributes.alpha > 0);
    update();
}

void CollectionViewCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void CollectionViewCell::setSelectedBackgroundColor(const QColor &color)
{
    m_selectedBackground = color;
    update();
}

void CollectionViewCell::prepareForReuse()
{
    // Goes through the virtual setter, so a subclass's selected look is undone too. The selected
    // background colour stays.
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::resizeEvent(QResizeEvent *)
{
    if (!m_transformed && m_contentView->size() != size()) {
        m_contentView->resize(size());
        layoutSubviews();
    }
}

void CollectionViewCell::paintEvent(QPaintEvent *)
{
    if (!m_transformed) {
        if ((m_selected || m_highlighted) && m_selectedBackground.isValid())
            QPainter(this).fillRect(rect(), m_selectedBackground);
        return;
    }
    const QSize size = m_contentView->size();
    if (size.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: 100x60 at ratio 2 makes 200x120 pixels, while the
    // ratio set next keeps drawing in logical units.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's pixels are undefined until filled.
    picture.fill(FixedColors::kClear);
    m_contentView->render(&picture);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(qBound(0.0, m_attributes.alpha, 1.0));
    // Stretching to the cell's rect, already scaled, is what applies the scale.
    painter.drawPixmap(rect(), picture);
}

} // namespace kerav
