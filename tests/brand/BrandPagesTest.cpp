// The job pages' addresses and cookies, the certificate tool's photos and the
// business-card page's bridge.
#include "support/NetTest.h"

#include "activity/card/EditCardModel.h"
#include "brand/card/WeiXinCardBridge.h"
#include "brand/card/WeiXinCardModel.h"
#include "brand/certificate/CertificateUploadModel.h"
#include "brand/certificate/CertificateUploadViewController.h"
#include "brand/jobs/JobWebPage.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "ui/Utils.h"
#include "ui/web/ContentWebView.h"

#include "platform/net/NetCookie.h"
#include "platform/net/NetCookieJar.h"
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Checks address, cookie and navigation rules through direct calls, and photo uploads through
// models that talk to a fake server. The upload tests prepare a canned reply, hand a picture to a
// model and wait for its signal, then look at the record, the file on disk or the number of
// requests. The cookie test works on the jar that NetworkAccess hands out, so it empties the jar
// before and after its checks. The certificate fixture also redirects configuration values, which
// has to happen before a model sends anything.
NetCookie cookie(const char *name, const char *value)
{
    return NetCookie(QByteArray(name), QByteArray(value));
}

} // namespace

TEST(JobWebPageTest, ThePageGetsOnlyTheCookiesOfItsHost)
{
    SharedCookieJar *jar = NetworkAccess::cookieJar();
    jar->deleteAll();
    // The cookies carry just a name and a value, so host and path come from the address they are
    // set from: here kerav.example.com and /kvr/, as the expected strings below show.
    jar->setCookiesFromUrl({cookie("JSESSIONID", "s1"), cookie("nsid", "n1")},
                           QUrl("http://kerav.example.com/kvr/"));
    jar->setCookiesFromUrl({cookie("job", "j1")}, QUrl("http://oa.example.org/"));
    // Each cookie whole, with the host and path it belongs to, in order.
    const auto pageCookies = [jar](const char *url) {
        QStringList out;
        for (const NetCookie &c : ContentWebView::cookiesFor(QUrl(url), jar))
            out << QString::fromUtf8(c.name() + '=' + c.value()) + '@' + c.domain() + c.path();
        return out.join(" | ").toStdString();
    };
    EXPECT_EQ(pageCookies("http://oa.example.org/work?a=1"), "job=j1@oa.example.org/");
    // /kvr/page lies under the cookies' path /kvr/, so both match, while the job cookie stays with
    // its own host.
    EXPECT_EQ(pageCookies("http://kerav.example.com/kvr/page"),
              "JSESSIONID=s1@kerav.example.com/kvr/ | nsid=n1@kerav.example.com/kvr/");
    EXPECT_EQ(pageCookies("http://elsewhere.example.net/"), "");
    EXPECT_EQ(pageCookies("file:///etc/passwd"), "");
    jar->deleteAll();
}

TEST(JobWebPageTest, AddressesAreEscapedAndOnlyWebAddressesFollowed)
{
    // The space becomes %20 and 页 its UTF-8 bytes %E9%A1%B5, while the %20 already in the query
    // stays as it is and is not escaped again to %2520.
    EXPECT_EQ(JobWebPage::pageUrl("http://oa.example.org/a b/页?x=1&y=%20")
                  .toString(QUrl::FullyEncoded)
                  .toStdString(),
              "http://oa.example.org/a%20b/%E9%A1%B5?x=1&y=%20");
    const struct
    {
        const char *url;
        bool follows;
    } cases[] = {
        {"http://oa.example.org/", true},
        {"HTTPS://oa.example.org/x", true},
        {"javascript:alert(1)", false},
        {"file:///tmp/x", false},
        {"tel:110", false},
        {"http:///nohost", false},
    };
    // QUrl lower-cases the scheme, so HTTPS passes like https. The last row has a web scheme but
    // an empty host, and that alone is enough to refuse it.
    for (const auto &c : cases)
        EXPECT_EQ(JobWebPage::follows(QUrl(c.url)), c.follows) << c.url;
}

