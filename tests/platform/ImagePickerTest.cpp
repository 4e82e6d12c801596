/*
 * Drives the image picker through both of its sources and checks that a presentation ends in one
 * answer: pictures, a cancel or a failure message. Library tests install a chooser with
 * setFileChooser, which stands in for the file dialog, and camera tests install a StillCamera
 * factory that reads its shot from a file. Both are set through static calls, not on a picker, so
 * they have to be in place before present(). Signals are gathered in an Outcome connected before
 * present(), and WAIT_FOR then runs until an answer has come. Pictures are written under the
 * current test root.
 */
#include "platform/picker/ImagePicker.h"

#include "platform/PhotoLibrary.h"
#include "platform/camera/CameraPreview.h"
#include "platform/camera/FileStillCamera.h"
#include "platform/camera/StillCamera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageDecode.h"
#include "support/TestRoot.h"
#include "support/Wait.h"

#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Saves a one-colour picture in the test root, in the format its suffix names, and returns the
// full path. The check is EXPECT because ASSERT needs a function returning void, so a failed save
// marks the test but the path still comes back.
QString writePicture(const QString &name, QSize size, const QColor &color)
{
    const QString path = QDir(TestRootListener::currentRoot()).filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path));
    return path;
}

// What the picker asked its chooser, and the answer it gets.
struct ChooserProbe
{
    QString startFolder;
    bool multiple = false;
    // Counts the calls, so a test can tell a present() that reached the chooser from one that did
    // not.
    int asked = 0;
};

// Answers inside the chooser call itself, so the probe is filled by the time present() returns.
// The file list is copied into the lambda but the probe is held by reference, so it has to live
// through every present() that follows. An empty list plays a person who closes the dialog.
void answerWith(ChooserProbe &probe, const QStringList &files)
{
    ImagePicker::setFileChooser(
        [&probe, files](const QString &folder, bool multiple, QWidget *, ImagePicker::FilesChosen done) {
            probe.startFolder = folder;
            probe.multiple = multiple;
            ++probe.asked;
            done(files);
        });
}

// Keeps a count for each kind of answer, not a flag, so that a second answer of the same kind
// shows.
struct Outcome
{
    PickedImageList picked;
    int finished = 0;
    int cancelled = 0;
    QStringList failures;
};

// Connect before present(), since an answer given during that call would otherwise be missed. The
// lambdas write through the reference, so the outcome must be there whenever the picker answers.
void watch(ImagePicker &picker, Outcome &outcome)
{
    QObject::connect(&picker, &ImagePicker::didFinishPicking, [&outcome](const PickedImageList &images) {
        outcome.picked = images;
        ++outcome.finished;
    });
    QObject::connect(&picker, &ImagePicker::imagePickerControllerDidCancel,
                     [&outcome] { ++outcome.cancelled; });
    QObject::connect(&picker, &ImagePicker::didFail, [&outcome](const QString &m) { outcome.failures << m; });
}

// Adds up all three kinds, so a result of 1 rules out both a repeated answer and a mixed one, such
// as a failure followed by a cancel.
int answers(const Outcome &o)
{
    return o.finished + o.cancelled + int(o.failures.size());
}

} // namespace

TEST(ImagePickerTest, OpensOnThePhotoLibraryFolderOnceItExists)
{
    ChooserProbe probe;
    answerWith(probe, {});
    ImagePicker picker;
    picker.present();
    // The album folder has not been made yet, so the picker must not start in it. The path is
    // looked up again on each present(), which is why the same picker gives another folder below.
    EXPECT_NE(probe.startFolder, PhotoLibrary::albumPath());

    ASSERT_TRUE(QDir().mkpath(PhotoLibrary::albumPath()));
    picker.present();
    EXPECT_EQ(probe.startFolder, PhotoLibrary::albumPath());
    // The empty answer ended the first presentation at once; had it stayed open, the second
    // present() would have asked nothing and the count would be 1.
    EXPECT_EQ(probe.asked, 2);
}

