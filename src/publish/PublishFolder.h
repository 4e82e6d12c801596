#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace kerav {

// The pictures one editor stores while a post is composed: a private folder
// of its own under the app's tmp, made on first use and removed with every
// file in it when the folder object goes. No other feature shares it, so
// nothing else can wipe a picture before it is uploaded.
class PublishFolder
{
public:
    PublishFolder();
    ~PublishFolder();
    PublishFolder(const PublishFolder &) = delete;
    PublishFolder &operator=(const PublishFolder &) = delete;

    // The folder's path; empty when it cannot be made.
    QString path();

    // Writes the picture as JPEG at the quality under a new unique name;
    // answers the file's path, or an empty text when it cannot be written.
    QString storePicture(const QImage &picture, int quality);
    // Removes a picture of this folder; paths elsewhere are left alone.
    void removePicture(const QString &path);

    // A body picture: upright and at most 1024 on its longer side, kept at
    // that size.
    static QImage bodyPicture(const QImage &picked);
    // A panel or vote option picture: 1024 wide when both sides exceed 1200,
    // else as picked.
    static QImage panelPicture(const QImage &picked);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace kerav
