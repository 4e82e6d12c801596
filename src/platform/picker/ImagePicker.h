#pragma once

#include "platform/picker/PickedImage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class CameraPreview;
class StillCamera;

// The phone's image picker: one or several pictures from the photo library
// (or one video)
// (a phone's picker over the window that opens on the library's folder: a
// grid of its pictures, a way to other folders), or one picture from
// the camera (its preview over the parent's window, with take and cancel).
// Each present() ends with exactly one of the signals, on the main thread.
// The picker does not delete itself.
//
// Picked files are decoded off the main thread, one after another, scaled to
// at most kMaxPickedPixels; only the first kMaxDecoded are decoded (no
// screen keeps more of one pick): those after carry their path and no
// picture.
class ImagePicker : public QObject
{
    Q_OBJECT
public:
    enum SourceType { SourceTypePhotoLibrary = 0, SourceTypeCamera = 1 };

    static constexpr int kMaxDecoded = 9;
    static constexpr qint64 kMaxPickedPixels = qint64(2048) * 2048;

    // Answers the chosen files, or an empty list when the person cancelled.
    using FilesChosen = std::function<void(const QStringList &files)>;
    // How files are chosen: the folder to open on, whether several may be
    // chosen, the dialog's parent. Tests install one that answers at once.
    using FileChooser =
        std::function<void(const QString &startFolder, bool multiple, QWidget *parent, FilesChosen done)>;

    explicit ImagePicker(QObject *parent = nullptr);
    ~ImagePicker() override;

    // Pictures, or one video file (the library only): a video is answered
    // by its path with no picture, and is not read.
    enum MediaType { MediaTypeImage = 0, MediaTypeMovie = 1 };

    SourceType sourceType = SourceTypePhotoLibrary;
    MediaType mediaType = MediaTypeImage;
    // Library only: several files may be chosen at once.
    bool allowsMultipleSelection = false;
    // Where the library opens; empty for startFolder().
    QString folder;

    static bool isSourceTypeAvailable(SourceType type);
    // What a machine without a camera says when a photo is to be taken.
    static QString noCameraText();
    // Whether a photo can be taken; without a camera the user is told so.
    static bool cameraOrTell();
    // Where the user last picked pictures, else the photo library's folder
    // when it exists, else the desktop's pictures folder, else the home folder.
    static QString startFolder();
    // Replaces the picker; an empty chooser restores it.
    static void setFileChooser(FileChooser chooser);

    void present(QWidget *parent = nullptr);
    bool isPresenting() const { return m_presenting; }
    // The camera's preview while it is shown.
    CameraPreview *cameraPreview() const;

signals:
    void didFinishPicking(const kerav::PickedImageList &images);
    void imagePickerControllerDidCancel();
    // A file that is no picture, or a camera that failed; nothing was picked.
    void didFail(const QString &message);

private:
    void filesChosen(const QStringList &files);
    void decodeFrom(int index);
    void captured(const QImage &image, const QString &error);
    void end();

    bool m_presenting = false;
    PickedImageList m_picked;
    std::unique_ptr<StillCamera> m_camera;
    QPointer<CameraPreview> m_preview;
};

} // namespace kerav

Q_DECLARE_METATYPE(kerav::PickedImageList)
