/*
 * Builds the short-video recorder's screen and keeps it in step with the model. Touches go from
 * the widgets to the model, whose signals come back to renderControls and renderProgress, and
 * these redraw from the model's state rather than from what was tapped. viewDidLoad makes the
 * widgets first, since the slots it connects afterwards use them. m_turning, m_closing and
 * m_inBackground cover what the model does not know: a running camera turn, a screen on its way
 * out, and an app out of sight. A finished merge and an accepted album video both leave through
 * dismissWithVideo, which starts the closing and then posts the file.
 */
#include "video/VideoCaptureViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "core/video/BufferVideoFirstImage.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"
#include "platform/ResetRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/pickers/PicturePicking.h"
#include "video/Log.h"
#include "video/VideoMerge.h"
#include "video/VideoNotices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace kerav {

namespace {

constexpr double kTopBar = 44;
constexpr double kBottom = 184;
// The cursor's blink, the minimum time tip's time and the focus aperture's.
constexpr int kBlinkMs = 500;
constexpr int kMinTimeTipMs = 3300;
constexpr int kFocusShownMs = 350;
const QColor kMarkedColor(176, 32, 26);

// The string lives inside the function, so it is constructed on first use and does not depend on
// the order in which static objects start. Empty means that no folder was set, and videoFolder
// then looks for one itself.
QString &albumFolder()
{
    static QString value;
    return value;
}

void resetChooser()
{
    albumFolder().clear();
}

// QDir compares these name filters without regard to case unless told otherwise, so a file ending
// in .MP4 is found too.
const QStringList kVideoPatterns{QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.m4v"),
                                 QStringLiteral("*.3gp"), QStringLiteral("*.mkv"), QStringLiteral("*.webm")};

// A static object, so the reset function is handed over at start-up, before any recorder exists.
const ResetRegistry::Entry g_resetChooser("VideoCaptureViewController album chooser", &resetChooser);

QPixmap image(const char *name)
{
    return SkinManage::imageNamed(QString::fromLatin1(name));
}

// The state belongs to the second picture. When second is null that picture is skipped and the
// state has no effect, as with the record button, which passes 0.
Button *makeButton(QWidget *parent, const QRectF &frame, const char *normal, const char *second, int state,
                   int insets)
{
    auto *button = new Button(parent);
    button->setImage(image(normal));
    if (second)
        button->setImage(image(second), state);
    button->setImageEdgeInsets(QMargins(insets, insets, insets, insets));
    Views::setFrame(button, frame);
    return button;
}

} // namespace

// The camera's ownership passes to the model; the screen borrows it through m_model.camera() and
// must allow for null. No widgets are made here, they wait for viewDidLoad.
VideoCaptureViewController::VideoCaptureViewController(std::unique_ptr<VideoCamera> camera, QWidget *parent)
    : QNavigationViewController(parent), m_model(std::move(camera))
{
    setPrefersNavigationBarHidden(true);
}

void VideoCaptureViewController::setAlbumFolder(const QString &folder)
{
    albumFolder() = folder;
}

// QDir::Time sorts by modification time with the latest first, so the first entry is the newest
// video. Subfolders are not searched, and a folder without a match gives an empty string.
QString VideoCaptureViewController::albumPosterVideo(const QString &folder)
{
    const QFileInfoList videos =
        QDir(folder).entryInfoList(kVideoPatterns, QDir::Files | QDir::Readable, QDir::Time);
    return videos.isEmpty() ? QString() : videos.first().absoluteFilePath();
}

// The folder that was set comes first, then the system's movies folder if it really exists as a
// directory, then the home folder, so the picker has a starting place on a machine without a
// movies folder.
QString VideoCaptureViewController::videoFolder()
{
    if (!albumFolder().isEmpty())
        return albumFolder();
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!videos.isEmpty() && QFileInfo(videos).isDir())
        return videos;
    return QDir::homePath();
}

void VideoCaptureViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    viewTop->hide();
    initView();
    connect(&m_model, &VideoCaptureModel::changed, this, &VideoCaptureViewController::renderControls);
    connect(&m_model, &VideoCaptureModel::progressChanged, this, &VideoCaptureViewController::renderProgress);
    connect(&m_model, &VideoCaptureModel::tip, this, [](const QString &text) { Common::tipAlert(text); });
    connect(&m_model, &VideoCaptureModel::showMinimumTimeTip, this,
            &VideoCaptureViewController::showMinTimeTip);
    connect(&m_model, &VideoCaptureModel::openAlbum, this, &VideoCaptureViewController::openAlbum);
    // The fraction becomes a whole percentage: 0.456 is shown as 46%.
    connect(&m_model, &VideoCaptureModel::mergeProgress, this, [this](double done) {
        lblMerging->setText(QStringLiteral("视频合成中 %1%").arg(qRound(done * 100)));
    });
    connect(&m_model, &VideoCaptureModel::mergeFailed, this,
            [](const QString &error) { Common::tipAlert(QStringLiteral("视频合成失败：%1").arg(error)); });
    connect(&m_model, &VideoCaptureModel::finished, this, &VideoCaptureViewController::dismissWithVideo);
    // The model has not signalled yet, so the first drawing is asked for by hand. The poster
    // lookup follows, because its answer calls renderControls again.
    renderControls();
    renderProgress();
    lookUpAlbumPoster();
    // Without a camera (or its permission) the screen says so at once, and
    // without a microphone that its videos will be silent.
    QString notice = m_model.permissionRefusal();
    if (notice.isEmpty())
        notice = m_model.silenceNotice();
    // Waits for the event loop, so the alert opens after viewDidLoad has returned. With this as
    // the context, the call is dropped if the screen is destroyed first.
    if (!notice.isEmpty())
        QTimer::singleShot(0, this, [notice] { Common::tipAlert(notice); });
}

