/*
 * Works out the text a label shows, wrapped or cut with an ellipsis, and draws it where QLabel's
 * own painting would give something else. paintEvent() takes the text from shownText(); wrapped
 * plain text then goes through orphanFreeWidth(), which measures trial layouts and may narrow the
 * drawing area. setFittingText() acts earlier: it stores a text already shortened by fitLines(),
 * which painting then treats as the full text.
 */
#include "platform/ui/Label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace kerav {

namespace {

// The lines of the text wrapped at the width, as a painter wraps them, and
// the width each line's text takes.
QStringList wrappedLines(const QString &text, const QFont &font, int width, QList<double> *used = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next line is created: it decides where this line ends
        // and the next begins.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
        if (used)
            used->append(line.naturalTextWidth());
    }
    layout.endLayout();
    return lines;
}

// The characters of a line that are neither spaces nor punctuation.
int letters(const QString &line)
{
    int count = 0;
    for (const QChar c : line)
        if (!c.isSpace() && !c.isPunct())
            ++count;
    return count;
}

} // namespace

// Wraps once to measure, then again just below the width of the line before the last. If that line
// takes 98.2 in a width of 100, the second try is at 98, which pushes its end down. The narrower
// width counts only if the number of lines is unchanged and the last line now holds more than one
// letter.
int Label::orphanFreeWidth(const QString &text, const QFont &font, int width)
{
    QList<double> used;
    const QStringList lines = wrappedLines(text, font, width, &used);
    if (lines.size() < 2 || letters(lines.last()) != 1)
        return width;
    // Just too narrow for the line before as it stands: its last character
    // goes down.
    const int narrower = int(std::ceil(used.at(used.size() - 2))) - 1;
    const QStringList again = wrappedLines(text, font, narrower);
    return narrower > 0 && again.size() == lines.size() && letters(again.last()) > 1 ? narrower : width;
}

double Label::lineWidth(const QLabel *label)
{
    return std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

QString Label::shownText() const
{
    const QString full = text();
    if (full.isEmpty() || wordWrap() || full.contains(QLatin1Char('\n')))
        return full;
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(full)))
        return full;
    const int width = contentsRect().width() - 2 * margin();
    // A label narrower than its margins would give a negative width, so it is held at 0.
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
        // One line beyond the limit is enough to know that the text is too long.
        if (count > lines)
            break;
    }
    layout.endLayout();
    if (count <= lines)
        return text;
    // Everything from the start of the last allowed line is elided as one line, so line feeds in
    // it become spaces.
    const QString rest = text.mid(lastStart).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(lastStart) + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

// text() holds the shortened text afterwards, so when the label's size changes, call this again
// with the full text.
void Label::setFittingText(const QString &text)
{
    setWordWrap(true);
    const int width = contentsRect().width() - 2 * margin();
    // Fallback fonts (Chinese among them) can set lines further apart than
    // the label's own font says, so the label measures what it would show.
    int lines = qMax(1, height() / qMax(1, fontMetrics().lineSpacing()));
    // Starts from the count the font's line spacing promises, 2 for a height of 50 and a spacing
    // of 20, and drops a line until the wrapped text fits the height. One line is kept even if it
    // is too tall.
    for (;; --lines) {
        setText(fitLines(text, font(), width, lines));
        if (lines == 1 || heightForWidth(this->width()) <= height())
            return;
    }
}

void Label::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    const bool plain =
        textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    if (wordWrap() && plain && !shown.contains(QLatin1Char('\n'))) {
        // Wrapped text is drawn so that its last line holds more than one character.
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const int fit = orphanFreeWidth(shown, font(), area.width());
        if (fit < area.width()) {
            const int spare = area.width() - fit;
            // Left and right swap in a right-to-left layout, so the alignment is resolved before
            // choosing the side that gives up the spare width. Centred, a spare of 7 takes 3 from
            // the left and 4 from the right.
            const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
            QRect narrowed = area;
            if (align & Qt::AlignHCenter)
                narrowed.adjust(spare / 2, 0, -(spare - spare / 2), 0);
            else if (align & Qt::AlignRight)
                narrowed.setLeft(area.left() + spare);
            else
                narrowed.setWidth(fit);
            QPainter painter(this);
            drawFrame(&painter);
            style()->drawItemText(&painter, narrowed, int(align) | Qt::TextWordWrap, palette(), isEnabled(),
                                  shown, foregroundRole());
            return;
        }
    }
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel::paintEvent() is bypassed for a cut text, so the frame has to be drawn here.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace kerav
