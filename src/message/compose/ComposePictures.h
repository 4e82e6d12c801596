#pragma once

#include <QImage>
#include <QString>

namespace kerav {

// The pictures the composers attach: reduced and stored as JPEG files in
// the temporary folder until the send uploads them.
namespace ComposePictures {

// 1024 wide when both sides exceed 1200, else as it is (never enlarged).
QImage reduced(const QImage &picture);
// Writes the reduced picture as JPEG of quality 80 into tmp/"TempFile"
// under a time-stamped name that no file there has yet ("-n" with the
// number when one is given). Answers the path, or empty when it cannot be
// written.
QString store(const QImage &picture, int number = -1);
// The same into the given folder.
QString storeIn(const QString &folder, const QImage &picture, int number = -1);

} // namespace ComposePictures

} // namespace kerav
