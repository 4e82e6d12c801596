/*
 * Cleans, converts and measures text, and builds the strings that describe the device. The null
 * checks have one overload per value type and turn null into an empty but non-null string. The
 * device description starts from the machine's model files and falls back to kernel and CPU names.
 * Fonts are the only changing state kept between calls: fontWithName fills a cache under a mutex,
 * and signals of the application object empty it. logText spells out control characters so that a
 * message stays on one line.
 */
#include "core/CommonText.h"

#include "core/Globals.h"
#include "platform/DeviceInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QJsonValue>
#include <QLocale>
#include <QMutex>
#include <QSysInfo>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace kerav {

QVariant Common::checkStrValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    // Qt 6 no longer counts a null text inside a variant as null.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    // A JSON null inside a variant is still a valid, non-null variant, so it has to be unpacked to
    // be noticed.
    if (value.typeId() == QMetaType::QJsonValue) {
        const QJsonValue json = value.toJsonValue();
        if (json.isNull() || json.isUndefined())
            return QStringLiteral("");
    }
    return value;
}

QJsonValue Common::checkStrValue(const QJsonValue &value)
{
    // Undefined is what QJsonObject returns for a missing key, so absent and null fields both end
    // up as "".
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("");
    return value;
}

QString Common::checkStrValue(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QString Common::replaceLineBreak(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

QString Common::localStr(const QString &key, const QString &value)
{
    Q_UNUSED(key);
    return value;
}

QString Common::doSimpleHtmlText(const QString &html)
{
    QString text = html;
    // Only these exact spellings are replaced, case included: "a<br>b&nbsp;c" becomes three
    // letters with a CR LF and a space between them, while "<BR>" and other tags stay in the text.
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<br />"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text;
}

QString Common::htmlTextToPlainText(const QString &html)
{
    if (html.isEmpty())
        return html;
    // A full HTML parse, unlike doSimpleHtmlText: tags disappear and entities are decoded.
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    // The document keeps non-breaking spaces; copied text wants plain ones.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

bool Common::IsSubString(const QString &text, const QString &subString)
{
    // Tests the beginning only, ignoring case: "Hello" with "he" is true, with "ell" false. An
    // empty subString is true for any text.
    return text.startsWith(subString, Qt::CaseInsensitive);
}

QString Common::getKey(int index)
{
    return QStringLiteral("index%1").arg(index);
}

QString Common::getMD5Value(const QString &text)
{
    // The digest is taken over the UTF-8 bytes and comes out as 32 upper-case digits, so a
    // case-sensitive comparison with lower-case hex fails.
    return dataToHexString(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5));
}

QString Common::dataToHexString(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex().toUpper());
}

QString Common::getAppVersion()
{
    return QCoreApplication::applicationVersion();
}

QString Common::getDeviceModelName(const QString &code)
{
    static const QHash<QString, QString> names = [] {
        const std::pair<const char *, const char *> table[] = {
            {"iPhone1,1", "iPhone"},     {"iPhone1,2", "iPhone 3G"},  {"iPhone2,1", "iPhone 3GS"},
            {"iPhone3,1", "iPhone 4"},   {"iPhone3,2", "iPhone 4"},   {"iPhone3,3", "iPhone 4"},
            {"iPhone4,1", "iPhone 4S"},  {"iPhone5,1", "iPhone 5"},   {"iPhone5,2", "iPhone 5"},
            {"iPhone5,3", "iPhone 5C"},  {"iPhone5,4", "iPhone 5C"},  {"iPhone6,1", "iPhone 5S"},
            {"iPhone6,2", "iPhone 5S"},  {"iPhone7,1", "iPhone 6"},   {"iPhone7,2", "iPhone 6 Plus"},
            {"iPod1,1", "iPod touch"},   {"iPod2,1", "iPod touch 2"}, {"iPod3,1", "iPod touch 3"},
            {"iPod4,1", "iPod touch 4"}, {"iPod5,1", "iPod touch 5"}, {"iPad1,1", "iPad"},
            {"iPad2,1", "iPad 2"},       {"iPad2,2", "iPad 2"},       {"iPad2,3", "iPad 2"},
            {"iPad2,4", "iPad 2"},       {"iPad2,5", "iPad Mini 1"},  {"iPad2,6", "iPad Mini 1"},
            {"iPad2,7", "iPad Mini 1"},  {"iPad3,1", "iPad 3"},       {"iPad3,2", "iPad 3"},
            {"iPad3,3", "iPad 3"},       {"iPad3,4", "iPad 4"},       {"iPad3,5", "iPad 4"},
            {"iPad3,6", "iPad 4"},       {"iPad4,1", "iPad air"},     {"iPad4,2", "iPad air"},
            {"iPad4,3", "iPad air"},     {"iPad4,4", "iPad mini 2"},  {"iPad4,5", "iPad mini 2"},
            {"iPad4,6", "iPad mini 2"},  {"iPad4,7", "iPad mini 3"},  {"iPad4,8", "iPad mini 3"},
            {"iPad4,9", "iPad mini 3"},  {"iPad5,3", "iPad air 2"},   {"iPad5,4", "iPad air 2"},
            {"x86_64", "iOS Simulator"}, {"i386", "iOS Simulator"},
        };
        QHash<QString, QString> map;
        for (const auto &[c, name] : table)
            map.insert(QString::fromLatin1(c), QString::fromLatin1(name));
        return map;
    }();
    // A code outside the table is not an error: "iPhone8,1" comes back inside the fallback text,
    // with the code at its end.
    const auto it = names.constFind(code);
    if (it != names.constEnd())
        return *it;
    return QStringLiteral("最新iOS设备,型号：%1").arg(code);
}

namespace {
QString readDmiValue(const QString &dir, const char *name)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Trimming removes the line end that such files carry; with it left in, none of the
    // placeholder comparisons below would match.
    const QString value = QString::fromUtf8(file.read(256)).trimmed();
    // Boards without a real model carry the vendor's placeholder texts.
    static const char *const placeholders[] = {"To be filled by O.E.M.",
                                               "System Product Name",
                                               "System manufacturer",
                                               "Default string",
                                               "Not Specified",
                                               "None",
                                               "O.E.M."};
    for (const char *p : placeholders) {
        if (value.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return QString();
    }
    return value;
}
} // namespace

QString Common::readMachineModel(const QString &dmiDir)
{
    const QString product = readDmiValue(dmiDir, "product_name");
    const QString vendor = readDmiValue(dmiDir, "sys_vendor");
    if (product.isEmpty())
        return vendor;
    // Avoids naming the vendor twice: "Acme" and "Box 5" give "Acme Box 5", but "ACME Box 5"
    // already starts with the vendor and is returned alone.
    if (vendor.isEmpty() || product.startsWith(vendor, Qt::CaseInsensitive))
        return product;
    return vendor + QLatin1Char(' ') + product;
}

QString Common::getDevicePlatform()
{
    QString model = readMachineModel();
    if (model.isEmpty())
        model = QStringLiteral("%1 %2").arg(QSysInfo::kernelType(), QSysInfo::currentCpuArchitecture());
    // The three values go in with one arg call, so a "%2" that happens to occur in the model text
    // is not taken for a placeholder.
    return QStringLiteral("%1,%2:%3").arg(model, DeviceInfo::systemName(), DeviceInfo::systemVersion());
}

namespace {
int textFlags(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::ByWordWrapping:
        return Qt::TextWordWrap;
    case LineBreakMode::ByCharWrapping:
        return Qt::TextWrapAnywhere;
    case LineBreakMode::ByClipping:
    case LineBreakMode::ByTruncatingHead:
    case LineBreakMode::ByTruncatingTail:
    case LineBreakMode::ByTruncatingMiddle:
        break;
    }
    // The truncating modes keep a paragraph on one line.
    return Qt::TextSingleLine;
}
} // namespace

