/*
 * Turns a picked picture into an upload file in three separate steps: a square image, its JPEG
 * bytes, and a file in the app's temporary directory. The steps share no state, so a caller chains
 * them by passing each result on. Failure travels as an empty value: empty bytes handed to the
 * last step come back as an empty path.
 */
#include "users/profile/ProfileImagePrep.h"

#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "core/image/ImageScale.h"
#include "platform/AppFolders.h"
#include "ui/Utils.h"
#include "users/Log.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace kerav {

QImage ProfileImagePrep::squareImage(const QImage &picked, int side)
{
    const QImage upright = Common::rotateImage(picked);
    const float w = float(upright.width());
    const float h = float(upright.height());
    // The longer side loses the same amount at both ends: 1000 x 600 gives x = 200 and a 600 x 600
    // square.
    const QRectF square = w >= h ? QRectF((w - h) * 0.5f, 0, h, h) : QRectF(0, (h - w) * 0.5f, w, w);
    const QImage cut = ImageScale::getSubImage(upright, square);
    return ImageScale::scaleToSize(cut, QSizeF(side, side));
}

QByteArray ProfileImagePrep::jpegData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: the picture goes on white rather than black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    flat.save(&buffer, "JPEG", 100);
    return bytes;
}

QString ProfileImagePrep::tempFolder()
{
    return QDir(Utils::tmpDirectory()).filePath(QStringLiteral("TempFile"));
}

QString ProfileImagePrep::writeToTempFile(const QByteArray &data)
{
    QDir folder(tempFolder());
    if (folder.exists())
        folder.removeRecursively();
    AppFolders::makePrivatePath(folder.path());
    const QString path = folder.filePath(Common::createImageNameByDateTime());
    // Checked only after the folder was replaced, so even a call without data removes the previous
    // picture.
    if (data.isEmpty()) {
        qCWarning(lcUsers) << "profile picture: no picture data to write";
        return {};
    }
    QFile file(path);
    // A short write counts as a failure too, so a returned path stands for the complete data.
    if (!file.open(QIODevice::WriteOnly, AppFolders::kPrivateFile) || file.write(data) != data.size()) {
        qCWarning(lcUsers) << "profile picture: cannot write" << path << file.errorString();
        return {};
    }
    return path;
}

} // namespace kerav
