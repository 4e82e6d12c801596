#pragma once

#include <QFont>
#include <QString>

namespace kerav {

// Texts of the share rows and cards measured and cut to their lines.
// Static members only.
class ShareTextFit
{
public:
    ShareTextFit() = delete;

    static QFont titleFont();
    static QFont contentFont();
    // The height the text needs at the width, wrapped at words; 0 when empty.
    static double fittingHeight(const QString &text, const QFont &font, double width);
    // The height of one line as drawn (with the fallback font of Chinese text).
    static double lineHeight(const QFont &font);
    // The text cut to at most `lines` lines at the width, ending with "…"
    // when anything was left out.
    static QString elided(const QString &text, const QFont &font, double width, int lines);
};

} // namespace kerav