TEST(ImagePickerTest, AnswersOncePerPresentation)
{
    const QString red = writePicture("red.png", {30, 20}, Qt::red);
    const QString blue = writePicture("blue.jpg", {8, 12}, Qt::blue);
    // The suffix promises a PNG but the content is plain text, so the picker has to judge by what
    // is in the file.
    const QString text = QDir(TestRootListener::currentRoot()).filePath("notes.png");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Only a raster picture is read: a drawing that names another file, or
    // a pipe that would never answer, is no picture.
    const QString drawing = QDir(TestRootListener::currentRoot()).filePath("drawing.svg");
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The drawing points at the red picture, which does exist. A reader that followed the link
        // would have something to show, so a refusal cannot be put down to a missing target.
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" height=\"4\">"
                                  "<image xlink:href=\"%1\" width=\"4\" height=\"4\"/></svg>")
                       .arg(red)
                       .toUtf8());
    }
    const QString pipe = QDir(TestRootListener::currentRoot()).filePath("pipe.png");
    // No one ever opens the pipe for writing, so a plain blocking open for reading would hang the
    // decode and no answer would come.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case
    {
        const char *name;
        QStringList files;
        bool multiple;
        // Paths expected back, in the order chosen; empty for a cancel or a failure.
        QStringList pickedPaths;
        bool cancelled;
        QString failure;
    };
    // One bad file fails the whole pick: with {red, text} the red picture is readable, yet no
    // picture is expected, only the message naming notes.png. With {red, blue} and multiple off,
    // the chooser hands back more than was asked for and the picker itself must cut the list to
    // the first.
    const QList<Case> cases = {
        {"one file", {red}, false, {red}, false, {}},
        {"several files when allowed", {red, blue}, true, {red, blue}, false, {}},
        {"only the first when one is asked for", {red, blue}, false, {red}, false, {}},
        {"nothing chosen is a cancel", {}, true, {}, true, {}},
        {"a file that is no picture",
         {red, text},
         true,
         {},
         false,
         QStringLiteral("无法读取图片“notes.png”")},
        {"a drawing", {drawing}, false, {}, false, QStringLiteral("无法读取图片“drawing.svg”")},
        {"a pipe", {pipe}, false, {}, false, QStringLiteral("无法读取图片“pipe.png”")},
        {"a file that went away",
         {red + ".gone"},
         false,
         {},
         false,
         QStringLiteral("无法读取图片“red.png.gone”")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChooserProbe probe;
        answerWith(probe, c.files);
        ImagePicker picker;
        picker.allowsMultipleSelection = c.multiple;
        Outcome outcome;
        watch(picker, outcome);
        picker.present();
        WAIT_FOR(answers(outcome) > 0);
        // Waiting stops at the first answer. Running the remaining events gives a wrong second one
        // the chance to arrive before the count is checked.
        drainEvents();
        EXPECT_EQ(probe.multiple, c.multiple);
        EXPECT_EQ(answers(outcome), 1);
        EXPECT_EQ(outcome.cancelled, c.cancelled ? 1 : 0);
        // An empty failure text in the table means no failure signal at all, not a signal with an
        // empty message.
        EXPECT_EQ(outcome.failures, c.failure.isEmpty() ? QStringList() : QStringList{c.failure});
        QStringList paths;
        for (const PickedImage &p : outcome.picked) {
            paths << p.path;
            EXPECT_FALSE(p.image.isNull());
            EXPECT_FALSE(p.fromCamera);
        }
        EXPECT_EQ(paths, c.pickedPaths);
        EXPECT_FALSE(picker.isPresenting());
    }
}

