#include "platform/ui/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

namespace kerav {

QString Label::shownText() const
{
    const QString full = text();
    if (full.isEmpty() || wordWrap() || full.contains(QLatin1Char('\n')))
        return full;
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(full)))
        return full;
    const int width = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(full, Qt::ElideRight, qMax(0, width));
}

QString Label::fitLines(const QString &text, const QFont &font, int width, int lines)
{
    lines = qMax(1, lines);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = -1;
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (++count == lines)
            lastStart = line.textStart();
        if (count > lines)
            break;
    }
    layout.endLayout();
    if (count <= lines)
        return text;
    const QString rest = text.mid(lastStart).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(lastStart) + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

void Label::setFittingText(const QString &text)
{
    setWordWrap(true);
    const int width = contentsRect().width() - 2 * margin();
    // Fallback fonts (Chinese among them) can set lines further apart than
    // the label's own font says, so the label measures what it would show.
    int lines = qMax(1, height() / qMax(1, fontMetrics().lineSpacing()));
    for (;; --lines) {
        setText(fitLines(text, font(), width, lines));
        if (lines == 1 || heightForWidth(this->width()) <= height())
            return;
    }
}

void Label::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace kerav
