#include "platform/ui/ImageRegistry.h"

#include "platform/AppConfig.h"
#include "platform/Log.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/PlatformColors.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QIconEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QSvgRenderer>

#include <array>
#include <optional>

namespace kerav {

namespace {

const QString kTablePath = QStringLiteral(":/images/images.json");
const QString kDefaultIconFont =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
constexpr qreal kScale = 2.0;
const QSizeF kPlaceholderSize(30, 30);

// The table's entries by name, each kept as the text of its value until it
// is first asked for: a screen needs a few of the entries, and parsing the
// whole table took most of the first screen's making. An entry's text is a
// span of the table's own text, which the table keeps.
struct Span
{
    qsizetype start = 0;
    qsizetype size = 0;
};

struct Table
{
    QByteArray json;
    QHash<QString, Span> text;
    QHash<QString, QJsonObject> parsed;

    QByteArrayView textOf(const Span &span) const
    {
        return QByteArrayView(json).sliced(span.start, span.size);
    }
};

struct State
{
    std::optional<Table> table;
    std::optional<QString> fontFamily;
    std::optional<QByteArray> fontData;
    QHash<int, QRawFont> rawFonts; // by pixel size
    QHash<QString, QPixmap> cache;
    QSet<QString> missing;
    QStringList missingOrder;
};

State &state()
{
    static State s;
    return s;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Where the JSON text from `i` stops being blank.
qsizetype skipBlanks(QByteArrayView json, qsizetype i)
{
    while (i < json.size() && isBlank(json[i]))
        ++i;
    return i;
}

// The end of the JSON string whose quote is at `i`, or -1.
qsizetype stringEnd(QByteArrayView json, qsizetype i)
{
    for (++i; i < json.size(); ++i) {
        if (json[i] == '\\')
            ++i;
        else if (json[i] == '"')
            return i + 1;
    }
    return -1;
}

// The characters that end or nest a value; the rest are passed over.
constexpr std::array<bool, 256> kValueMarks = [] {
    std::array<bool, 256> marks{};
    for (const char c : {'"', '{', '[', '}', ']', ','})
        marks[uchar(c)] = true;
    return marks;
}();

// The end of the JSON value at `i` (its nested strings, objects and arrays
// skipped whole), or -1. Its content is read when the entry is parsed.
qsizetype valueEnd(QByteArrayView json, qsizetype i)
{
    const char *data = json.data();
    const qsizetype n = json.size();
    int depth = 0;
    while (i < n) {
        const char c = data[i];
        if (!kValueMarks[uchar(c)]) {
            ++i;
            continue;
        }
        if (c == '"') {
            i = stringEnd(json, i);
            if (i < 0)
                return -1;
            if (depth == 0)
                return i;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return i;
            if (--depth == 0)
                return i + 1;
        } else if (depth == 0) { // ','
            return i;
        }
        ++i;
    }
    return -1;
}

// A name of the table: plain ASCII as it stands, anything else as JSON reads
// it.
QString keyOf(QByteArrayView quoted)
{
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (inner.contains('\\'))
        return QJsonDocument::fromJson('[' + quoted.toByteArray() + ']').array().at(0).toString();
    for (const char c : inner) {
        if (uchar(c) >= 0x80)
            return QString::fromUtf8(inner);
    }
    return QString::fromLatin1(inner);
}

// The table's top-level object split into its names and the spans of their
// values' text; nullopt when it is not an object of that form.
std::optional<Table> splitTable(const QByteArray &bytes)
{
    Table table;
    table.json = bytes;
    const QByteArrayView json(table.json);
    // Each entry takes a line of about 90 bytes.
    table.text.reserve(json.size() / 80);
    qsizetype i = skipBlanks(json, 0);
    if (i >= json.size() || json[i] != '{')
        return std::nullopt;
    i = skipBlanks(json, i + 1);
    if (i < json.size() && json[i] == '}')
        return skipBlanks(json, i + 1) == json.size() ? std::optional(std::move(table)) : std::nullopt;
    while (i < json.size() && json[i] == '"') {
        const qsizetype keyEnd = stringEnd(json, i);
        if (keyEnd < 0)
            return std::nullopt;
        const QString key = keyOf(json.sliced(i, keyEnd - i));
        i = skipBlanks(json, keyEnd);
        if (i >= json.size() || json[i] != ':')
            return std::nullopt;
        const qsizetype start = skipBlanks(json, i + 1);
        qsizetype end = valueEnd(json, start);
        if (end <= start)
            return std::nullopt;
        i = skipBlanks(json, end);
        while (end > start && isBlank(json[end - 1]))
            --end;
        table.text.insert(key, Span{start, end - start});
        if (i < json.size() && json[i] == '}')
            return skipBlanks(json, i + 1) == json.size() ? std::optional(std::move(table)) : std::nullopt;
        if (i >= json.size() || json[i] != ',')
            return std::nullopt;
        i = skipBlanks(json, i + 1);
    }
    return std::nullopt;
}

Table &table()
{
    State &s = state();
    if (!s.table) {
        QFile file(kTablePath);
        std::optional<Table> read;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray json = file.readAll();
            read = splitTable(json);
            if (!read) {
                QJsonParseError err{};
                QJsonDocument::fromJson(json, &err);
                qCWarning(lcPlatform)
                    << "image table unreadable:"
                    << (err.error != QJsonParseError::NoError ? err.errorString()
                                                              : QStringLiteral("not an object"));
            }
        } else {
            qCWarning(lcPlatform) << "image table missing:" << kTablePath;
        }
        s.table = read.value_or(Table());
    }
    return *s.table;
}

// The table's entry of a name, parsed on its first use; nullopt when the
// name has none or its value is no object.
std::optional<QJsonObject> tableEntry(const QString &key)
{
    Table &t = table();
    const auto parsed = t.parsed.constFind(key);
    if (parsed != t.parsed.constEnd())
        return *parsed;
    const auto span = t.text.constFind(key);
    if (span == t.text.constEnd())
        return std::nullopt;
    const QByteArrayView text = t.textOf(*span);
    if (!text.startsWith('{'))
        return std::nullopt;
    QJsonParseError err{};
    const QJsonObject entry =
        QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &err).object();
    if (err.error != QJsonParseError::NoError) {
        qCWarning(lcPlatform) << "image table entry" << key << "unreadable:" << err.errorString();
        return std::nullopt;
    }
    return t.parsed.insert(key, entry).value();
}

QString loadIconFont()
{
    State &s = state();
    if (!s.fontFamily) {
        const QString path = AppConfig::string(QStringLiteral("ui/iconFont"), kDefaultIconFont);
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        s.fontFamily = families.value(0);
        if (s.fontFamily->isEmpty())
            qCWarning(lcPlatform) << "icon font could not be loaded; icons draw placeholders";
    }
    return *s.fontFamily;
}

// The icon font read from its file at a pixel size. Glyphs are looked up and
// drawn from it directly: a family name goes through the font database, which
// may resolve it to another copy of the same font (a compressed one that
// costs far more to open).
QRawFont iconFont(int pixelSize)
{
    State &s = state();
    if (!s.fontData) {
        QFile file(AppConfig::string(QStringLiteral("ui/iconFont"), kDefaultIconFont));
        s.fontData = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (s.fontData->isEmpty())
            qCWarning(lcPlatform) << "icon font could not be loaded; icons draw placeholders";
    }
    auto it = s.rawFonts.constFind(pixelSize);
    if (it == s.rawFonts.constEnd())
        it = s.rawFonts.insert(pixelSize,
                               s.fontData->isEmpty() ? QRawFont() : QRawFont(*s.fontData, pixelSize));
    return *it;
}

// The entry of a name with its night overrides merged in when asked for.
std::optional<QJsonObject> entryFor(const QString &key, bool night)
{
    std::optional<QJsonObject> entry = tableEntry(key);
    if (!entry)
        return std::nullopt;
    if (night) {
        const QJsonObject over = entry->value(QStringLiteral("night")).toObject();
        for (auto it = over.begin(); it != over.end(); ++it)
            entry->insert(it.key(), it.value());
    }
    return entry;
}

QSizeF sizeOf(const QJsonObject &entry)
{
    const QJsonArray a = entry.value(QStringLiteral("size")).toArray();
    if (a.size() != 2)
        return kPlaceholderSize;
    return {a.at(0).toDouble(), a.at(1).toDouble()};
}

QColor colorOf(const QJsonValue &value, const ImageRegistry::ColorResolver &colors)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1Char('#')))
        return QColor(text);
    QColor c = colors ? colors(text) : QColor();
    return c.isValid() ? c : PlatformColors::kUnknownKey;
}