TEST(ImagePickerTest, PicturesComeUprightAsTheirFileSays)
{
    // A JPEG that is stored 40 x 20 but tagged "rotate 90": the picker hands
    // it over 20 x 40, as a person sees it.
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::green);
    const QString path = QDir(TestRootListener::currentRoot()).filePath("turned.jpg");
    QImageWriter writer(path, "jpeg");
    // The writer records the turn as a tag and leaves the stored pixels 40 x 20, so only a reader
    // that applies the tag gives 20 x 40.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));

    ChooserProbe probe;
    answerWith(probe, {path});
    ImagePicker picker;
    Outcome outcome;
    watch(picker, outcome);
    picker.present();
    WAIT_FOR(answers(outcome) > 0);
    // Has to stop the test here, because first() on an empty list is not allowed.
    ASSERT_EQ(outcome.picked.size(), 1);
    EXPECT_EQ(outcome.picked.first().image.size(), QSize(20, 40));
}

// A phone's 48-megapixel photo (past Qt's allocation limit at full size) is
// picked, decoded scaled off the main thread; of a pick of twelve only the
// nine any screen keeps are decoded.
TEST(ImagePickerTest, APhonePhotoIsPickedScaledAndOnlyTheKeptAreDecoded)
{
    const QString photo = QDir(TestRootListener::currentRoot()).filePath("p1.jpg");
    {
        // 8000 x 6000 at three bytes a pixel is 144,000,000 bytes. The inner block frees them
        // before the picker starts decoding.
        QImage image(8000, 6000, QImage::Format_RGB888);
        image.fill(QColor(40, 120, 200));
        ASSERT_TRUE(image.save(photo, "JPEG", 30));
    }
    QStringList files{photo};
    // Eleven small pictures after the photo make twelve, more than kMaxDecoded, with the costly
    // one first so that it is among those decoded.
    for (int i = 0; i < 11; ++i)
        files << writePicture(QStringLiteral("more%1.png").arg(i), {6, 4}, Qt::red);

    ChooserProbe probe;
    answerWith(probe, files);
    ImagePicker picker;
    picker.allowsMultipleSelection = true;
    Outcome outcome;
    watch(picker, outcome);
    picker.present();
    // Checked before any events are run: a decode done inside present() would already have been
    // counted.
    EXPECT_EQ(answers(outcome), 0) << "decoded on the main thread";
    EXPECT_TRUE(picker.isPresenting());
    WAIT_FOR(answers(outcome) > 0);
    EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join(' ').toStdString();
    ASSERT_EQ(outcome.picked.size(), files.size());
    const QImage first = outcome.picked.first().image;
    ASSERT_FALSE(first.isNull());
    // Widening to qint64 before multiplying keeps the pixel count from overflowing an int.
    EXPECT_LE(qint64(first.width()) * first.height(), ImagePicker::kMaxPickedPixels);
    // Scaling must keep the 8000 : 6000 shape; the tolerance allows for sides rounded to whole
    // pixels.
    EXPECT_NEAR(double(first.width()) / first.height(), 4.0 / 3.0, 0.01);
    // All twelve paths come back in order, but entries from index kMaxDecoded on carry a null
    // image. With nine decoded, 0 to 8 have pixels and 9 to 11 have only their path.
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcome.picked.at(i).path, files.at(i));
        EXPECT_EQ(outcome.picked.at(i).image.isNull(), i >= ImagePicker::kMaxDecoded);
    }
    // The own files' bound is the pick's alone: every later decode, of
    // pictures from outside too, keeps Qt's own limit.
    EXPECT_EQ(QImageReader::allocationLimit(), int(ImageDecode::kMaxDecodeBytes >> 20));
}