// Lays the screen out from top to bottom: the top bar, a square preview as wide as the screen,
// then the bottom panel with the progress strip and the three buttons. The frames are fixed here
// from kScreenWidth; later code moves just the preview, the bars, the cursor, the focus mark and
// the record button.
void VideoCaptureViewController::initView()
{
    const double w = kScreenWidth;
    Views::setBackgroundColor(this, FixedColors::kMediaGround);

    auto *viewTopBar = Views::makeView(this, QRectF(0, kStatusBarHeight, w, kTopBar));
    btnClose = makeButton(viewTopBar, QRectF(0, 0, 44, 44), "camera_close", "camera_close_highlighted",
                          Button::Highlighted, 0);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnFlashLight = makeButton(viewTopBar, QRectF((w - 44) / 2, 0, 44, 44), "camera_flashlight",
                               "camera_flashlight_disable", Button::Disabled, 7);
    btnFlashLight->setObjectName(QStringLiteral("btnFlashLight"));
    btnOverTurn = makeButton(viewTopBar, QRectF(w - 44, 0, 44, 44), "camera_overturn",
                             "camera_overturn_highlighted", Button::Highlighted, 7);
    btnOverTurn->setObjectName(QStringLiteral("btnOverTurn"));
    connect(btnClose, &QAbstractButton::clicked, this, &VideoCaptureViewController::closeViewController);
    connect(btnFlashLight, &QAbstractButton::clicked, &m_model, &VideoCaptureModel::cycleTorch);
    connect(btnOverTurn, &QAbstractButton::clicked, this, &VideoCaptureViewController::switchCamera);
    setBackControl(btnClose);

    const double previewTop = kStatusBarHeight + kTopBar;
    viewVideoPreview = Views::makeView(this, QRectF(0, previewTop, w, w), QColor(20, 20, 20));
    viewVideoPreview->setObjectName(QStringLiteral("viewVideoPreview"));
    if (VideoCamera *camera = m_model.camera()) {
        QWidget *preview = camera->makePreview(viewVideoPreview);
        Views::setFrame(preview, QRectF(0, 0, w, w));
        m_cameraPreview = preview;
        // The camera's widget lets the mouse through, so a tap reaches viewVideoPreview and its
        // event filter, which turns it into a focus point.
        preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        auto *none = new Label(QStringLiteral("没有可用的相机"), viewVideoPreview);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: #999999"));
        Views::setFrame(none, QRectF(0, 0, w, w));
    }
    viewVideoPreview->installEventFilter(this);
    imgViewFocus = new ImageView(image("camera_aperture"), viewVideoPreview);
    imgViewFocus->setObjectName(QStringLiteral("imgViewFocus"));
    imgViewFocus->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(imgViewFocus, QRectF(0, 0, 80, 80));
    imgViewFocus->hide();
    lblMerging = new Label(viewVideoPreview);
    lblMerging->setObjectName(QStringLiteral("lblMerging"));
    lblMerging->setAlignment(Qt::AlignCenter);
    lblMerging->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 6px;")
            .arg(FixedColors::css(FixedColors::kOnFill), FixedColors::css(FixedColors::shade(150))));
    Views::setFrame(lblMerging, QRectF((w - 160) / 2, (w - 40) / 2, 160, 40));
    lblMerging->hide();

    const double bottomTop = previewTop + w;
    auto *viewBottom = Views::makeView(this, QRectF(0, bottomTop, w, kBottom), FixedColors::kMediaGround);
    viewBottom->installEventFilter(this);
    viewProgress = Views::makeView(viewBottom, QRectF(0, 0, w, 5), QColor(119, 119, 119));
    viewProgress->setObjectName(QStringLiteral("viewProgress"));
    // The mark for the shortest recording: 3 s of 16 s is 0.1875 of the strip, the same place
    // where renderProgress ends a bar of 60 ticks. A change to kMinTicks or kMaxTicks has to be
    // carried over to here.
    const double markX = w * 0.1875;
    new ImageView(image("video_min_second"), viewProgress);
    // The mark was made without keeping a pointer, so it is fetched back as the last image view of
    // the strip. This has to come before imgViewSquare is made, which is an ImageView in the same
    // parent and would be found instead.
    Views::setFrame(viewProgress->findChildren<ImageView *>().last(), QRectF(markX, 0, 3, 5));
    imgViewSquare = new ImageView(viewProgress);
    Views::setBackgroundColor(imgViewSquare, QColor(68, 68, 68));
    Views::setFrame(imgViewSquare, QRectF(0, 0, 5, 5));
    m_blink = RepeatingTimer::create(this);
    connect(m_blink, &RepeatingTimer::timeout, this,
            [this] { imgViewSquare->setVisible(!imgViewSquare->isVisible()); });
    // ApplicationInactive matches neither branch, so the cursor goes on blinking when the app
    // merely loses focus. Going to Active runs the foreground method even then, and that method
    // checks m_inBackground for this reason.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationWillEnterForeground();
        else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            applicationDidEnterBackground();
    });

    // The middle 90 is kept for the record button, and each 60-wide side button is centred in what
    // remains beside it. With w = 390 each side has 150, so side is (150 - 60) / 2 = 45: delete
    // starts at 45, next at 195 + 45 + 45 = 285, and both stand 45 from the screen's edge.
    const double side = ((w - 90) / 2 - 60) / 2;
    btnDelete = makeButton(viewBottom, QRectF(side, 62, 60, 60), "video_delete_button",
                           "video_delete_button_highlighted", Button::Highlighted, 0);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    connect(btnDelete, &QAbstractButton::clicked, &m_model, &VideoCaptureModel::deleteTapped);
    btnDelete->installEventFilter(this);

    imgViewCapture =
        makeButton(viewBottom, QRectF((w - 66) / 2, 59, 66, 66), "camera_video_background", nullptr, 0, 0);
    imgViewCapture->setObjectName(QStringLiteral("imgViewCapture"));
    // Held a moment, the button records.
    m_longPress = RepeatingTimer::create(this);
    // Stopping the timer on its first timeout makes it fire once for each press. The button grows
    // from 66 to 86 and moves up by 10, which keeps its centre at 92 from the panel's top.
    connect(m_longPress, &RepeatingTimer::timeout, this, [this] {
        m_longPress->stop();
        m_pressing = true;
        imgViewCapture->setImage(image("camera_video_background_highlighted"));
        Views::setFrame(imgViewCapture, QRectF((kScreenWidth - 86) / 2, 49, 86, 86));
        m_model.pressBegan();
    });
    connect(imgViewCapture, &QAbstractButton::pressed, this,
            [this] { m_longPress->start(QApplication::startDragTime()); });
    // A release before the timeout stops the timer and leaves m_pressing false, so a short tap
    // records nothing and pressEnded is not called without a pressBegan before it.
    connect(imgViewCapture, &QAbstractButton::released, this, [this] {
        m_longPress->stop();
        if (!m_pressing)
            return;
        m_pressing = false;
        imgViewCapture->setImage(image("camera_video_background"));
        Views::setFrame(imgViewCapture, QRectF((kScreenWidth - 66) / 2, 59, 66, 66));
        m_model.pressEnded();
    });

    btnNext = makeButton(viewBottom, QRectF(w / 2 + 45 + side, 62, 60, 60), "default_image",
                         "video_next_button_disabled", Button::Disabled, 8);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setCornerRadius(2);
    connect(btnNext, &QAbstractButton::clicked, &m_model, &VideoCaptureModel::nextTapped);

    // The tip is a child of the screen, not of the preview or the panel. It is 31 high and starts
    // 34 above the strip, so it floats over the preview's lower edge with a gap of 3, close to the
    // 3 s mark.
    imgViewMinTimeTip = new Label(QStringLiteral("至少录制3秒"), this);
    imgViewMinTimeTip->setObjectName(QStringLiteral("imgViewMinTimeTip"));
    imgViewMinTimeTip->setAlignment(Qt::AlignCenter);
    imgViewMinTimeTip->setStyleSheet(
        QStringLiteral("color: white; background: rgba(239, 111, 88, 230); border-radius: 4px;"));
    Views::setFrame(imgViewMinTimeTip, QRectF(markX - 10, bottomTop - 34, 85, 31));
    imgViewMinTimeTip->hide();
}