TEST(WeiXinCardBridgeTest, BridgeAddressesAreHonouredOnlyAtTheStartAndOnTheCardHost)
{
    using Type = CardBridge::NavigationType;
    using Action = WeiXinCardBridge::Action;
    // A first argument of 1 leads to the viewing address; 0 and 2, tried below, both lead to the
    // editing one. The second argument is appended to the address.
    const QUrl card = WeiXinCardBridge::pageUrl(1, "42");
    EXPECT_EQ(card.toString(), ServerURL::getViewWeixinCardURL() + "42");
    EXPECT_EQ(WeiXinCardBridge::pageUrl(0, "42").toString(), ServerURL::getEditWeixinCardURL() + "42");
    EXPECT_EQ(WeiXinCardBridge::pageUrl(2, "42").toString(), ServerURL::getEditWeixinCardURL() + "42");
    const QString upload = CardBridge::uploadPseudoUrl();
    const QUrl elsewhere("http://evil.example.net/");
    const struct
    {
        QString url;
        Type type;
        // The page on show when the navigation starts. The same clicked upload address gives
        // Upload from the card page and Load from another host.
        QUrl current;
        Action action;
    } cases[] = {
        {upload, Type::LinkClicked, card, Action::Upload},
        {upload.toUpper() + "/x", Type::Other, card, Action::Upload},
        {CardBridge::sharePseudoUrl() + "/?infoJSON=%7B%7D", Type::Reload, card, Action::Share},
        {CardBridge::returnPseudoUrl(), Type::LinkClicked, card, Action::Return},
        {upload, Type::FormSubmitted, card, Action::Load},
        {upload, Type::BackForward, card, Action::Load},
        {"http://site.example/?next=" + upload, Type::LinkClicked, card, Action::Load},
        {upload, Type::LinkClicked, QUrl(elsewhere), Action::Load},
        {"http://upload.card.kerav.evil.example/", Type::LinkClicked, card, Action::Load},
        {"http://upload.card.kerav@evil.example/", Type::LinkClicked, card, Action::Load},
        {"http://share.card.keravx/", Type::LinkClicked, card, Action::Load},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WeiXinCardBridge::decide(QUrl(c.url), c.type, c.current), c.action) << c.url.toStdString();
}

// Points the recognition service at the fake server, so an upload arrives there under /recon/.
class CertificateTest : public NetTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next statement already uses server.
        NetTest::SetUp();
        AppConfig::setOverride(QStringLiteral("net/recognition_host"),
                               server->baseUrl(QStringLiteral("recon/")));
        AppConfig::setOverride(QStringLiteral("brand/salt"), QStringLiteral("test-salt"));
    }

    // Selects a type and gives it a plain picture of the wanted size. The spy is made after
    // select(), so the single change waited for is the one that takePicture() causes.
    static void take(CertificateUploadModel &model, int type, QSize size)
    {
        model.select(type);
        QSignalSpy changed(&model, &CertificateUploadModel::previewChanged);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        model.takePicture(picture);
        WAIT_FOR(changed.count() == 1);
    }
};

TEST_F(CertificateTest, PicturesAreShrunkByTheCertificateRules)
{
    const struct
    {
        QSize upright;
        QSize redrawn;
    } sizes[] = {
        {{768, 1024}, {768, 1024}},   {{1024, 1010}, {1024, 1010}}, {{1010, 1024}, {1024, 1038}},
        {{1000, 1024}, {1000, 1024}}, {{1024, 1000}, {1024, 1000}},
    };
    // The 1010 x 1024 row is the odd one: its width is raised to 1024 and the height follows, 1024
    // * 1024 / 1010 = 1038, so a redrawn picture can be higher than 1024. The neighbouring sizes
    // come back unchanged.
    for (const auto &s : sizes)
        EXPECT_EQ(CertificateUploadModel::redrawSize(s.upright), s.redrawn) << s.upright.width();
    // The longer side comes down to 1024 and the other keeps the ratio: 3000 * 1024 / 4000 = 768.
    EXPECT_EQ(CertificateUploadModel::prepared(QImage(3000, 4000, QImage::Format_RGB32)).size(),
              QSize(768, 1024));
    // A width of 320 loses 30 before the ratio is applied: 290 * 0.647 = 187.63.
    EXPECT_DOUBLE_EQ(CertificateUploadViewController::photoBoxHeight(320), 290 * 0.647);
}

TEST_F(CertificateTest, EachTypeKeepsItsPhotoUnderANameOfItsOwn)
{
    CertificateUploadModel model;
    QSignalSpy failed(&model, &CertificateUploadModel::tipRequested);
    // No photo has been taken yet, so upload() refuses at once; the tip is there without waiting.
    model.upload();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), "请选择要上传的图片");

    take(model, 0, {1200, 900});
    take(model, 1, {600, 400});
    // A second photo of type 1 replaces the first, which is why its record is expected at 640 x
    // 480 and not 600 x 400.
    take(model, 1, {640, 480});
    const auto &records = model.aryCertificate();
    ASSERT_TRUE(records[0].attach && records[1].attach);
    EXPECT_FALSE(records[2].attach);
    EXPECT_NE(records[0].attach->strAttachLocalPath, records[1].attach->strAttachLocalPath);
    EXPECT_EQ(records[1].attach->imgAttach.size(), QSize(640, 480));
    // Reads the size back from the file: 1200 x 900 shrinks to 1024 wide, and 900 * 1024 / 1200 =
    // 768.
    EXPECT_EQ(QImage(records[0].attach->strAttachLocalPath).size(), QSize(1024, 768));
    // Written at quality 0.5.
    QByteArray expected;
    {
        // Encodes the picture held in memory the same way, so the bytes match only when the file
        // was written from those pixels at that quality.
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        records[1].attach->imgAttach.save(&buffer, "JPEG", 50);
    }
    QFile written(records[1].attach->strAttachLocalPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
    // leave() removes this folder as a whole, so it must not be the one named TempFile itself.
    const QString folder = QFileInfo(records[0].attach->strAttachLocalPath).path();
    EXPECT_NE(QFileInfo(folder).fileName(), "TempFile") << "a folder of its own";

    model.leave();
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_FALSE(model.aryCertificate()[0].attach);
}

