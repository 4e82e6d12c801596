#include "net/ReplyValue.h"

#include "core/Common.h"

namespace kerav {

namespace {
bool isNothing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}
} // namespace

QString ReplyValue::text(const QJsonValue &value)
{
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
    // QVariant gives the shortest form: 1234.0 reads "1234", 2.5 reads "2.5".
    return value.toVariant().toString();
}

qint64 ReplyValue::integer(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        return ok ? qint64(d) : 0;
    }
    return fallback;
}

double ReplyValue::real(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString().trimmed().toDouble();
    if (value.isBool())
        return value.toBool() ? 1.0 : 0.0;
    return 0.0;
}

QVariant ReplyValue::pageFlag(const QJsonObject &reply)
{
    const QJsonValue flag = reply.value(QStringLiteral("lastPage"));
    return isNothing(flag) ? QVariant(false) : flag.toVariant();
}

} // namespace kerav