QPixmap blank(const QSizeF &points)
{
    QPixmap pm((points * kScale).toSize().expandedTo(QSize(1, 1)));
    pm.setDevicePixelRatio(kScale);
    pm.fill(FixedColors::kClear);
    return pm;
}

uint glyphOf(const QJsonObject &entry)
{
    bool ok = false;
    const uint code = entry.value(QStringLiteral("icon")).toString().toUInt(&ok, 16);
    return ok ? code : 0;
}

bool fontHasGlyph(uint code)
{
    if (code == 0)
        return false;
    const QRawFont font = iconFont(24);
    return font.isValid() && font.supportsCharacter(code);
}

// The glyph centred in the box as a line of text is: its advance across,
// ascent and descent down.
void drawGlyph(QPainter &p, const QRawFont &font, uint code, const QRectF &box)
{
    const char32_t ch = char32_t(code);
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&ch, 1));
    if (glyphs.isEmpty())
        return;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    qreal width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF &advance : advances) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const qreal height = font.ascent() + font.descent();
    p.drawGlyphRun(QPointF(box.left() + (box.width() - width) / 2,
                           box.top() + (box.height() - height) / 2 + font.ascent()),
                   run);
}

void paintBackground(QPainter &p, const QJsonObject &entry, const QRectF &rect,
                     const ImageRegistry::ColorResolver &colors)
{
    const QColor bg = colorOf(entry.value(QStringLiteral("background")), colors);
    if (!bg.isValid())
        return;
    const qreal radius = entry.value(QStringLiteral("radius")).toDouble(0);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(rect, radius, radius);
}

