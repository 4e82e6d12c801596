/*
 * Runs one pick at a time, from the library or the camera, and answers it with a signal. present()
 * sets m_presenting and end() clears it; files, decoded pictures and photos that arrive while it
 * is clear are dropped. Library files go through filesChosen() to decodeFrom(), which calls itself
 * for the next file once one is decoded; a photo goes through captured(). end() runs before the
 * result is emitted, so a slot may call present() again at once.
 */
#include "platform/picker/ImagePicker.h"

#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/PhotoLibrary.h"
#include "platform/ResetRegistry.h"
#include "platform/camera/CameraPreview.h"
#include "platform/camera/StillCamera.h"
#include "platform/picker/MediaPickerView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageDecode.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace kerav {

namespace {

ImagePicker::FileChooser &chooser()
{
    static ImagePicker::FileChooser value;
    return value;
}

void resetChooser()
{
    chooser() = {};
}

const ResetRegistry::Entry g_resetChooser("ImagePicker file chooser", &resetChooser);

// The library's stand-in on a desktop: a phone's picker over the window, a
// grid of the folder's pictures with a way to other folders.
void chooseWithDialog(MediaPickerView::Kind kind, const QString &startFolder, bool multiple, QWidget *parent,
                      ImagePicker::FilesChosen done)
{
    QWidget *window = parent ? parent->window() : QApplication::activeWindow();
    if (!window) {
        // With no window to cover, the pick counts as cancelled: the empty list makes
        // filesChosen() emit the cancel signal.
        done({});
        return;
    }
    MediaPickerView::present(window, kind, startFolder, multiple, std::move(done));
}

} // namespace

ImagePicker::ImagePicker(QObject *parent) : QObject(parent)
{
    // Registered so that didFinishPicking can also cross a queued connection, which has to copy
    // its argument.
    qRegisterMetaType<PickedImageList>();
}

// The preview was given a bare pointer to the camera. Deleting it in the body puts its end before
// that of m_camera, which goes with the members afterwards.
ImagePicker::~ImagePicker()
{
    // The preview sits on the window, not on the picker.
    delete m_preview.data();
}

CameraPreview *ImagePicker::cameraPreview() const
{
    return m_preview;
}

bool ImagePicker::isSourceTypeAvailable(SourceType type)
{
    if (type == SourceTypeCamera)
        return StillCamera::isAvailable();
    return true;
}

QString ImagePicker::noCameraText()
{
    return QStringLiteral("这台电脑没有可用的摄像头，不能拍照。");
}

bool ImagePicker::cameraOrTell()
{
    if (isSourceTypeAvailable(SourceTypeCamera))
        return true;
    // Qt tells no refusal from a missing camera: none is what it means here.
    auto *alert = new AlertView(QString(), noCameraText(), nullptr, QStringLiteral("确定"));
    alert->show();
    return false;
}

