/*
 * Paints one horizontally centred line of text through QTextLayout, with chosen character runs in
 * a second font. The setters just store their values and ask for a repaint; paintEvent builds the
 * layout again from the stored state, so the setters can be called in any order.
 */
#include "meeting/dial/MeetingTipLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace kerav {

MeetingTipLabel::MeetingTipLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emphasisFont = m_font;
}

void MeetingTipLabel::setText(const QString &text, const QList<QPair<int, int>> &emphasis)
{
    m_text = text;
    m_emphasis = emphasis;
    update();
}

void MeetingTipLabel::setFonts(const QFont &font, const QFont &emphasisFont)
{
    m_font = font;
    m_emphasisFont = emphasisFont;
    update();
}

void MeetingTipLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void MeetingTipLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_text.isEmpty())
        return;
    QTextLayout layout(m_text, m_font);
    QList<QTextLayout::FormatRange> formats;
    // A run is a start and a length, not a start and an end: (2, 3) puts characters 2, 3 and 4 in
    // the emphasis font.
    for (const auto &run : m_emphasis) {
        QTextLayout::FormatRange range;
        range.start = run.first;
        range.length = run.second;
        range.format.setFont(m_emphasisFont);
        formats << range;
    }
    layout.setFormats(formats);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // The centring works within this width, and it has to be set before endLayout().
    line.setLineWidth(width());
    layout.endLayout();
    QPainter painter(this);
    painter.setPen(m_color);
    layout.draw(&painter, QPointF(0, (height() - line.height()) / 2));
}

} // namespace kerav