// A drawing at the entry's size, in the entry's colour when it names one
// (a one-colour drawing).
std::optional<QPixmap> drawing(const QString &path, const QJsonObject &entry, const QSizeF &size,
                               const ImageRegistry::ColorResolver &colors)
{
    std::optional<QColor> tint;
    if (entry.contains(QStringLiteral("color")))
        tint = colorOf(entry.value(QStringLiteral("color")), colors);
    QPixmap pm = ImageRegistry::drawing(path, size, tint);
    if (pm.isNull())
        return std::nullopt;
    return pm;
}

std::optional<QPixmap> render(const QJsonObject &entry, bool night,
                              const ImageRegistry::ColorResolver &colors)
{
    const QSizeF size = sizeOf(entry);
    const QRectF rect(QPointF(0, 0), size);

    if (entry.contains(QStringLiteral("file"))) {
        const QString file = entry.value(QStringLiteral("file")).toString();
        if (file.endsWith(QLatin1String(".svg")))
            return drawing(QStringLiteral(":/images/") + file, entry, size, colors);
        QPixmap pm;
        if (night)
            pm.load(QStringLiteral(":/images/skin_night/") + file);
        if (pm.isNull())
            pm.load(QStringLiteral(":/images/") + file);
        if (pm.isNull())
            return std::nullopt;
        pm.setDevicePixelRatio(kScale);
        return pm;
    }

    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    if (entry.contains(QStringLiteral("fill"))) {
        const qreal radius = entry.value(QStringLiteral("radius")).toDouble(0);
        p.setPen(Qt::NoPen);
        p.setBrush(colorOf(entry.value(QStringLiteral("fill")), colors));
        p.drawRoundedRect(rect, radius, radius);
        // A tab that comes out of the window's right edge: square on that side.
        if (entry.value(QStringLiteral("edge")).toString() == QLatin1String("right"))
            p.drawRect(QRectF(rect.center().x(), rect.top(), rect.width() / 2, rect.height()));
        return pm;
    }

    if (entry.contains(QStringLiteral("icon"))) {
        const uint code = glyphOf(entry);
        if (!fontHasGlyph(code))
            return std::nullopt;
        paintBackground(p, entry, rect, colors);
        const qreal scale = entry.value(QStringLiteral("scale")).toDouble(1.0);
        p.setPen(colorOf(entry.value(QStringLiteral("color")), colors));
        drawGlyph(p, iconFont(qMax(1, qRound(qMin(size.width(), size.height()) * scale))), code, rect);
        return pm;
    }

    const QString shape = entry.value(QStringLiteral("shape")).toString();
    const QColor color = colorOf(entry.value(QStringLiteral("color")), colors);
    if (shape == QLatin1String("ring")) {
        const qreal w = qMax<qreal>(2, size.width() / 16);
        p.setPen(QPen(color, w));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        return pm;
    }
    if (shape == QLatin1String("back")) {
        // The bars' back chevron, centred: one size wherever a back arrow shows.
        ImageRegistry::paintBackChevron(p, QRectF((size.width() - 9) / 2, (size.height() - 18) / 2, 9, 18),
                                        color);
        return pm;
    }
    if (shape == QLatin1String("disclosure")) {
        // A row's disclosure chevron, as the lists draw theirs (6 x 12 in 2-point strokes).
        const QPointF c = rect.center();
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({c + QPointF(-3, -6), c + QPointF(3, 0), c + QPointF(-3, 6)}));
        return pm;
    }
    if (shape == QLatin1String("dropdown")) {
        // A title's menu mark: a triangle pointing down across the whole box.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(
            QPolygonF({rect.topLeft(), rect.topRight(), QPointF(rect.center().x(), rect.bottom())}));
        return pm;
    }
    if (shape == QLatin1String("dot")) {
        // One hole of a punched strip: a round dot in the middle of its tile.
        const qreal d = qMin(size.width(), size.height()) * 0.6;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
        return pm;
    }
    if (shape == QLatin1String("dash")) {
        // One dash of a dashed rule: the tile's left half.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRectF(0, 0, size.width() / 2, size.height()), color);
        return pm;
    }
    if (shape == QLatin1String("backarrow")) {
        // The back arrow at the left end; the rest stays clear for a title.
        const qreal h = size.height();
        ImageRegistry::paintBackChevron(p, QRectF(7, h / 2 - 9, 9, 18), color);
        return pm;
    }
    return std::nullopt;
}