// Sets every control again from the model, so it can be called at any time and repeated without
// harm. Besides the model's changed signal, the poster lookup and the camera turn call it, as
// m_poster and m_turning also decide what is shown.
void VideoCaptureViewController::renderControls()
{
    const VideoCaptureModel::State state = m_model.state();
    const bool recording = state == VideoCaptureModel::Recording;
    const bool merging = state == VideoCaptureModel::Merging;
    const bool empty = m_model.segments().isEmpty();

    static const char *const torchImages[3][2] = {
        {"camera_flashlight_open", "camera_flashlight_open_disable"},
        {"camera_flashlight_auto", "camera_flashlight_auto_disable"},
        {"camera_flashlight", "camera_flashlight_disable"},
    };
    // The torch mode is used directly as the row number, so the rows must keep the order of the
    // enum's values, 0 to 2. Each row holds the normal picture and the disabled one.
    const auto &torch = torchImages[m_model.torchMode()];
    btnFlashLight->setImage(image(torch[0]));
    btnFlashLight->setImage(image(torch[1]), Button::Disabled);
    btnFlashLight->setEnabled(m_model.flashEnabled() && !merging);
    // A turn in progress disables the button as well, since the camera is exchanged halfway
    // through it.
    btnOverTurn->setEnabled(m_model.camera() && !recording && !merging && !m_turning);

    btnDelete->setVisible(!empty);
    btnDelete->setEnabled(state == VideoCaptureModel::Kept);
    btnDelete->setImage(image(m_model.deleteState() == VideoCaptureModel::NoMark ? "video_delete_button"
                                                                                 : "video_delete_dustbin"));
    // Next stays enabled with nothing recorded, because it then carries the album's poster and
    // leads to the album.
    btnNext->setEnabled(!recording && !merging);
    imgViewCapture->setEnabled(!merging);
    if (empty) {
        btnNext->setImageEdgeInsets(QMargins(8, 8, 8, 8));
        btnNext->setImage(m_poster.isNull() ? image("default_image") : m_poster);
        // The other branch gives the button a highlighted picture for moving on; the empty one
        // replaces it once the last segment is deleted.
        btnNext->setImage({}, Button::Highlighted);
    } else {
        btnNext->setImageEdgeInsets({});
        btnNext->setImage(image("video_next_button"));
        btnNext->setImage(image("video_next_button_highlighted"), Button::Highlighted);
    }
    lblMerging->setVisible(merging);
    if (merging)
        lblMerging->setText(QStringLiteral("视频合成中 0%"));
    // The cursor blinks unless a segment records or the app is away.
    if (recording) {
        // The blink may have stopped while the cursor was hidden, so it is shown explicitly and
        // stays steady while recording.
        m_blink->stop();
        imgViewSquare->show();
    } else if (!m_blink->isActive() && !m_inBackground) {
        m_blink->start(kBlinkMs);
    }
    renderProgress();
}

