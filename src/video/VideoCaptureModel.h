#pragma once

#include "video/VideoCamera.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace kerav {

class RepeatingTimer;

// One recorded segment.
struct VideoProgressVo
{
    QString urlVideoFile;
    // Timer ticks counted while it recorded.
    int ticks = 0;
    bool finished = false;

    double fDuration() const;
};

// The short-video recorder without its views: segments recorded while the
// button is held, up to 16 s in all, counted by a 0.05 s timer; the delete
// marks; the next button's choice (tip under 3 s, merge, album); the merge
// and its failure; the album's limits; the torch and the camera switch; and
// the files, which go once nobody needs them.
class VideoCaptureModel : public QObject
{
    Q_OBJECT
public:
    enum State { Empty, Recording, Kept, Merging, Closed };
    // 0 nothing marked, 1 the last segment, 2 all of them.
    enum DeleteState { NoMark = 0, LastMarked = 1, AllMarked = 2 };

    static constexpr int kTickMs = 50;
    static constexpr int kMaxTicks = 320; // 16 s
    static constexpr int kMinTicks = 60;  // 3 s
    static constexpr double kMaxAlbumSeconds = 200;

    static inline const QString kAppName = QStringLiteral("青禾圈");
    static QString cameraRefusedText();
    static QString microphoneRefusedText();
    static QString noCameraText();
    static QString noMicrophoneText();
    static inline const QString kCloseQuestion = QStringLiteral("确定放弃这段视频");

    // The camera may be null (a machine without one).
    explicit VideoCaptureModel(std::unique_ptr<VideoCamera> camera, QObject *parent = nullptr);
    ~VideoCaptureModel() override;

    // Documents/"videoFolder", made when missing.
    static QString createVideoFolderIfNotExist();
    // A new file in the folder: the local time "yyyyMMddHHmmss" and the
    // suffix ("Temp.mov", "Merge.mp4"), with a number between them when that
    // name is taken.
    static QString uniqueFile(const QString &suffix);
    // Whether the video is a file of the folder: one the app wrote (a
    // segment, a merge or an exported album video), never the user's own.
    static bool isOwnVideo(const QString &video);
    // Removes such a file once nothing needs it; anything else stays.
    static void removeOwnVideo(const QString &video);

    // Album rules: a video whose length rounds to more than 4 s can be
    // chosen; one of more than 200 s, or a second one, is refused with the
    // text answered (empty when the pick is allowed).
    static bool albumVideoEnabled(double seconds);
    static QString albumPickRefusal(double seconds, int alreadySelected);

    VideoCamera *camera() const { return m_camera.get(); }
    State state() const { return m_state; }
    DeleteState deleteState() const { return m_deleteState; }
    const QList<VideoProgressVo> &segments() const { return m_segments; }
    int ticks() const { return m_ticks; }
    double currentTime() const { return m_ticks * kTickMs / 1000.0; }
    VideoCamera::TorchMode torchMode() const { return m_torchMode; }
    bool flashEnabled() const;
    // While merging the buttons wait.
    bool controlsEnabled() const { return m_state == Empty || m_state == Kept; }
    // The refusal for recording now, or empty.
    QString permissionRefusal() const;
    // What the user hears before recording where videos come out silent
    // (no microphone); empty when they have sound. Recording goes on.
    QString silenceNotice() const;

    // The record button.
    void pressBegan();
    // Released, cancelled or failed: the recording stops.
    void pressEnded();
    void deleteTapped();
    void deleteLongPressed();
    void cancelMarks();
    void nextTapped();
    void cycleTorch();
    bool switchCamera();
    // Whether closing asks "确定放弃这段视频" first.
    bool closeNeedsQuestion() const { return !m_segments.isEmpty(); }
    // Closes without a result: the camera stops, the segments go.
    void close();

signals:
    void changed();
    // A bar grew or went: the strip is drawn again.
    void progressChanged();
    void tip(const QString &text);
    void showMinimumTimeTip();
    void openAlbum();
    void mergeProgress(double done);
    void mergeFailed(const QString &error);
    // The merged file (or the album video): the recorder closes with it.
    void finished(const QUrl &video);

private:
    void recordingStarted();
    void recordingFinished(const QString &path, const QString &error);
    void tick();
    void merge();
    void removeSegments();
    void setState(State state);

    std::unique_ptr<VideoCamera> m_camera;
    RepeatingTimer *m_timer = nullptr;
    QList<VideoProgressVo> m_segments;
    QString m_pendingFile;
    State m_state = Empty;
    DeleteState m_deleteState = NoMark;
    VideoCamera::TorchMode m_torchMode = VideoCamera::TorchAuto;
    QString m_mergeOutput;
    int m_ticks = 0;
    bool m_pressed = false;
};

} // namespace kerav