void noteMissing(const QString &name, const char *why)
{
    State &s = state();
    if (s.missing.contains(name))
        return;
    s.missing.insert(name);
    s.missingOrder.append(name);
    qCWarning(lcPlatform) << "no picture for image name" << name << why;
}

// Where image() keeps a picture. Pictures drawn without the skin's colours
// (grey for skin keys) must not stand in for the skinned ones.
QString cacheKeyOf(const QString &key, bool night, bool skinned)
{
    return QString::number(int(night) + (skinned ? 2 : 0)) + QLatin1Char('|') + key;
}

} // namespace

QString ImageRegistry::normalizedName(const QString &name)
{
    QString key = name.trimmed();
    if (key.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        key.chop(4);
    if (key.endsWith(QLatin1String("@2x")) || key.endsWith(QLatin1String("@3x")))
        key.chop(3);
    return key;
}

bool ImageRegistry::contains(const QString &name)
{
    return table().text.contains(normalizedName(name));
}

QStringList ImageRegistry::names()
{
    QStringList names = table().text.keys();
    names.sort();
    return names;
}

QSizeF ImageRegistry::pointSize(const QString &name)
{
    const auto entry = entryFor(normalizedName(name), false);
    return entry ? sizeOf(*entry) : kPlaceholderSize;
}

QPixmap ImageRegistry::image(const QString &name, bool night)
{
    return image(name, night, ColorResolver());
}

QPixmap ImageRegistry::image(const QString &name, bool night, const ColorResolver &colors)
{
    const QString key = normalizedName(name);
    if (key.isEmpty())
        return {};
    State &s = state();
    const QString cacheKey = cacheKeyOf(key, night, bool(colors));
    if (auto it = s.cache.constFind(cacheKey); it != s.cache.constEnd())
        return *it;

    QPixmap pm;
    const auto entry = entryFor(key, night);
    if (!entry) {
        noteMissing(key, "(not in the table)");
        pm = placeholder(kPlaceholderSize);
    } else if (auto drawn = render(*entry, night, colors)) {
        pm = *drawn;
    } else {
        noteMissing(key, "(its drawing failed)");
        pm = placeholder(sizeOf(*entry));
    }
    s.cache.insert(cacheKey, pm);
    return pm;
}

QPixmap ImageRegistry::drawing(const QString &path, const QSizeF &points, const std::optional<QColor> &tint)
{
    // Drawn straight, without the image plugins, which the first screen's
    // logo would otherwise load.
    QSvgRenderer svg(path);
    const QSize pixels = (points * kScale).toSize();
    if (!svg.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(FixedColors::kClear);
    {
        QPainter p(&image);
        svg.render(&p);
    }
    if (tint) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), *tint);
    }
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(kScale);
    return pm;
}