// Keeps one bar for each segment, in the same order, adding or removing bars at the end and
// reusing the rest. It runs as a segment grows, so the bars are not rebuilt each time.
void VideoCaptureViewController::renderProgress()
{
    // The width of one tick: 0.05 s times a sixteenth of the strip, which is kScreenWidth / 320.
    // The full 320 ticks fill the strip exactly.
    const double step = kScreenWidth * 0.05 * 0.0625;
    const auto &segments = m_model.segments();
    while (m_bars.size() > segments.size())
        delete m_bars.takeLast();
    while (m_bars.size() < segments.size()) {
        // Made after the strip is shown, a bar shows only when told to.
        auto *bar = Views::makeView(viewProgress, QRectF());
        // Placed directly under the cursor, a bar lies above the 3 s mark and covers it when it
        // grows past, while the cursor stays in view.
        bar->stackUnder(imgViewSquare);
        bar->show();
        m_bars << bar;
    }
    const VideoCaptureModel::DeleteState marks = m_model.deleteState();
    double x = 0;
    for (int i = 0; i < segments.size(); ++i) {
        // The bars stand end to end: with a strip 320 wide, segments of 40 and 60 ticks cover 0 to
        // 40 and 40 to 100, and the cursor then stands at 100.
        const double width = segments[i].ticks * step;
        Views::setFrame(m_bars[i], QRectF(x, 0, width, 5));
        const bool marked = marks == VideoCaptureModel::AllMarked ||
                            (marks == VideoCaptureModel::LastMarked && i == segments.size() - 1);
        Views::setBackgroundColor(m_bars[i], marked ? kMarkedColor : SkinManage::accentColor());
        x += width;
    }
    // A full strip would put the cursor just past its right edge, so it is held back by its own
    // width of 5.
    Views::setFrame(imgViewSquare, QRectF(qMin(x, kScreenWidth - 5), 0, 5, 5));
}

// An earlier timer is deleted before a new one starts. Otherwise a tip shown again after 3000 ms
// would be hidden by the first timer 300 ms later. Deleting null is harmless, so the first showing
// needs no check.
void VideoCaptureViewController::showMinTimeTip()
{
    imgViewMinTimeTip->show();
    imgViewMinTimeTip->raise();
    // Shown again, it stays its whole time from then.
    delete m_tipTime.data();
    m_tipTime = RepeatingTimer::once(kMinTimeTipMs, this, [this] { imgViewMinTimeTip->hide(); });
}

// Serves the preview, the bottom panel and the delete button. A release on the preview is consumed
// here, and tapVideoPreview drops the marks itself. A release on the delete button must not drop
// them, because the click that follows acts on them.
bool VideoCaptureViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == viewVideoPreview) {
            tapVideoPreview(mouse->position().toPoint());
            return true;
        }
        if (watched != btnDelete)
            m_model.cancelMarks();
    }
    if (watched == btnDelete && event->type() == QEvent::MouseButtonPress) {
        // A long press on delete marks every segment.
        RepeatingTimer::once(QApplication::startDragTime() * 2, btnDelete, [this] {
            if (btnDelete->isDown()) {
                // A release over a button that is still down emits clicked, which would run
                // deleteTapped on top of the long press. The down state is therefore cleared
                // before the segments are marked.
                btnDelete->setDown(false);
                m_model.deleteLongPressed();
            }
        });
    }
    return QNavigationViewController::eventFilter(watched, event);
}