namespace {

// Writes an uncompressed BMP of bits a pixel (1 or 24) whose rows are left
// to the file system: a sparse file, its pixels zeros (white through the
// black and white one's palette, black in 24 bits), that takes no room.
void writeBmp(const QString &path, int width, int height, int bits)
{
    // BMP rows are padded to a multiple of four bytes. At 1 bit, 7000 pixels give 7031 / 32 = 219
    // words, or 876 bytes; at 24 bits, 10000 pixels give exactly 30000 bytes.
    const quint32 row = quint32((width * bits + 31) / 32 * 4);
    const quint32 palette = bits == 1 ? 8 : 0;
    // Pixels start after the 14-byte file header, the 40-byte info header and the palette: at byte
    // 62 for 1 bit and 54 for 24 bits.
    const quint32 offset = 14 + 40 + palette;
    QByteArray head;
    // Appends the lowest byte first, as BMP wants, whatever the machine's own byte order: le(40,
    // 4) adds 28 00 00 00 in hex.
    const auto le = [&head](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            head.append(char((value >> (8 * i)) & 0xFF));
    };
    head.append("BM");
    // The size in the header must match the resize at the end: 62 + 876 * 6000 = 5,256,062 bytes
    // for the scan.
    le(offset + row * quint32(height), 4);
    le(0, 4);
    le(offset, 4);
    le(40, 4);
    le(quint32(width), 4);
    le(quint32(height), 4);
    le(1, 2); // planes
    le(quint32(bits), 2);
    le(0, 4); // no compression
    le(row * quint32(height), 4);
    le(2835, 4);
    le(2835, 4);
    le(bits == 1 ? 2 : 0, 4);
    le(0, 4);
    if (bits == 1) {
        // The order counts: entry 0 is what a zero bit selects, so the unwritten rows come out
        // white.
        le(0xFFFFFF, 4); // white
        le(0x000000, 4); // black
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(head), head.size());
    // Growing the file past the header supplies the pixel rows as zeros without writing them.
    ASSERT_TRUE(file.resize(qint64(offset) + qint64(row) * height));
}

} // namespace

