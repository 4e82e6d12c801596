#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>

namespace kerav {

// File names, kinds, sizes and the app's saved pictures.
namespace Common {

QString getFileNameFromPath(const QString &path);
QString getFilePathFromName(const QString &name);
QString getFileSizeFormatString(quint64 size);
QString getFileIconImageByName(const QString &fileName);
bool checkIsImageOrNot(const QString &fileName);
bool checkDoSupportByWebView(const QString &fileName);
bool saveImage(const QImage &image, const QString &name);
QVariantMap getFileInfo(const QString &name);

} // namespace Common

} // namespace kerav