// The marks are dropped even without a camera; just the focusing needs one.
void VideoCaptureViewController::tapVideoPreview(const QPoint &point)
{
    m_model.cancelMarks();
    if (!m_model.camera())
        return;
    // Half of the 80 by 80 focus picture is taken off, so its centre lies on the tap.
    imgViewFocus->move(point - QPoint(40, 40));
    imgViewFocus->show();
    imgViewFocus->raise();
    RepeatingTimer::once(kFocusShownMs, this, [this] { imgViewFocus->hide(); });
    // The camera gets the point as fractions of the preview: in one 400 wide and high, a tap at
    // (100, 300) becomes (0.25, 0.75).
    m_model.camera()->focusAt(QPointF(double(point.x()) / viewVideoPreview->width(),
                                      double(point.y()) / viewVideoPreview->height()));
}

// The album's newest video, its first frame cut square, stands on the next
// button while nothing is recorded.
void VideoCaptureViewController::lookUpAlbumPoster()
{
    const QString video = albumPosterVideo(videoFolder());
    if (video.isEmpty())
        return;
    BufferVideoFirstImage::getFirstFrameImageFromURL(
        video,
        [this](const QImage &frame) {
            // The square is cut from the middle: a 1920 by 1080 frame gives a side of 1080, taken
            // from x = 420 and y = 0.
            const int side = qMin(frame.width(), frame.height());
            m_poster = QPixmap::fromImage(
                frame.copy((frame.width() - side) / 2, (frame.height() - side) / 2, side, side));
            renderControls();
        },
        this);
}

// m_urlVideoChoosed may hold a file URL or a plain path, and both are brought to a path first. If
// that file is gone, its folder is not used and the picker starts in videoFolder().
void VideoCaptureViewController::openAlbum()
{
    // The folder of the video chosen last, else the album's.
    const QString last =
        QUrl(m_urlVideoChoosed).isLocalFile() ? QUrl(m_urlVideoChoosed).toLocalFile() : m_urlVideoChoosed;
    const QString folder =
        !last.isEmpty() && QFileInfo(last).isFile() ? QFileInfo(last).absolutePath() : videoFolder();
    PicturePicking::presentVideo(m_albumPicker, this, folder,
                                 [this](const QString &file) { albumChosen(file); });
}

void VideoCaptureViewController::albumChosen(const QString &file)
{
    // The measuring function captures just the file name, by value, and touches nothing of the
    // screen; the second function, which gets the length, does all the work on widgets.
    Dispatch::global<double>([file] { return VideoMerge::duration(file); },
                             [this, file](double seconds) {
                                 // A negative length means the file could not be read. This is
                                 // tested first, or such a file would be judged by its length in
                                 // the tests below.
                                 if (seconds < 0) {
                                     Common::bubbleTip(QStringLiteral("无法读取这个视频"), this);
                                     return;
                                 }
                                 if (!VideoCaptureModel::albumVideoEnabled(seconds)) {
                                     Common::bubbleTip(QStringLiteral("视频太短，暂不支持"), this);
                                     return;
                                 }
                                 // The picker hands over one file at a time, so none counts as
                                 // already selected and the refusal depends on the length alone.
                                 const QString refusal = VideoCaptureModel::albumPickRefusal(seconds, 0);
                                 if (!refusal.isEmpty()) {
                                     Common::bubbleTip(refusal, this);
                                     return;
                                 }
                                 dismissWithVideo(QUrl::fromLocalFile(file));
                             },
                             this);
}

// Asks before recorded segments are given up; any answer other than 1 keeps the recorder open.
// Once closing has begun, a further tap neither asks nor closes again.
void VideoCaptureViewController::closeViewController()
{
    if (m_closing)
        return;
    if (m_model.closeNeedsQuestion() && Common::ask(VideoCaptureModel::kCloseQuestion, QStringLiteral("取消"),
                                                    {QStringLiteral("确定")}, this) != 1)
        return;
    close();
}

// Closing is started before the notification goes out, so whoever receives it finds the recorder
// already shut down, though the folding picture may still be on screen.
void VideoCaptureViewController::dismissWithVideo(const QUrl &video)
{
    close();
    NotificationCenter::defaultCenter().postNotification(VideoNotices::kCompletedVideoCapture, video);
}