// The user's own picture is held to the own files' decode bound, on both
// sides: past the tighter one of pictures from outside it is read (a black
// and white scan read whole at a bit a pixel, then copied and turned into
// four bytes a pixel to be scaled, 195 MB); past the own bound it is refused
// before it is read (a 24-bit photo read whole at four bytes a pixel,
// 280 MB), which a bound raised would read and pick.
TEST(ImagePickerTest, AnOwnPictureIsHeldToTheOwnDecodeBound)
{
    const struct
    {
        const char *name;
        int width, height, bits;
        // Whether the picker is expected to deliver the picture or refuse it.
        bool read;
    } cases[] = {
        {"scan.bmp", 7000, 6000, 1, true},
        {"photo.bmp", 10000, 7000, 24, false},
    };
    // The scan's bit, its copy's and the four bytes of its scale's copy; the
    // picture picked.
    static_assert(qint64(7000) * 6000 * 17 / 4 > ImageDecode::kMaxDecodeBytes);
    // 17 / 4 bytes a pixel is 1/8 for the scan, 1/8 for its copy and 4 for the scaled step:
    // 42,000,000 pixels take 178,500,000 bytes. These asserts stop the build if a bound moves so
    // far that a case no longer lies on its intended side.
    static_assert(qint64(7000) * 6000 * 17 / 4 + ImagePicker::kMaxPickedPixels * 4 <=
                  ImageDecode::kOwnDecodeBytes);
    static_assert(qint64(10000) * 7000 * 4 > ImageDecode::kOwnDecodeBytes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(TestRootListener::currentRoot()).filePath(QString::fromLatin1(c.name));
        // A fatal assert inside the helper only returns from the helper; this wrapper ends the
        // test too, so no half-written file is picked.
        ASSERT_NO_FATAL_FAILURE(writeBmp(path, c.width, c.height, c.bits));
        ChooserProbe probe;
        answerWith(probe, {path});
        ImagePicker picker;
        Outcome outcome;
        watch(picker, outcome);
        picker.present();
        WAIT_FOR(answers(outcome) > 0);
        if (!c.read) {
            EXPECT_TRUE(outcome.picked.isEmpty());
            EXPECT_EQ(outcome.failures, QStringList{QStringLiteral("无法读取图片“photo.bmp”")});
            continue;
        }
        EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join(' ').toStdString();
        ASSERT_EQ(outcome.picked.size(), 1);
        const QImage image = outcome.picked.first().image;
        EXPECT_LE(qint64(image.width()) * image.height(), ImagePicker::kMaxPickedPixels);
        // A white centre shows that the pixels went through the palette and the scaling; an
        // all-black result would pass the size check alone.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    }
}

TEST(ImagePickerTest, ALateAnswerAfterThePickerIsGoneIsDropped)
{
    ImagePicker::FilesChosen pending;
    // Stores the callback and does not call it, which keeps the presentation open as a real dialog
    // would.
    ImagePicker::setFileChooser(
        [&pending](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { pending = done; });
    auto picker = std::make_unique<ImagePicker>();
    picker->present();
    EXPECT_TRUE(picker->isPresenting());
    // A second present while the first is open asks nothing more.
    picker->present();
    picker.reset();
    ASSERT_TRUE(pending);
    // The call itself is the check: the callback outlives its picker and must cope without
    // touching it. The file is a real picture, so an early refusal for a bad path cannot hide a
    // mistake.
    pending({writePicture("late.png", {4, 4}, Qt::red)});
}

TEST(ImagePickerTest, TheCameraShowsItsPreviewOverTheWindowUntilTakeOrCancel)
{
    const QString shot = writePicture("shot.png", {64, 48}, Qt::yellow);
    // The path is captured by value, and each call makes a new camera, so both rounds below start
    // afresh.
    StillCamera::setFactory([shot] { return std::make_unique<FileStillCamera>(shot); });
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceTypeCamera));
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "take" : "cancel");
        QWidget window;
        window.resize(320, 568);
        auto *screen = new QWidget(&window);
        ImagePicker picker;
        picker.sourceType = ImagePicker::SourceTypeCamera;
        Outcome outcome;
        watch(picker, outcome);
        picker.present(screen);
        // The QPointer turns null once the preview is destroyed, which lets the later check tell a
        // deleted preview from a hidden one.
        QPointer<CameraPreview> preview = picker.cameraPreview();
        ASSERT_NE(preview, nullptr);
        // present() was given the child widget, yet the preview must sit on the top window and
        // fill it.
        EXPECT_EQ(preview->parentWidget(), &window);
        EXPECT_EQ(preview->geometry(), window.rect());
        drainEvents();
        // Nothing is taken until the person asks.
        EXPECT_EQ(answers(outcome), 0);

        (take ? preview->takeButton() : preview->cancelButton())->click();
        WAIT_FOR(answers(outcome) > 0);
        drainEvents();
        EXPECT_EQ(answers(outcome), 1);
        EXPECT_EQ(preview, nullptr);
        EXPECT_FALSE(picker.isPresenting());
        if (take) {
            ASSERT_EQ(outcome.picked.size(), 1);
            EXPECT_TRUE(outcome.picked.first().fromCamera);
            // A camera shot has no file of the user's behind it, so code that takes the result
            // cannot rely on path; fromCamera tells the two kinds apart.
            EXPECT_TRUE(outcome.picked.first().path.isEmpty());
            EXPECT_EQ(outcome.picked.first().image.size(), QSize(64, 48));
        } else {
            EXPECT_EQ(outcome.cancelled, 1);
        }
    }
}