QSizeF Common::getStringSize(const QString &text, const QFont &font, const QSizeF &bound)
{
    return getStringSize(text, font, bound, LineBreakMode::ByCharWrapping);
}

QSizeF Common::getStringSize(const QString &text, const QFont &font, const QSizeF &bound, LineBreakMode mode)
{
    if (text.isEmpty() || iOSPlatform == 6)
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    const QRectF rect = metrics.boundingRect(QRectF(QPointF(0, 0), bound), textFlags(mode), text);
    // The measured rectangle can exceed the bound, since wrapping does not limit the height: three
    // lines of 15 in a bound 20 high measure 45 and are reported as 20.
    return QSizeF(qMin(rect.width(), bound.width()), qMin(rect.height(), bound.height()));
}

// Sizes are the phone's points, which are the window's pixels here.
QString Common::plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Writes the fewest digits that read back as the same value, without exponent or group
    // separators: 1234567.0 gives "1234567", where QString::number would give "1.23457e+06".
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

namespace {
QFont resolvedFont(const QString &name, int pixels)
{
    if (QFontDatabase::hasFamily(name)) {
        QFont font(name);
        font.setPixelSize(pixels);
        return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixels);
    // The substitute font cannot know the wanted weight, so it is taken from the name; "medium"
    // counts as bold too.
    font.setBold(name.contains(QLatin1String("medium"), Qt::CaseInsensitive) ||
                 name.contains(QLatin1String("bold"), Qt::CaseInsensitive));
    return font;
}
} // namespace

