/*
 * Records a short video in segments and joins them into one file. A press asks the camera for a
 * new file, recordingStarted() makes it a segment, the timer counts its ticks, and
 * recordingFinished() keeps or drops it. m_ticks is the sum of the segments' ticks: it decides
 * whether the next button shows the minimum-time tip or merges, and reaching the maximum merges
 * without a tap. Reports from the camera and the merge can arrive after closing, so both handlers
 * check for Closed and delete the file they were given.
 */
#include "video/VideoCaptureModel.h"

#include "platform/AppFolders.h"
#include "platform/RepeatingTimer.h"
#include "video/Log.h"
#include "video/VideoMerge.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>

#include <cmath>

namespace kerav {

double VideoProgressVo::fDuration() const
{
    // Dividing by 1000.0 keeps the fraction: if a tick were 50 ms, 30 ticks would give 1.5
    // seconds.
    return ticks * VideoCaptureModel::kTickMs / 1000.0;
}

QString VideoCaptureModel::cameraRefusedText()
{
    return QStringLiteral("请在“系统设置-隐私-相机”选项中，允许%1访问你的相机。").arg(kAppName);
}

QString VideoCaptureModel::microphoneRefusedText()
{
    return QStringLiteral("请在“系统设置-隐私-麦克风”选项中，允许%1访问你的麦克风。").arg(kAppName);
}

QString VideoCaptureModel::noCameraText()
{
    return QStringLiteral("这台电脑没有可用的摄像头，不能拍摄小视频。");
}

QString VideoCaptureModel::noMicrophoneText()
{
    return QStringLiteral("没有可用的麦克风，拍摄的小视频将没有声音。");
}

VideoCaptureModel::VideoCaptureModel(std::unique_ptr<VideoCamera> camera, QObject *parent)
    : QObject(parent), m_camera(std::move(camera)), m_timer(RepeatingTimer::create(this))
{
    createVideoFolderIfNotExist();
    connect(m_timer, &RepeatingTimer::timeout, this, &VideoCaptureModel::tick);
    // The model also works without a camera. permissionRefusal() then gives the reason when the
    // user presses.
    if (m_camera) {
        connect(m_camera.get(), &VideoCamera::recordingStarted, this, &VideoCaptureModel::recordingStarted);
        connect(m_camera.get(), &VideoCamera::recordingFinished, this, &VideoCaptureModel::recordingFinished);
    }
}

VideoCaptureModel::~VideoCaptureModel()
{
    // Whoever listens may be half gone already.
    const QSignalBlocker quiet(this);
    // After a successful merge the state is already Closed and there is nothing left to clean up.
    if (m_state != Closed)
        close();
}

QString VideoCaptureModel::createVideoFolderIfNotExist()
{
    const QString folder = AppFolders::inDocuments(QStringLiteral("videoFolder"));
    if (!QFileInfo::exists(folder) && !AppFolders::makePrivatePath(folder))
        qCWarning(lcVideo) << "创建保存视频文件夹失败";
    return folder;
}

// The first file of a second is named stamp plus suffix, the next gets "-1" after the stamp, then
// "-2". The file is not created here, so the name is free just until a file is written there.
QString VideoCaptureModel::uniqueFile(const QString &suffix)
{
    const QString folder = createVideoFolderIfNotExist();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString path = folder + QLatin1Char('/') + stamp + suffix;
    // Two segments in one second must not share a file.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + stamp + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

namespace {

// Accepts a file URL or a plain path. Cleaning resolves ".." parts, so the folder comparison in
// isOwnVideo() cannot be misled by them.
QString videoFilePath(const QString &video)
{
    const QUrl url(video);
    return QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : video);
}

} // namespace

// True for a file directly in the video folder: "videoFolder/a.mov" is own,
// "videoFolder/sub/a.mov" and "videoFolder/../a.mov" are not.
bool VideoCaptureModel::isOwnVideo(const QString &video)
{
    const QString path = videoFilePath(video);
    if (video.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString folder = QDir::cleanPath(AppFolders::inDocuments(QStringLiteral("videoFolder")));
    return QFileInfo(path).path() == folder;
}

void VideoCaptureModel::removeOwnVideo(const QString &video)
{
    // Videos picked from the album lie elsewhere and must survive, so the check comes before the
    // removal.
    if (isOwnVideo(video))
        QFile::remove(videoFilePath(video));
}

bool VideoCaptureModel::albumVideoEnabled(double seconds)
{
    // Rounded first, so 4.5 seconds counts as 5 and is enabled, while 4.4 counts as 4 and is not.
    return std::round(seconds) > 4;
}

QString VideoCaptureModel::albumPickRefusal(double seconds, int alreadySelected)
{
    if (alreadySelected > 0)
        return QStringLiteral("最多选择%1个视频").arg(1);
    if (seconds > kMaxAlbumSeconds)
        return QStringLiteral("视频过大，暂不支持");
    return {};
}

bool VideoCaptureModel::flashEnabled() const
{
    return m_camera && m_camera->position() == VideoCamera::Back;
}

QString VideoCaptureModel::permissionRefusal() const
{
    const auto refused = [](VideoCamera::Permission p) {
        // A permission not yet determined passes. Restricted and denied ones are refused.
        return p != VideoCamera::NotDetermined && p != VideoCamera::Authorized;
    };
    // A missing camera is told apart from a refused one.
    if (!m_camera)
        return noCameraText();
    if (refused(VideoCamera::cameraPermission()))
        return cameraRefusedText();
    if (refused(VideoCamera::microphonePermission()))
        return microphoneRefusedText();
    return {};
}

QString VideoCaptureModel::silenceNotice() const
{
    return m_camera && !m_camera->recordsSound() ? noMicrophoneText() : QString();
}

// A press takes back any delete mark, even if no recording follows. A pending file means the
// camera has not yet reported the end of the previous recording, so a new one must wait.
void VideoCaptureModel::pressBegan()
{
    cancelMarks();
    if (!controlsEnabled() || !m_pendingFile.isEmpty())
        return;
    const QString refusal = permissionRefusal();
    if (!refusal.isEmpty()) {
        emit tip(refusal);
        return;
    }
    // Set before the camera starts, because recordingStarted() reads both the press and the
    // pending file.
    m_pressed = true;
    m_pendingFile = uniqueFile(QStringLiteral("Temp.mov"));
    m_camera->startRecording(m_pendingFile);
}

void VideoCaptureModel::pressEnded()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // Counting ends at the release and not when the camera reports, which may be later. If the
    // pending file is already gone, the recording ended by itself and needs no stop.
    m_timer->stop();
    if (!m_pendingFile.isEmpty())
        m_camera->stopRecording();
}

void VideoCaptureModel::recordingStarted()
{
    // Ignores a start whose recording has already ended, and a second report for the same one.
    if (m_pendingFile.isEmpty() || m_state == Recording)
        return;
    VideoProgressVo segment;
    segment.urlVideoFile = m_pendingFile;
    m_segments.append(segment);
    setState(Recording);
    m_timer->start(kTickMs);
    // Counts the first tick at once, so even a very short segment has a length.
    tick();
    // Let go before the camera answered.
    if (!m_pressed) {
        m_timer->stop();
        m_camera->stopRecording();
    }
}

void VideoCaptureModel::tick()
{
    if (m_state != Recording || m_segments.isEmpty())
        return;
    ++m_ticks;
    // The total and the segment grow together. Deleting or dropping a segment relies on this when
    // it subtracts its ticks.
    ++m_segments.last().ticks;
    emit progressChanged();
    // Just stops the camera. The merge waits for recordingFinished(), when the last file is
    // complete.
    if (m_ticks >= kMaxTicks) {
        m_timer->stop();
        m_camera->stopRecording();
    }
}

void VideoCaptureModel::recordingFinished(const QString &path, const QString &error)
{
    m_timer->stop();
    m_pendingFile.clear();
    if (m_state == Closed) {
        QFile::remove(path);
        return;
    }
    // Matches the report to the open segment by path, and a segment that is already finished does
    // not count.
    const bool ours =
        !m_segments.isEmpty() && m_segments.last().urlVideoFile == path && !m_segments.last().finished;
    if (!ours) {
        // Stopped before it started: nothing was counted.
        QFile::remove(path);
        return;
    }
    if (!error.isEmpty()) {
        // A broken segment leaves the list and the total.
        qCWarning(lcVideo) << "segment failed:" << error;
        QFile::remove(path);
        // With 120 ticks in total and 30 in the broken segment, 90 remain.
        m_ticks -= m_segments.last().ticks;
        m_segments.removeLast();
        emit tip(QStringLiteral("视频录制失败"));
    } else {
        m_segments.last().finished = true;
    }
    setState(m_segments.isEmpty() ? Empty : Kept);
    emit progressChanged();
    // Checked after the state is set, so a full-length video moves from Kept to Merging.
    if (m_ticks >= kMaxTicks)
        merge();
}

void VideoCaptureModel::deleteTapped()
{
    if (m_state != Kept)
        return;
    // The first tap marks the last segment and the second deletes it: segments of 20 and 35 ticks
    // are left with the 20. After a long press has marked them all, one tap deletes everything.
    switch (m_deleteState) {
    case NoMark:
        m_deleteState = LastMarked;
        break;
    case LastMarked: {
        const VideoProgressVo last = m_segments.takeLast();
        QFile::remove(last.urlVideoFile);
        m_ticks -= last.ticks;
        m_deleteState = NoMark;
        break;
    }
    case AllMarked:
        removeSegments();
        m_deleteState = NoMark;
        break;
    }
    if (m_segments.isEmpty())
        setState(Empty);
    emit progressChanged();
    emit changed();
}

void VideoCaptureModel::deleteLongPressed()
{
    if (m_state != Kept)
        return;
    // Marks without deleting. The next tap in deleteTapped() removes the segments, and a new press
    // takes the mark back.
    m_deleteState = AllMarked;
    emit changed();
}

void VideoCaptureModel::cancelMarks()
{
    if (m_deleteState == NoMark)
        return;
    m_deleteState = NoMark;
    emit changed();
}

void VideoCaptureModel::nextTapped()
{
    if (!controlsEnabled())
        return;
    // With nothing recorded the same button opens the album instead.
    if (m_segments.isEmpty())
        emit openAlbum();
    else if (m_ticks < kMinTicks)
        emit showMinimumTimeTip();
    else
        merge();
}

void VideoCaptureModel::merge()
{
    QStringList files;
    for (const VideoProgressVo &segment : m_segments)
        files << segment.urlVideoFile;
    m_mergeOutput = uniqueFile(QStringLiteral("Merge.mp4"));
    setState(Merging);
    VideoMerge::mergeAsync(
        files, m_mergeOutput, this, [this](double done) { emit mergeProgress(done); },
        [this](const QString &error) {
            // The page was closed while the merge ran, so nobody wants the result.
            if (m_state == Closed) {
                QFile::remove(m_mergeOutput);
                return;
            }
            if (!error.isEmpty()) {
                // The recorder stays open with its segments.
                qCWarning(lcVideo) << "merge failed:" << error;
                // Back to Kept, so the user can try again. The next merge takes a new output name.
                setState(Kept);
                emit mergeFailed(error);
                return;
            }
            // The segments are in the merged file now.
            removeSegments();
            m_camera->stop();
            // Closed before finished() is sent, so a listener that deletes the model does not run
            // close() again.
            setState(Closed);
            emit finished(QUrl::fromLocalFile(m_mergeOutput));
        });
}

void VideoCaptureModel::cycleTorch()
{
    // off -> on -> auto -> off, as the button's pictures go.
    m_torchMode = m_torchMode == VideoCamera::TorchOff  ? VideoCamera::TorchOn
                  : m_torchMode == VideoCamera::TorchOn ? VideoCamera::TorchAuto
                                                        : VideoCamera::TorchOff;
    // The chosen mode is kept even if the current camera cannot use it, and switchCamera() applies
    // it later where it is supported.
    if (m_camera && m_camera->isTorchModeSupported(m_torchMode))
        m_camera->setTorchMode(m_torchMode);
    emit changed();
}

bool VideoCaptureModel::switchCamera()
{
    // The switch itself is tested last, so the camera does not move while the controls are
    // disabled.
    if (!m_camera || !controlsEnabled() || !m_camera->switchPosition())
        return false;
    // The front camera gets the torch off but m_torchMode is left alone: with "on" chosen,
    // switching to the front and back again turns it on again.
    const VideoCamera::TorchMode torch =
        m_camera->position() == VideoCamera::Front ? VideoCamera::TorchOff : m_torchMode;
    if (m_camera->isTorchModeSupported(torch))
        m_camera->setTorchMode(torch);
    emit changed();
    return true;
}

void VideoCaptureModel::close()
{
    m_timer->stop();
    m_pressed = false;
    // The camera stops before the files are removed, so it is no longer asked to write to them. A
    // report that comes after Closed is set has its file deleted in recordingFinished().
    if (m_camera)
        m_camera->stop();
    if (!m_pendingFile.isEmpty())
        QFile::remove(m_pendingFile);
    removeSegments();
    setState(Closed);
}

// Clears files, list and total together so they stay in step. The state is left to the caller.
void VideoCaptureModel::removeSegments()
{
    for (const VideoProgressVo &segment : std::as_const(m_segments))
        QFile::remove(segment.urlVideoFile);
    m_segments.clear();
    m_ticks = 0;
}

void VideoCaptureModel::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so listeners read the new state.
    m_state = state;
    emit changed();
}

} // namespace kerav
