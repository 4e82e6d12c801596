/*
 * Converts records to JSON objects and back by walking Qt's property tables, so the record classes
 * need no conversion code of their own. The loops start at propertyOffset, which leaves inherited
 * properties out. Reading and writing choose by property type: text and int have fixed rules, and
 * other types go through QVariant. The gadget pointer is untyped and must point to an instance of
 * the class that meta describes.
 */
#include "analytics/MAReflection.h"

#include <QJsonValue>
#include <QMetaProperty>

namespace kerav {

namespace {
// A MEMBER property is assigned only when the value differs, and "" equals a
// null string: the empty text would stay nil. Going through another value
// first makes it stick.
void writeText(const QMetaProperty &property, void *gadget, const QString &text)
{
    if (text.isEmpty()) {
        // The space differs from both null and "", so this write and the next one are both carried
        // out and the field ends as a non-null "".
        property.writeOnGadget(gadget, QStringLiteral(" "));
        property.writeOnGadget(gadget, QStringLiteral(""));
        return;
    }
    property.writeOnGadget(gadget, text);
}
} // namespace

QJsonObject MAReflection::propertyDictionary(const QMetaObject &meta, const void *gadget)
{
    QJsonObject dict;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant value = property.readOnGadget(gadget);
        QJsonValue json;
        switch (property.metaType().id()) {
        case QMetaType::QString: {
            const QString text = value.toString();
            // Keeps null and "" apart on the wire: null becomes JSON null, "" stays an empty text.
            json = text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
            break;
        }
        case QMetaType::Int:
            json = value.toInt();
            break;
        default:
            json = QJsonValue::fromVariant(value);
            break;
        }
        dict.insert(QString::fromLatin1(property.name()), json);
    }
    return dict;
}

bool MAReflection::setPropertiesFromDictionary(const QMetaObject &meta, void *gadget, const QJsonObject &dict)
{
    // Once false it stays false, but the loop goes on, so one bad member does not keep the later
    // ones from being set.
    bool whole = true;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        // A missing member is no error: a MAEventLog read without "num" keeps its 1.
        if (!dict.contains(name))
            continue;
        const QJsonValue json = dict.value(name);
        switch (property.metaType().id()) {
        // JSON null is a valid text value and resets the field to null; a number or a boolean is
        // refused.
        case QMetaType::QString:
            if (json.isNull())
                property.writeOnGadget(gadget, QString());
            else if (json.isString())
                writeText(property, gadget, json.toString());
            else
                whole = false;
            break;
        case QMetaType::Int:
            // Only a JSON number is accepted; the text "1" is refused.
            if (json.isDouble())
                property.writeOnGadget(gadget, json.toInt());
            else
                whole = false;
            break;
        default:
            // The write stands left of && so that it still runs when whole is already false.
            whole = property.writeOnGadget(gadget, json.toVariant()) && whole;
            break;
        }
    }
    return whole;
}

QString MAReflection::className(const QMetaObject &meta)
{
    QString name = QString::fromLatin1(meta.className());
    // Records live in the app's namespace; the wire knows only the class.
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    // "kerav::MAEventLog" has its last "::" at index 5, so mid(7) gives "MAEventLog"; a name
    // without "::" is returned unchanged.
    return colon < 0 ? name : name.mid(colon + 2);
}

QString MAReflection::superClassName(const QMetaObject &meta)
{
    // A gadget without a base gadget has no superClass, which gives a null string.
    return meta.superClass() ? className(*meta.superClass()) : QString();
}

QStringList MAReflection::propertyKeys(const QMetaObject &meta)
{
    QStringList keys;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        keys.append(QString::fromLatin1(meta.property(i).name()));
    return keys;
}

bool MAReflection::hasPropertyForKey(const QMetaObject &meta, const QString &key)
{
    // An inherited property answers false, and the match is case-sensitive.
    return propertyKeys(meta).contains(key);
}

} // namespace kerav
