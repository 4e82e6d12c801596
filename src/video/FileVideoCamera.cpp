/*
 * Acts as a camera by copying a given video file to the path of each recording. A non-empty m_path
 * marks a recording in progress: starting sets it and stopping clears it. Both reports are posted
 * to the main thread, so callers get them after the call has returned.
 */
#include "video/FileVideoCamera.h"

#include "core/video/VideoFrameReader.h"
#include "platform/Dispatch.h"
#include "platform/ui/FixedColors.h"

#include <QFile>
#include <QLabel>

namespace kerav {

FileVideoCamera::FileVideoCamera(const QString &source, QObject *parent)
    : VideoCamera(parent), m_source(source)
{}

QWidget *FileVideoCamera::makePreview(QWidget *parent)
{
    auto *view = new QLabel(parent);
    view->setTextFormat(Qt::PlainText);
    view->setScaledContents(true);
    view->setStyleSheet(QStringLiteral("background: %1").arg(FixedColors::kMediaGround.name()));
    const QImage frame = VideoFrameReader::frameAt(m_source);
    // Cuts the largest centred square: a 1920 by 1080 frame gives side 1080 from x 420, y 0. An
    // unreadable file leaves the plain background.
    if (!frame.isNull()) {
        // Filled and cropped about the centre, as the camera's picture.
        const int side = qMin(frame.width(), frame.height());
        view->setPixmap(QPixmap::fromImage(
            frame.copy((frame.width() - side) / 2, (frame.height() - side) / 2, side, side)));
    }
    return view;
}

void FileVideoCamera::startRecording(const QString &path)
{
    if (isRecording())
        return;
    m_path = path;
    ++m_recordings;
    Dispatch::main(
        [this, path] {
            // If the recording was stopped before this runs, m_path no longer matches and no start
            // is reported.
            if (m_path == path)
                emit recordingStarted();
        },
        this);
}

void FileVideoCamera::stopRecording()
{
    if (!isRecording())
        return;
    const QString path = m_path;
    m_path.clear();
    QString error = m_nextError;
    m_nextError.clear();
    // An error set in advance is used up here and skips the copy. QFile::copy() does not
    // overwrite, so an existing target also ends as a failure.
    if (error.isEmpty() && !QFile::copy(m_source, path))
        error = QStringLiteral("录制失败");
    Dispatch::main([this, path, error] { emit recordingFinished(path, error); }, this);
}

void FileVideoCamera::stop()
{
    stopRecording();
}

bool FileVideoCamera::switchPosition()
{
    m_position = m_position == Back ? Front : Back;
    return true;
}

bool FileVideoCamera::isTorchModeSupported(TorchMode mode) const
{
    return m_position == Back || mode == TorchOff;
}

} // namespace kerav
