#include "platform/ui/Label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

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
