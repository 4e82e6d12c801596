/*
 * Paints the text twice: first its outline as a stroked path placed in rectStroke, then the normal
 * text over it in the label's whole rectangle. The stroke is centred on the glyph edges, so the
 * text covers its inner half, and a width of 4 shows about 2 outside.
 */
#include "ui/views/StrokeLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace kerav {

namespace {

// The text's outline placed in the rectangle as the label aligns its text.
QPainterPath textPath(const QString &text, const QFont &font, const QRectF &rect, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    // addText() wants the baseline, not the top: in a rectangle from 0 to 20 with a text height of
    // 16 and an ascent of 12, y is 10 - 8 + 12 = 14.
    const double y = rect.center().y() - metrics.height() / 2 + metrics.ascent();
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    return path;
}

} // namespace

void StrokeLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (fStrokeLineWidth > 0 && colorStroke.isValid()) {
        QPen pen(colorStroke, fStrokeLineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(textPath(text(), font(), rectStroke, alignment()), pen);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRectF(rect()), int(alignment()), text());
}

} // namespace kerav