void VideoCaptureViewController::close()
{
    if (m_closing)
        return;
    // Set before anything else, so a second call during the animation returns at once and the
    // screen is not popped or dismissed twice.
    m_closing = true;
    m_model.close();
    // The picture folds away about its middle, then the screen goes.
    turnPreview(Qt::Vertical, 0, M_PI / 2, 100, 200, QEasingCurve::OutCubic, [this] {
        const auto leave = [this] {
            // Presented as the root of its own stack; pushed (as the screen
            // list may open it) it pops.
            NavigationController *nav = navigationController();
            if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == this)
                nav->popViewController(true);
            else
                dismissViewController(true);
        };
        // With transitions on, the screen leaves 300 ms after the fold, which itself starts after
        // 100 ms and lasts 200 ms: 600 ms in all. With them off, turnPreview calls back at once
        // and the screen leaves within this call.
        if (ViewController::transitionDurationMs() > 0)
            RepeatingTimer::once(300, this, leave);
        else
            leave();
    });
}

// Turns the picture in two halves and changes the camera between them, when the preview has no
// width and the change cannot be seen. The second half runs from 270 to 360 degrees, where the
// cosine rises from 0 to 1, so the picture opens again. Whatever switchCamera answers, the second
// half runs, so m_turning is cleared.
void VideoCaptureViewController::switchCamera()
{
    if (m_turning || !m_model.camera())
        return;
    m_turning = true;
    renderControls();
    turnPreview(Qt::Horizontal, 0, M_PI / 2, 0, 300, QEasingCurve::Linear, [this] {
        m_model.switchCamera();
        turnPreview(Qt::Horizontal, 3 * M_PI / 2, 2 * M_PI, 0, 300, QEasingCurve::Linear, [this] {
            m_turning = false;
            renderControls();
        });
    });
}

// Imitates a turn in space by narrowing the preview about its middle: the length is the side times
// the cosine of the angle. At 60 degrees a side of 400 shrinks to 200, placed at 100. Horizontal
// changes the width, Vertical the height. done is called at once when transitions are off or there
// is no camera picture, so callers must allow for it running before this returns.
void VideoCaptureViewController::turnPreview(Qt::Orientation axis, double from, double to, int delayMs,
                                             int durationMs, const QEasingCurve &curve,
                                             std::function<void()> done)
{
    const double side = viewVideoPreview->width();
    const auto place = [this, axis, side](double angle) {
        // Checked at each step, since the camera's widget may be gone by the time a later value
        // arrives.
        if (!m_cameraPreview)
            return;
        const double length = side * std::abs(std::cos(angle));
        if (axis == Qt::Horizontal)
            Views::setFrame(m_cameraPreview, QRectF((side - length) / 2, 0, length, side));
        else
            Views::setFrame(m_cameraPreview, QRectF(0, (side - length) / 2, side, length));
    };
    if (ViewController::transitionDurationMs() <= 0 || !m_cameraPreview) {
        done();
        return;
    }
    // A child of the screen, so it is destroyed with it and done does not run on a screen that is
    // gone. After a normal run it deletes itself through DeleteWhenStopped.
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [place](const QVariant &value) { place(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [done] { done(); });
    RepeatingTimer::once(delayMs, animation,
                         [animation] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

bool VideoCaptureViewController::isCursorBlinking() const
{
    return m_blink && m_blink->isActive();
}

// The flag is needed besides stopping the timer: renderControls would otherwise start the blink
// again if the model changed while the app is away.
void VideoCaptureViewController::applicationDidEnterBackground()
{
    m_inBackground = true;
    m_blink->stop();
}

void VideoCaptureViewController::applicationWillEnterForeground()
{
    if (!m_inBackground)
        return;
    m_inBackground = false;
    // A recording keeps its cursor steady and a closing screen needs none, so the blink is not
    // resumed for either.
    if (m_model.state() == VideoCaptureModel::Recording || m_closing)
        return;
    // Starts from hidden, so the first timeout, 500 ms later, brings the cursor back.
    imgViewSquare->hide();
    m_blink->start(kBlinkMs);
}

} // namespace kerav
