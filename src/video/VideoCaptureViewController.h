#pragma once

#include "ui/screens/QNavigationViewController.h"
#include "video/VideoCaptureModel.h"

#include <QEasingCurve>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;

namespace kerav {

class Button;
class ImagePicker;
class ImageView;
class RepeatingTimer;

// The short-video recorder: a square camera picture; hold the round button
// to record a segment, up to 16 s in all; delete the last segment or all;
// the next button merges (from 3 s) or, with nothing recorded, picks a video
// from the album. It closes with "CompletedVideoCaptureAction" carrying the
// video's address. The rules live in VideoCaptureModel.
class VideoCaptureViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    // The camera may be null (a machine without one).
    explicit VideoCaptureViewController(std::unique_ptr<VideoCamera> camera, QWidget *parent = nullptr);
    VideoCaptureViewController() : VideoCaptureViewController(VideoCamera::create()) {}

    // The caller's current video; the album opens on it.
    void setUrlVideoChoosed(const QString &url) { m_urlVideoChoosed = url; }
    QString urlVideoChoosed() const { return m_urlVideoChoosed; }

    VideoCaptureModel &model() { return m_model; }
    // Closes, asking "确定放弃这段视频" first when something was recorded.
    void closeViewController();
    // Starts closing with the result and posts it at once.
    void dismissWithVideo(const QUrl &video);
    // Turns the picture over and changes to the other camera half way.
    void switchCamera();
    // The app left for the background: the cursor stops blinking; back in
    // front it blinks again from hidden.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isCursorBlinking() const;
    // The camera's picture; null without a camera.
    QWidget *cameraPreview() const { return m_cameraPreview; }

    // The album's place: the folder set, else the videos folder, else the
    // home folder. The picker (PicturePicking::presentVideo) opens there
    // and its newest video gives the next button's poster. An empty text
    // restores the default.
    static void setAlbumFolder(const QString &folder);
    static QString videoFolder();
    // The newest video in the folder; an empty text when it holds none.
    static QString albumPosterVideo(const QString &folder);

    // The controls tests press.
    Button *closeButton() const { return btnClose; }
    Button *turnButton() const { return btnOverTurn; }
    Button *deleteButton() const { return btnDelete; }
    Button *nextButton() const { return btnNext; }
    QWidget *previewArea() const { return viewVideoPreview; }
    ImageView *focusSquare() const { return imgViewSquare; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_urlVideoChoosed;
    Button *btnClose = nullptr;
    Button *btnFlashLight = nullptr;
    Button *btnOverTurn = nullptr;
    Button *btnDelete = nullptr;
    Button *imgViewCapture = nullptr;
    Button *btnNext = nullptr;
    QWidget *viewVideoPreview = nullptr;
    QWidget *viewProgress = nullptr;
    ImageView *imgViewSquare = nullptr;
    ImageView *imgViewFocus = nullptr;
    QLabel *imgViewMinTimeTip = nullptr;
    QLabel *lblMerging = nullptr;

    void initView();
    void renderControls();
    void renderProgress();
    void showMinTimeTip();
    void openAlbum();
    void lookUpAlbumPoster();
    void albumChosen(const QString &file);
    void tapVideoPreview(const QPoint &point);
    void close();
    // Squeezes the camera picture as a plane turned about one of its axes
    // from one angle to the other (radians) looks from the front, then runs
    // done; at once where screens move without animation.
    void turnPreview(Qt::Orientation axis, double from, double to, int delayMs, int durationMs,
                     const QEasingCurve &curve, std::function<void()> done);

    VideoCaptureModel m_model;
    QPixmap m_poster;
    QList<QWidget *> m_bars;
    RepeatingTimer *m_blink = nullptr;
    RepeatingTimer *m_longPress = nullptr;
    QPointer<RepeatingTimer> m_tipTime;
    bool m_pressing = false;
    bool m_closing = false;
    QPointer<ImagePicker> m_albumPicker;
    bool m_turning = false;
    bool m_inBackground = false;
    QPointer<QWidget> m_cameraPreview;
};

} // namespace kerav
