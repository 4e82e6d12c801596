#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace kerav {

// Every picture the app names resolves here, through one table
// (":/images/images.json"), to a drawing: a glyph of the Material Design
// icon font, a plain fill, or a file under ":/images/" (":/images/skin_night/"
// first for the night skin). Colours in the table are skin colour keys or
// "#rrggbb"/"#aarrggbb" literals. Pictures are made at twice their point size
// with a device pixel ratio of 2, so size() is in pixels and
// deviceIndependentSize() in points.
// A name with no entry draws a visible placeholder and is logged once.
class ImageRegistry
{
public:
    // Answers the colour of a skin key in the skin asked for (invalid when
    // unknown). Set by the skin manager; without it keys draw grey.
    using ColorResolver = std::function<QColor(const QString &key)>;

    static QPixmap image(const QString &name, bool night, const ColorResolver &colors);
    static QPixmap image(const QString &name, bool night = false);

    // Whether the table has an entry for the name (".png" and "@2x" ignored).
    static bool contains(const QString &name);
    static QStringList names();
    // The name as the table keys it: "waiting_bk.png" -> "waiting_bk".
    static QString normalizedName(const QString &name);
    // Point size of the named picture (placeholder size for unknown names).
    static QSizeF pointSize(const QString &name);

    // The SVG file drawn at twice its point size, in one colour when a tint
    // is given; null when the file is no drawing. The table's files are drawn
    // this way; the start window draws its logo with it before the table is
    // read.
    static QPixmap drawing(const QString &path, const QSizeF &points, const std::optional<QColor> &tint);
    // Takes a picture this process has already drawn as the one image(name)
    // answers from now on, so that it is not drawn again: the start window's
    // logo, which the first-start screen shows.
    static void keep(const QString &name, const QPixmap &picture);

    // The visible stand-in for a missing picture.
    static QPixmap placeholder(const QSizeF &points);
    // Names asked for without a picture so far (each logged once).
    static QStringList missingNames();

    // Whether the icon font is loaded and has the glyph of the named entry;
    // true for entries that are not glyphs.
    static bool hasDrawing(const QString &name);
    // The back arrow ("<") of the bars, drawn within the box.
    static void paintBackChevron(QPainter &painter, const QRectF &box, const QColor &color);

    // An icon that draws the picture from all its pixels at any size and
    // ratio: a plain QIcon of it is scaled to the point size at the
    // window's ratio first, and drawn from those few pixels (a field's
    // action, drawn on a 2x capture of a 1x window, was a 1x bitmap doubled).
    static QIcon icon(const QPixmap &picture);

    // Family name of the icon font, empty when it could not be loaded.
    static QString iconFontFamily();

    // Drops rendered pictures, e.g. after the skin tables changed.
    static void clearCache();
};

} // namespace kerav