// Asking the font database whether a family exists costs far more than the
// text measured with it, and rows ask per cell: fonts are kept by name and
// size until the database changes.
QFont Common::fontWithName(const QString &name, double size)
{
    // A pixel size must be above zero. Rounding also lets near sizes share an entry: 12.6 and 13.4
    // are both kept under 13.
    const int pixels = qMax(1, qRound(size));
    static QMutex lock;
    static QHash<QPair<QString, int>, QFont> fonts;
    static bool watching = false;
    // Held while resolvedFont runs. The handlers below take the same non-recursive mutex, so
    // nothing called under it may change the font database on this thread, or it would deadlock.
    QMutexLocker locker(&lock);
    // Connects once per application object. Before one exists the flag stays false, and a later
    // call tries again.
    if (!watching && qGuiApp) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            QMutexLocker again(&lock);
            fonts.clear();
        });
        // Clearing the flag lets a later application object be watched in its turn.
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            QMutexLocker again(&lock);
            fonts.clear();
            watching = false;
        });
    }
    const QPair<QString, int> key(name, pixels);
    auto it = fonts.constFind(key);
    if (it == fonts.constEnd())
        it = fonts.insert(key, resolvedFont(name, pixels));
    // The copy is made before the locker releases the mutex, so a clear on another thread cannot
    // pull the entry away.
    return *it;
}

QString Common::logText(const QString &text)
{
    // Covers control characters, the Unicode line and paragraph separators, and the direction
    // marks that can reorder how a line is displayed.
    const auto escaped = [](char16_t c) {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0x061c ||
               c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    };
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [&](QChar c) { return escaped(c.unicode()); });
    // Text with nothing to escape is returned as it is, without building a new string.
    if (first == text.cend())
        return text;
    QString out = text.left(first - text.cbegin());
    out.reserve(text.size() + 16);
    for (auto it = first; it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        if (!escaped(c))
            out.append(*it);
        else if (c == u'\n')
            out.append(QLatin1String("\\n"));
        else if (c == u'\t')
            out.append(QLatin1String("\\t"));
        else if (c == u'\r')
            out.append(QLatin1String("\\r"));
        else if (c <= 0xff)
            out.append(QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0')));
        else
            out.append(QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0')));
    }
    return out;
}

} // namespace kerav