// The first three places are taken only if they are folders at this moment; the home folder is the
// last resort and is not tested.
QString ImagePicker::startFolder()
{
    if (const QString last = MediaPickerView::lastFolder(MediaPickerView::Kind::Pictures); !last.isEmpty())
        return last;
    const QString library = PhotoLibrary::albumPath();
    if (QFileInfo(library).isDir())
        return library;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void ImagePicker::setFileChooser(FileChooser value)
{
    chooser() = std::move(value);
}

void ImagePicker::present(QWidget *parent)
{
    if (m_presenting)
        return;
    m_presenting = true;
    // The chooser keeps the callback and may answer after the picker is gone; the guarded pointer
    // then makes that answer do nothing.
    QPointer<ImagePicker> self(this);
    if (sourceType == SourceTypeCamera) {
        m_camera = StillCamera::create();
        if (!m_camera) {
            // m_presenting stays set until this runs, so a present() called in between is ignored.
            Dispatch::main(
                [self] {
                    if (self) {
                        self->end();
                        emit self->didFail(noCameraText());
                    }
                },
                this);
            return;
        }
        m_preview = new CameraPreview(m_camera.get(), parent ? parent->window() : nullptr);
        // Both outcomes go to captured() with the other half left empty; a null image is what
        // marks a failure there.
        connect(m_preview, &CameraPreview::taken, this, [this](const QImage &image) { captured(image, {}); });
        connect(m_preview, &CameraPreview::failed, this,
                [this](const QString &error) { captured({}, error); });
        connect(m_preview, &CameraPreview::cancelled, this, [this] {
            if (!m_presenting)
                return;
            end();
            emit imagePickerControllerDidCancel();
        });
        m_preview->show();
        m_preview->raise();
        return;
    }
    FilesChosen done = [self](const QStringList &files) {
        if (self)
            self->filesChosen(files);
    };
    const bool movie = mediaType == MediaTypeMovie;
    const QString opensAt = folder.isEmpty() ? startFolder() : folder;
    // A video is picked alone, even when several files are allowed.
    const bool multiple = allowsMultipleSelection && !movie;
    if (chooser())
        chooser()(opensAt, multiple, parent, done);
    else
        chooseWithDialog(movie ? MediaPickerView::Kind::Videos : MediaPickerView::Kind::Pictures, opensAt,
                         multiple, parent, done);
}

void ImagePicker::filesChosen(const QStringList &files)
{
    if (!m_presenting)
        return;
    if (files.isEmpty()) {
        end();
        emit imagePickerControllerDidCancel();
        return;
    }
    m_picked.clear();
    const bool movie = mediaType == MediaTypeMovie;
    // Without multiple selection only the first file counts, however many the chooser answered.
    for (const QString &file : allowsMultipleSelection && !movie ? files : files.mid(0, 1)) {
        PickedImage picked;
        picked.path = file;
        m_picked.append(picked);
    }
    if (movie) {
        end();
        emit didFinishPicking(std::exchange(m_picked, {}));
        return;
    }
    decodeFrom(0);
}

// Decodes the file at index, then moves on to the next, so one picture is decoded at a time. With
// 12 files, indexes 0 to 8 are decoded; at index 9 the pick ends, and the last three carry only
// their paths.
void ImagePicker::decodeFrom(int index)
{
    if (index >= m_picked.size() || index >= kMaxDecoded) {
        end();
        emit didFinishPicking(std::exchange(m_picked, {}));
        return;
    }
    const QString file = m_picked.at(index).path;
    ImageDecode::run(
        this,
        [file] {
            QImage image = ImageDecode::decodeOwnFile(file, {}, kMaxPickedPixels);
            if (image.isNull())
                qCWarning(lcPlatform) << "image picker: cannot read" << file;
            return image;
        },
        [this, index, file](const QImage &image) {
            if (!m_presenting)
                return;
            if (image.isNull()) {
                // One unreadable file fails the whole pick, and the pictures decoded before it are
                // dropped.
                m_picked.clear();
                end();
                emit didFail(QStringLiteral("无法读取图片“%1”").arg(QFileInfo(file).fileName()));
                return;
            }
            m_picked[index].image = image;
            decodeFrom(index + 1);
        });
}

void ImagePicker::captured(const QImage &image, const QString &error)
{
    if (!m_presenting)
        return;
    // Ends the pick first for a photo and a failure alike; image and error are not the preview's,
    // so they can still be read below.
    end();
    if (image.isNull()) {
        emit didFail(error.isEmpty() ? QStringLiteral("拍照失败") : error);
        return;
    }
    PickedImage picked;
    picked.image = image;
    picked.fromCamera = true;
    emit didFinishPicking({picked});
}

void ImagePicker::end()
{
    m_presenting = false;
    if (m_preview) {
        // It may be the one answering now: hide it and let it go later.
        m_preview->hide();
        // Posted before the camera's deletion, so that the preview, which holds the camera's
        // pointer, goes first.
        m_preview->deleteLater();
        m_preview = nullptr;
    }
    // release() gives up ownership, or the unique_ptr would delete the camera a second time.
    if (m_camera) {
        // The camera may be the one answering now: let it go later.
        m_camera.release()->deleteLater();
    }
}

} // namespace kerav