TEST(ImagePickerTest, CameraFailuresAreAnswersNotCrashes)
{
    struct Case
    {
        const char *name;
        StillCamera::Factory factory;
        bool available;
        // What goes wrong once the preview shows: the take fails, or the camera stops.
        bool stops;
        QString failure;
    };
    const QString missing = QDir(TestRootListener::currentRoot()).filePath("missing.png");
    const QString shot = writePicture("shot.png", {8, 8}, Qt::blue);
    // Watches the camera without owning it. The factory overwrites it on every call, so it refers
    // to the latest camera made.
    QPointer<StillCamera> made;
    const QList<Case> cases = {
        {"no camera at all", [] { return std::unique_ptr<StillCamera>(); }, false, false,
         QStringLiteral("这台电脑没有可用的摄像头，不能拍照。")},
        {"a camera that cannot take the picture",
         [missing] { return std::make_unique<FileStillCamera>(missing); }, true, false,
         QStringLiteral("拍照失败")},
        {"a camera that stops while shown",
         [shot, &made] {
             auto camera = std::make_unique<FileStillCamera>(shot);
             made = camera.get();
             return camera;
         },
         true, true, QStringLiteral("相机不可用")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StillCamera::setFactory(c.factory);
        EXPECT_EQ(StillCamera::isAvailable(), c.available);
        EXPECT_EQ(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceTypeCamera), c.available);
        ImagePicker picker;
        picker.sourceType = ImagePicker::SourceTypeCamera;
        Outcome outcome;
        watch(picker, outcome);
        picker.present();
        // Without a camera no preview may appear, and the failure is the whole answer.
        EXPECT_EQ(picker.cameraPreview() != nullptr, c.available);
        if (CameraPreview *preview = picker.cameraPreview()) {
            if (c.stops)
                emit made->failed(QStringLiteral("相机不可用"));
            else
                preview->take();
        }
        // If the answer was already given during present(), the condition holds from the start and
        // nothing is waited for.
        WAIT_FOR(answers(outcome) > 0);
        drainEvents();
        EXPECT_EQ(answers(outcome), 1);
        EXPECT_EQ(outcome.failures, QStringList{c.failure});
        EXPECT_EQ(picker.cameraPreview(), nullptr);
    }
}

TEST(ImagePickerTest, APickerGoneWithItsPreviewShownLeavesNothingBehind)
{
    const QString shot = writePicture("shot.png", {8, 8}, Qt::green);
    StillCamera::setFactory([shot] { return std::make_unique<FileStillCamera>(shot); });
    QWidget window;
    auto picker = std::make_unique<ImagePicker>();
    picker->sourceType = ImagePicker::SourceTypeCamera;
    picker->present(&window);
    QPointer<CameraPreview> preview = picker->cameraPreview();
    ASSERT_NE(preview, nullptr);
    preview->take();
    // The picker goes right after the take was asked for, before any events are run, so the shot
    // may still be under way.
    picker.reset();
    // Checked before events run and while the window, its parent, is still alive: the preview must
    // go together with the picker. The drain below then lets anything still queued arrive with
    // both gone.
    EXPECT_EQ(preview, nullptr);
    drainEvents();
}

TEST(ImagePickerTest, AMachineWithoutACameraOffersNone)
{
    // This one depends on the real hardware, so a machine with a camera skips it and does not
    // fail.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(StillCamera::isAvailable());
    EXPECT_EQ(StillCamera::create(), nullptr);
    EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceTypeCamera));
}

TEST(ImagePickerTest, AskedForAPhotoWithoutACameraItSaysThereIsNone)
{
    const QString shot = writePicture("shot.png", {8, 8}, Qt::red);
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera);
        StillCamera::setFactory([camera, shot] {
            // Both branches are spelled as the base pointer type, since the conditional needs one
            // common type for the lambda to return.
            return camera ? std::unique_ptr<StillCamera>(std::make_unique<FileStillCamera>(shot))
                          : std::unique_ptr<StillCamera>();
        });
        EXPECT_EQ(ImagePicker::cameraOrTell(), camera);
        QStringList said;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            said << alert->message();
            // Closes each alert after reading it, so none stays open for what runs next.
            alert->dismissWithClickedButtonIndex(0, false);
        }
        // With a camera the list must be empty: the call may speak up only when it returns false.
        EXPECT_EQ(said, camera ? QStringList() : QStringList{"这台电脑没有可用的摄像头，不能拍照。"});
        drainEvents();
    }
}
