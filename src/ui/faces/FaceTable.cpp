/*
 * Reads a property list of faces into a list of string maps and answers lookups by code and by
 * picture name. The parsed list sits in one process-wide optional that the first aryFace() fills
 * and checkFaceExist() searches. Pictures are loaded apart from the table and kept in
 * QPixmapCache.
 */
#include "ui/faces/FaceTable.h"

#include "ui/Log.h"

#include <QFile>
#include <QHash>
#include <QPixmapCache>
#include <QXmlStreamReader>

#include <optional>

namespace kerav {

namespace {

std::optional<QVariantList> &table()
{
    // Unset means not loaded yet, while an empty list means loaded without faces, so a failed load
    // is not tried again until reset().
    static std::optional<QVariantList> faces;
    return faces;
}

QVariantMap readDict(QXmlStreamReader &xml)
{
    QVariantMap entry;
    QString key;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key") {
            key = xml.readElementText();
        } else if (xml.name() == u"string") {
            entry.insert(key, xml.readElementText());
            key.clear();
        } else {
            // A value of another kind is dropped together with its key, since the next key element
            // overwrites it.
            xml.skipCurrentElement();
        }
    }
    return entry;
}

} // namespace

QVariantList FaceTable::loadFaceTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi) << "face table missing:" << path;
        return {};
    }
    QVariantList faces;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return {};
    if (!xml.readNextStartElement() || xml.name() != u"array")
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"dict")
            faces.append(readDict(xml));
        else
            xml.skipCurrentElement();
    }
    // The loop also ends on malformed XML, so entries read before the error are thrown away here
    // instead of passing for a full table.
    if (xml.hasError()) {
        qCWarning(lcUi) << "face table unreadable:" << path << xml.errorString();
        return {};
    }
    return faces;
}

const QVariantList &FaceTable::aryFace()
{
    if (!table())
        table() = loadFaceTable(kDefaultPath);
    return *table();
}

void FaceTable::setAryFace(const QVariantList &faces)
{
    table() = faces;
}

void FaceTable::reset()
{
    table().reset();
}

int FaceTable::checkFaceExist(const QString &piece)
{
    const QVariantList &faces = aryFace();
    for (int i = 0; i < faces.size(); ++i) {
        if (faces.at(i).toMap().value(QStringLiteral("chs")).toString() == piece)
            return i;
    }
    return -1;
}

QString FaceTable::faceImagePath(const QString &imageName)
{
    QString name = imageName;
    if (name.endsWith(QLatin1String(".png")))
        name.chop(4);
    return QStringLiteral(":/faces/") + name + QStringLiteral(".png");
}

QPixmap FaceTable::faceImage(const QString &imageName)
{
    if (imageName.isEmpty())
        return {};
    const QString path = faceImagePath(imageName);
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        // A null pixmap is not cached, so a missing picture is looked for again on each call.
        if (!pixmap.isNull())
            QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace kerav
