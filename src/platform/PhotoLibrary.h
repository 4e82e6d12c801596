#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace kerav {

// Stand-in for the phone's saved-photos album: a folder of PNG pictures,
// "PhotoLibrary" under the app's root.
class PhotoLibrary
{
public:
    // Answers on the main queue (while the context lives) whether the picture
    // was written and, when not, the reason as a readable text.
    using SaveResult = std::function<void(bool saved, const QString &error)>;

    static QString albumPath();
    // Writes a new picture into the album.
    static void saveImage(const QImage &image, SaveResult done, QObject *context = nullptr);
    // The album's pictures, oldest first.
    static QStringList photos();
};

} // namespace kerav
