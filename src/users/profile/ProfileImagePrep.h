#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kerav {

// A picked picture made ready for upload as a profile cover or avatar.
class ProfileImagePrep
{
public:
    static constexpr int kCoverSide = 1000;
    static constexpr int kAvatarSide = 640;

    // Upright and at most 1024 pixels on its longer side, then the centred
    // square of its shorter side, scaled to side x side.
    static QImage squareImage(const QImage &picked, int side);
    // JPEG at the best quality.
    static QByteArray jpegData(const QImage &image);
    // Replaces the folder "TempFile" of the temporary directory and writes
    // the data there under the time's name ("yyyyMMddHHmmss.jpg"). The file's
    // path, or an empty text when it could not be written.
    static QString writeToTempFile(const QByteArray &data);
    static QString tempFolder();
};

} // namespace kerav
