#pragma once

#include <QFont>
#include <QString>

namespace kerav {

class BlogVo;

// A share's title and text as its row shows them, cut to their lines and
// measured, kept by record: a row filled again for the record, or laid out
// again with the same lines, measures nothing again.
struct ShareRowTexts
{
    // The record's texts they were cut from, in these fonts.
    QString title;
    QString text;
    QFont titleFont;
    QFont textFont;
    double width = -1;
    int titleLines = 0;
    QString titleShown;
    double titleHeight = 0;
    int textLines = -1;
    QString textShown;
    double textHeight = 0;

    // The record's kept texts; new (nothing measured) when none are kept
    // or the record's texts or the row's fonts changed since.
    static ShareRowTexts &of(const BlogVo *blog, const QString &title, const QString &text,
                             const QFont &titleFont, const QFont &textFont);
    // The text cut to the lines (ShareTextFit::elided), sharing the
    // record's text when nothing was cut.
    static QString shown(const QString &text, const QFont &font, double width, int lines);
};

} // namespace kerav
