/*
 * Converts loosely typed JSON values into the text, numbers and flags the converters need, giving
 * a default where a value cannot be read. Numbers are first tried as exact 64-bit integers, so
 * long ids keep every digit, and go through a double only when that fails. integer, count and
 * byteSize pull a value that is too large to a limit, whereas inRange refuses it. boolean falls
 * back on real for whatever is not a flag or a yes-like text.
 */
#include "net/ReplyValue.h"

#include "core/CommonText.h"
#include "core/Counts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerav {

namespace {
bool isNothing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A double cut toward zero, held inside the 64-bit range (converting a
// larger one is undefined).
qint64 truncated(double d)
{
    // NaN compares false with both limits below, so without this test it would reach the cast.
    if (std::isnan(d))
        return 0;
    // As a double this literal is 2^63, one past the largest qint64, so the test must include
    // equality.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}
} // namespace

QString ReplyValue::text(const QJsonValue &value)
{
    if (value.isString()) // the common case, without a copy of the value
        return value.toString();
    const QJsonValue checked = Common::checkStrValue(value);
    if (checked.isString())
        return checked.toString();
    if (checked.isDouble() || checked.isBool())
        return checked.toVariant().toString();
    return isNothing(checked) ? QString(QLatin1String("")) : checked.toVariant().toString();
}

QString ReplyValue::numberText(const QJsonValue &value)
{
    if (isNothing(value))
        return QString(QLatin1String(""));
    if (value.isDouble()) {
        const qint64 whole = value.toInteger(0);
        if (whole != 0 || value.toDouble() == 0.0)
            return QString::number(whole);
    }
    // QVariant gives the shortest form: 1234.0 reads "1234", 2.5 reads "2.5".
    return value.toVariant().toString();
}

qint64 ReplyValue::integer(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble()) {
        // Whole numbers exactly (64-bit ids), others cut toward zero.
        const qint64 whole = value.toInteger(0);
        return whole != 0 || value.toDouble() == 0.0 ? whole : truncated(value.toDouble());
    }
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        // Text that is no number gives 0, not fallback; fallback is for null, missing, arrays and
        // objects.
        return ok ? truncated(d) : 0;
    }
    return fallback;
}

std::optional<qint64> ReplyValue::inRange(const QJsonValue &value, qint64 min, qint64 max)
{
    // Inside the 64-bit range, cut toward zero; nothing past it.
    const auto whole = [](double d) -> std::optional<qint64> {
        // Written as a negation so that NaN is refused too.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            return std::nullopt;
        return truncated(d);
    };
    std::optional<qint64> n;
    if (value.isDouble()) {
        const qint64 exact = value.toInteger(0);
        n = exact != 0 || value.toDouble() == 0.0 ? std::optional<qint64>(exact) : whole(value.toDouble());
    } else if (value.isBool()) {
        n = value.toBool() ? 1 : 0;
    } else if (value.isString()) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        n = text.toLongLong(&ok);
        if (!ok) {
            const double d = text.toDouble(&ok);
            n = ok ? whole(d) : std::nullopt;
        }
    }
    // n is still unset for null, missing, arrays and objects. The limits are checked after the
    // cut, so -0.5 becomes 0 and passes a min of 0.
    if (!n || *n < min || *n > max)
        return std::nullopt;
    return n;
}

qint64 ReplyValue::count(const QJsonValue &value, qint64 fallback)
{
    // The fallback is returned as given, without being held to the count's bounds, so a caller can
    // pass a marker such as -1.
    if (!value.isDouble() && !value.isBool() && !value.isString())
        return fallback;
    return Counts::bounded(integer(value, fallback));
}

qint64 ReplyValue::byteSize(const QJsonValue &value)
{
    return std::clamp<qint64>(integer(value, 0), 0, kMaxByteSize);
}

double ReplyValue::real(const QJsonValue &value)
{
    double d = 0.0;
    if (value.isDouble())
        d = value.toDouble();
    else if (value.isString())
        d = value.toString().trimmed().toDouble();
    else if (value.isBool())
        d = value.toBool() ? 1.0 : 0.0;
    return std::isfinite(d) ? d : 0.0;
}

bool ReplyValue::boolean(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1Char('t'), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1Char('y'), Qt::CaseInsensitive))
            return true;
    }
    // Other text is read as a number: "0.5" gives true, while "no" does not parse, reads 0.0 and
    // gives false.
    return real(value) != 0.0;
}

QString ReplyValue::optionalNumberText(const QJsonValue &value)
{
    return isNothing(value) ? QString() : numberText(value);
}

QVariant ReplyValue::pageFlag(const QJsonObject &reply)
{
    const QJsonValue flag = reply.value(QStringLiteral("lastPage"));
    return isNothing(flag) ? QVariant(false) : flag.toVariant();
}

} // namespace kerav
