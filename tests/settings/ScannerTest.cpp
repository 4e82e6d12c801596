// The QR scanner: codes from the frame source, what it tells its delegate,
// the sign-in that follows, and a machine without a camera.
#include "SettingsScreenTest.h"

#include "net/provider/ServerProviderQRCode.h"
#include "platform/SystemSound.h"
#include "platform/scan/QrCodeReader.h"
#include "platform/scan/StillFrameSource.h"
#include "platform/ui/ImageView.h"
#include "settings/menu/DiscoveryViewController.h"
#include "settings/scan/BarCodeScanViewController.h"
#include "settings/scan/BarCodeScanViewDelegate.h"
#include "settings/scan/QROverlayView.h"

#include <QPainter>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Stands in for the discovery menu as the scanner's delegate. It keeps the texts in order of
// arrival, so a test can tell which codes were passed on and how often.
class RecordingDelegate : public QObject, public BarCodeScanViewDelegate
{
public:
    void completeBarCodeScanAction(const QString &text) override { texts << text; }
    QStringList texts;
};

class ScannerTest : public SettingsScreenTest
{
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        SystemSound::setRecorder([this](const QString &sound) { sounds << sound; });
        // Ownership goes to the caller; the fixture keeps just a guarded pointer to the newest
        // source. It turns null when that source is destroyed, and the sign-in test reads this as
        // the camera being let go.
        FrameSource::setFactory([this] {
            auto source = std::make_unique<StillFrameSource>();
            camera = source.get();
            return source;
        });
    }
    // The scanner pushed from the discovery menu, as the "扫一扫" row does.
    BarCodeScanViewController *scanFromDiscovery()
    {
        // The menu goes up first so that the scanner has a screen to return to, and it is the
        // delegate, so a scanned text runs on into the sign-in.
        discovery = show(new DiscoveryViewController);
        auto *scanner = new BarCodeScanViewController;
        scanner->setDelegate(discovery.data());
        return push(scanner);
    }
    QPointer<DiscoveryViewController> discovery;
    QPointer<StillFrameSource> camera;
    QStringList sounds;
};

TEST_F(ScannerTest, AGeneratedCodeSignsInOnceAndClosesTheScanner)
{
    const QString code = QStringLiteral("mobile/meeting/sign/42");
    server->on("GET", rest(code), Reply::json(QJsonObject{}));
    BarCodeScanViewController *scanner = scanFromDiscovery();
    EXPECT_EQ(scanner->title(), "二维码");
    ASSERT_TRUE(camera && camera->isRunning());
    ASSERT_NE(scanner->findChild<QROverlayView *>(), nullptr);

    // The text goes in as an encoded picture, so reading the code is tested along with the
    // delegate call.
    camera->feed(QrCodeReader::encode(code, 300));
    EXPECT_EQ(sounds, QStringList{BarCodeScanViewController::kFoundSound});
    // The source must still exist here, because feed() has only just returned from it. It is
    // stopped now and destroyed later, while events are drained.
    EXPECT_TRUE(camera && !camera->isRunning()) << "the camera stops at once, not inside its own signal";
    WAIT_FOR(openAlert());
    drainEvents(); // the scanner and its camera go by deferred deletes
    EXPECT_TRUE(camera.isNull()) << "the camera is let go";
    EXPECT_EQ(top(), discovery.data()) << "the scanner closed itself";
    EXPECT_EQ(takeAlerts(), QStringList{"签到成功"});
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(ScannerTest, TextsThatAreNoSignInPathSendNothing)
{
    // "mobilelogout" is the path of the logout request, so scanning it must not reach the server.
    // "../x" would step out of the path it is added to.
    for (const QString &text : {QStringLiteral("mobilelogout"), QStringLiteral("../x")}) {
        SCOPED_TRACE(text.toStdString());
        BarCodeScanViewController *scanner = scanFromDiscovery();
        ASSERT_TRUE(camera);
        camera->feed(QrCodeReader::encode(text, 300));
        WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(takeAlerts(), QStringList{QString::fromUtf16(ServerProvider::kInvalidSignInCode)});
        Q_UNUSED(scanner)
    }
    // Events are drained before the count so that a request sent late would still be seen.
    drainEvents();
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(ScannerTest, OnlyTheFirstCodeOfAFrameCountsAndAnEmptyTextIsIgnored)
{
    RecordingDelegate delegate;
    auto *scanner = push(new BarCodeScanViewController);
    scanner->setDelegate(&delegate);
    // Neither an empty list nor an empty first text ends the scan, and "b" behind the empty text
    // is not taken in its place.
    scanner->captureOutput({});
    scanner->captureOutput({QString(), QStringLiteral("mobile/meeting/b")});
    EXPECT_TRUE(scanner->isScanning());
    EXPECT_TRUE(sounds.isEmpty());

    scanner->captureOutput({QStringLiteral("mobile/meeting/a"), QStringLiteral("mobile/meeting/b")});
    // The scan ended with "a", so this later frame changes neither the texts nor the number of
    // sounds.
    scanner->captureOutput({QStringLiteral("mobile/meeting/c")});
    EXPECT_EQ(delegate.texts, QStringList{"mobile/meeting/a"});
    EXPECT_EQ(sounds.size(), 1);
    EXPECT_FALSE(scanner->isScanning());
}

TEST_F(ScannerTest, WithoutACameraTheScreenSaysSoAndCloses)
{
    // Replaces the factory from SetUp, and has to do so before the scanner is pushed. A null
    // source is how a missing camera shows.
    FrameSource::setFactory([] { return nullptr; });
    QPointer<BarCodeScanViewController> scanner = scanFromDiscovery();
    EXPECT_EQ(scanner->findChild<QROverlayView *>(), nullptr);
    EXPECT_FALSE(scanner->isScanning());
    EXPECT_EQ(top(), scanner.data()) << "the page stays while its message shows";
    EXPECT_EQ(takeAlerts(), QStringList{BarCodeScanViewController::kNoCameraText});
    ASSERT_TRUE(waitUntil([&] { return scanner.isNull(); })) << "no empty page is left";
    EXPECT_EQ(top(), discovery.data());
}

TEST_F(ScannerTest, TheScanSquareIsCentredAndTheLineRestartsAfterTheBackground)
{
    // The square is 258 wide, so its left edge is (320 - 258) / 2 = 31 or (375 - 258) / 2 = 58.5.
    // The half is kept, not rounded, and the top stays at 66.
    EXPECT_EQ(QROverlayView::scanAreaFor(320), QRectF(31, 66, 258, 258));
    EXPECT_EQ(QROverlayView::scanAreaFor(375), QRectF(58.5, 66, 258, 258));

    auto *scanner = push(new BarCodeScanViewController);
    QROverlayView *overlay = scanner->findChild<QROverlayView *>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->scanLine(), nullptr);
    EXPECT_TRUE(overlay->isLineAnimating());
    overlay->applicationDidEnterBackground();
    EXPECT_FALSE(overlay->isLineAnimating());
    EXPECT_FALSE(overlay->scanLine()->isVisibleTo(overlay));
    overlay->applicationDidBecomeActive();
    EXPECT_TRUE(overlay->isLineAnimating());
    // The line starts at 65, one above the square's top edge of 66.
    EXPECT_EQ(overlay->scanLine()->y(), 65) << "back at the top of the square";
}

} // namespace