TEST_F(CertificateTest, ASuccessfulUploadDropsOnlyThatTypesPhoto)
{
    CertificateUploadModel model;
    take(model, 0, {300, 200});
    // Type 1 is taken last and so stays the current type; it is the one that upload() sends below.
    take(model, 1, {300, 200});
    const QString path = "/recon/imgReconRest/doReconDriveLicense";
    QSignalSpy answered(&model, &CertificateUploadModel::answered);

    // A refusal by the service still arrives through answered, with the service's message. The
    // photo stays in its record, so the second upload() needs no new picture.
    server->on("POST", path, Reply::json(QJsonObject{{"status", "fail"}, {"message", "无法识别"}}));
    model.upload();
    WAIT_FOR(answered.count() == 1);
    EXPECT_EQ(answered.last().at(0).toString(), "无法识别");
    EXPECT_TRUE(model.aryCertificate()[1].attach) << "kept for another try";

    server->on("POST", path, Reply::json(QJsonObject{{"status", "success"}, {"message", "姓名：张三"}}));
    model.upload();
    WAIT_FOR(answered.count() == 2);
    EXPECT_EQ(answered.last().at(0).toString(), "姓名：张三");
    EXPECT_TRUE(answered.last().at(1).toBool());
    EXPECT_FALSE(model.aryCertificate()[1].attach);
    EXPECT_TRUE(model.aryCertificate()[0].attach);
}

namespace {

class CardPhotoTest : public NetTest
{
protected:
    // Picks a picture on the model and waits for its outcome: the script
    // handed to the page, or the tip; nothing when nothing is sent.
    template <class Model> QString pick(Model &model, const QImage &picture)
    {
        // Both spies exist before the picture is handed over, so an early outcome is not missed.
        QSignalSpy uploaded(&model, &Model::uploaded);
        QSignalSpy tips(&model, &Model::tipRequested);
        model.photoPicked(picture);
        // A model that is not busy right after photoPicked() has sent nothing; waiting for a
        // signal would then run into the timeout.
        if (!model.isBusy())
            return QString();
        EXPECT_TRUE(waitUntil([&] { return uploaded.count() + tips.count() == 1; }));
        // With neither signal after the wait, "none" makes the caller's comparison fail readably
        // instead of reading from an empty spy.
        if (uploaded.isEmpty())
            return tips.isEmpty() ? QStringLiteral("none") : "tip: " + tips.first().first().toString();
        return uploaded.first().first().toString();
    }
};

} // namespace

TEST_F(CardPhotoTest, BothCardPagesUploadThePickedPhotoAndHandItsAddressToThePage)
{
    const QString path = rest("upload-card");
    // The replies are used up in order, two for each model: an image entry that succeeds, then an
    // empty array that counts as a failure.
    server->on("POST", path,
               QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"sign", "image"}, {"img", "card/a.jpg"}}}),
                            Reply::json(QJsonArray{}),
                            Reply::json(QJsonArray{QJsonObject{{"sign", "image"}, {"img", "card/b.jpg"}}}),
                            Reply::json(QJsonArray{})});
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // A failure is told as a tip with the request layer's text.
    const auto failed = [](const QString &outcome) {
        // The prefix "tip: " is 5 characters long, so a longer outcome proves that the tip has a
        // text.
        return outcome.startsWith("tip: ") && outcome.size() > 5;
    };

    EditCardModel editor;
    EXPECT_EQ(pick(editor, QImage()), "") << "no picture, nothing sent";
    // The reply names the image as card/a.jpg; the page is handed the full address below kvr/ on
    // the server.
    EXPECT_EQ(pick(editor, picture), CardBridge::uploadCallbackScript(server->baseUrl("kvr/card/a.jpg")));
    EXPECT_TRUE(failed(pick(editor, picture)));

    WeiXinCardModel card(1, "7");
    EXPECT_EQ(pick(card, QImage()), "");
    EXPECT_EQ(pick(card, picture), CardBridge::uploadCallbackScript(server->baseUrl("kvr/card/b.jpg")));
    EXPECT_TRUE(failed(pick(card, picture)));
    // Two real pictures from each model make four requests, so the empty pictures added none.
    EXPECT_EQ(server->countOf(path), 4);
}