void ImageRegistry::keep(const QString &name, const QPixmap &picture)
{
    const QString key = normalizedName(name);
    if (!key.isEmpty() && !picture.isNull())
        state().cache.insert(cacheKeyOf(key, false, false), picture);
}

QPixmap ImageRegistry::placeholder(const QSizeF &points)
{
    QPixmap pm = blank(points);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), points);
    // A picture missing from the table shows as a loud magenta box in every
    // skin, so that it is seen.
    const QColor kMissing(255, 0, 200);
    const QColor kMissingFill(255, 0, 200, 60); // the box's ground, faint
    p.fillRect(r, kMissingFill);
    p.setPen(QPen(kMissing, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return pm;
}

QStringList ImageRegistry::missingNames()
{
    return state().missingOrder;
}

bool ImageRegistry::hasDrawing(const QString &name)
{
    const auto entry = entryFor(normalizedName(name), false);
    if (!entry)
        return false;
    if (entry->contains(QStringLiteral("icon")))
        return fontHasGlyph(glyphOf(*entry));
    return true;
}

void ImageRegistry::paintBackChevron(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(
        QPolygonF({box.topRight(), QPointF(box.left(), box.center().y()), box.bottomRight()}));
    painter.restore();
}

QString ImageRegistry::iconFontFamily()
{
    return loadIconFont();
}

void ImageRegistry::clearCache()
{
    state().cache.clear();
}

namespace {

// Hands out the picture itself, whatever size is asked: whoever draws it
// into its rectangle scales it there, at the device's own ratio.
class WholePictureEngine : public QIconEngine
{
public:
    explicit WholePictureEngine(const QPixmap &picture) : m_picture(picture) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->drawPixmap(rect, m_picture);
    }
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return m_picture; }
    QPixmap scaledPixmap(const QSize &, QIcon::Mode, QIcon::State, qreal) override { return m_picture; }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return m_picture.deviceIndependentSize().toSize().scaled(size, Qt::KeepAspectRatio);
    }
    QIconEngine *clone() const override { return new WholePictureEngine(m_picture); }
    QString key() const override { return QStringLiteral("kerav-whole-picture"); }
    bool isNull() override { return m_picture.isNull(); }

private:
    QPixmap m_picture;
};

} // namespace

QIcon ImageRegistry::icon(const QPixmap &picture)
{
    return QIcon(new WholePictureEngine(picture));
}

} // namespace kerav
