// The business-card pages' bridge: which addresses the app takes, the share
// payload, the photo and the answer to an upload.
#include "support/NetTest.h"

#include "activity/card/CardBridge.h"
#include "activity/card/CardPhotoService.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Action = CardBridge::Action;
using Nav = CardBridge::NavigationType;
using CardPage = CardBridge::Page;

namespace {

class CardBridgeTest : public NetTest
{
protected:
    // The host is fixed here so that the addresses from cardPageUrl() and editPageUrl() have a
    // known host, which the tests compare with and use as the page currently shown.
    void SetUp() override
    {
        NetTest::SetUp();
        AppConfig::setOverride(QStringLiteral("net/card_host"), QStringLiteral("card.example.com"));
    }
    // Stands for "the card site is showing" in the navigation cases; user 1234 has no special role
    // there.
    static QUrl onCard() { return CardBridge::cardPageUrl(QStringLiteral("1234")); }
};

} // namespace

TEST_F(CardBridgeTest, WhichNavigationsTheCardPagesTake)
{
    // The encoded payload %7B%7D is an empty JSON object, enough for the address to be recognised
    // as a share request.
    const QString share = CardBridge::sharePseudoUrl() + "/?infoJSON=%7B%7D";
    const QUrl elsewhere(QStringLiteral("http://other.example.org/page.htm"));
    // A row gives the screen, the address it is asked to open, how the navigation came about, the
    // page showing at that moment and the expected action. Load means that the web view simply
    // follows the address. Many rows differ from a neighbour in a single column, which shows what
    // that column alone decides.
    const struct
    {
        CardPage page;
        QString address;
        Nav type;
        QUrl current;
        Action action;
    } cases[] = {
        {CardPage::Card, share, Nav::LinkClicked, onCard(), Action::Share},
        {CardPage::Card, share.toUpper(), Nav::LinkClicked, onCard(), Action::Share},
        {CardPage::Card, share, Nav::Other, onCard(), Action::Share},
        // Form submissions and history steps are loaded, never read.
        {CardPage::Card, share, Nav::FormSubmitted, onCard(), Action::Load},
        {CardPage::Card, share, Nav::BackForward, onCard(), Action::Load},
        // Only at the start of the address.
        {CardPage::Card, "http://x.example.com/?next=" + share, Nav::LinkClicked, onCard(), Action::Load},
        // Another site cannot drive the app.
        {CardPage::Card, share, Nav::LinkClicked, elsewhere, Action::Load},
        {CardPage::Card, CardBridge::returnPseudoUrl(), Nav::LinkClicked, onCard(), Action::Return},
        {CardPage::Card, CardBridge::uploadPseudoUrl(), Nav::LinkClicked, onCard(), Action::Load},
        // The company marker comes first.
        {CardPage::Card, share + "&pageName=wx-company", Nav::LinkClicked, onCard(), Action::CompanyPage},
        {CardPage::Card, "http://card.example.com/wxcard/pageChange?pageName=wx-company", Nav::BackForward,
         onCard(), Action::Load},
        {CardPage::Edit, CardBridge::uploadPseudoUrl(), Nav::LinkClicked, onCard(), Action::Upload},
        {CardPage::Edit, CardBridge::uploadPseudoUrl(), Nav::LinkClicked, elsewhere, Action::Load},
        {CardPage::Edit, share, Nav::LinkClicked, onCard(), Action::Load},
        {CardPage::Edit, CardBridge::returnPseudoUrl(), Nav::Reload, onCard(), Action::Return},
        // The whole host, not a host that begins like it or one behind a user name.
        {CardPage::Card, "http://share.card.kerav.evil.example/?infoJSON=%7B%7D", Nav::LinkClicked, onCard(),
         Action::Load},
        {CardPage::Edit, "http://upload.card.kerav@evil.example/", Nav::LinkClicked, onCard(), Action::Load},
        {CardPage::Edit, "http://upload.card.keravx/", Nav::LinkClicked, onCard(), Action::Load},
        {CardPage::Edit, "https://upload.card.kerav/", Nav::LinkClicked, onCard(), Action::Load},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(CardBridge::decide(c.page, QUrl(c.address), c.type, c.current), c.action);
    }
}

TEST_F(CardBridgeTest, TheUserIdIsOneValueOfTheCardAddress)
{
    // The second ID shows why encoding matters: put in raw, 7&kvrUserId=8#x would read as the ID
    // 7, a second kvrUserId of 8 and the fragment x. The third tries a space, a slash and a
    // question mark.
    for (const QString &id :
         {QStringLiteral("1234"), QStringLiteral("7&kvrUserId=8#x"), QStringLiteral("a b/c?")}) {
        for (const QUrl &url : {CardBridge::cardPageUrl(id), CardBridge::editPageUrl(id)}) {
            SCOPED_TRACE(url.toString().toStdString());
            const QUrlQuery query(url);
            // One item and an empty fragment show that nothing of the ID spilled into the rest of
            // the address; the decoded value below shows that nothing of it was lost.
            EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
            EXPECT_EQ(query.queryItemValue("kvrUserId", QUrl::FullyDecoded), id);
            EXPECT_TRUE(url.fragment().isEmpty());
            EXPECT_EQ(url.host(), "card.example.com");
        }
    }
}

TEST_F(CardBridgeTest, TheSharePayloadOrItsDefaults)
{
    const QString prefix = CardBridge::sharePseudoUrl() + "/?infoJSON=";
    const QString logo = ServerURL::getShareWeixinCardImageURL();
    const QString link = CardBridge::cardPageUrl("1234").toString();
    // Two different fallbacks are covered. If the payload is a JSON object, a missing key gives an
    // empty string, as in the row with just a title. If there is no payload, or it is not an
    // object, all three fields take the defaults; [1,2] is valid JSON but still falls in this
    // group.
    const struct
    {
        QString address;
        QString image, title, content;
    } cases[] = {
        {prefix + QUrl::toPercentEncoding(R"({"imgUrl":"http://a/b.png","title":"名片","content":"你好"})"),
         "http://a/b.png", "名片", "你好"},
        {prefix + QUrl::toPercentEncoding(R"({"title":"只有标题"})"), "", "只有标题", ""},
        {CardBridge::sharePseudoUrl(), logo, "微信名片", "微信名片"},
        {prefix + "not-json", logo, "微信名片", "微信名片"},
        {prefix + QUrl::toPercentEncoding("[1,2]"), logo, "微信名片", "微信名片"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // The ID is passed beside the address because the link is built from it and not from the
        // payload.
        const auto share = CardBridge::shareInfo(c.address, "1234");
        EXPECT_EQ(share->strImageURL, c.image);
        EXPECT_EQ(share->strTitle, c.title);
        EXPECT_EQ(share->strContent, c.content);
        EXPECT_EQ(share->strLinkURL, link) << "the link is always the user's card";
    }
    EXPECT_TRUE(link.endsWith("wxcard/show.htm?kvrUserId=1234"));
}

TEST_F(CardBridgeTest, ThePhotoIsTheCentredSquareAt320)
{
    // A tall picture: red band on top and bottom, blue in the middle square.
    QImage picked(960, 1280, QImage::Format_RGB32);
    picked.fill(Qt::red);
    // The blue rows 160 to 1119 are exactly the middle square: (1280 - 960) / 2 = 160 rows are
    // left over at each end. Scaling 960 down to 320 then makes one photo row out of three picture
    // rows.
    for (int y = 160; y < 1120; ++y)
        for (int x = 0; x < 960; ++x)
            picked.setPixelColor(x, y, Qt::blue);
    const QImage photo = CardBridge::cardPhoto(picked);
    ASSERT_EQ(photo.size(), QSize(320, 320));
    // Row 2 of the photo comes from about picture row 160 + 2 * 3 = 166, and row 317 from about
    // 1111, both blue. A square cut from the top would be red in the first check, one cut from the
    // bottom in the second.
    EXPECT_EQ(photo.pixelColor(160, 2), QColor(Qt::blue));
    EXPECT_EQ(photo.pixelColor(160, 317), QColor(Qt::blue));

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("TempFile");
    QFile old(tmp.filePath("TempFile/old.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Closed before the photo is written, since some systems refuse to delete a file that is open.
    old.close();
    const QString path = CardBridge::writeCardPhoto(photo, tmp.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFile::exists(old.fileName())) << "each photo empties the folder";
    EXPECT_TRUE(path.endsWith(".jpg"));
    // Reads the file back from disk, so it must be a picture that decodes and not just a path with
    // the right ending.
    EXPECT_EQ(QImage(path).size(), QSize(320, 320));
}

TEST_F(CardBridgeTest, TheUploadAnswerIsAStringLiteral)
{
    EXPECT_EQ(CardBridge::uploadCallbackScript("http://h/a.jpg"), R"(uploadCallback("http://h/a.jpg");)");
    // Within a double-quoted literal only the double quote needs a backslash, so the single quote
    // stays as it is. The text after it, including the call to alert, remains part of the string
    // handed to uploadCallback.
    EXPECT_EQ(CardBridge::uploadCallbackScript(R"(http://h/a'");alert(1);//.jpg)"),
              R"(uploadCallback("http://h/a'\");alert(1);//.jpg");)");
}

TEST_F(CardBridgeTest, UploadingThePhoto)
{
    QTemporaryDir tmp;
    const QString path = CardBridge::writeCardPhoto(QImage(320, 320, QImage::Format_RGB32), tmp.path());
    // The three replies are meant for three uploads in turn, in the same order as the expectations
    // below: a usable answer, an empty array, and status 500.
    server->on(
        "POST", rest("upload-card"),
        QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"sign", "image"}, {"img", "upload/card/1.jpg"}}}),
                     Reply::json(QJsonArray{}), Reply::json(QJsonObject{}, 500)});
    // The request layer's own failures come through with its text.
    const QStringList expected[] = {
        {"1", server->baseUrl("kvr/upload/card/1.jpg")},
        {"0", "数据异常,请稍后再试"},
        {"0", ""},
    };
    // The first string is the expected success as "1" or "0". The second is the address on success
    // or the error text on failure; left empty, it accepts any error text that is not itself
    // empty.
    for (const QStringList &want : expected) {
        InfoAnswers a;
        CardPhotoService::uploadWeixinCardPhoto(path, written(a.block()));
        ASSERT_TRUE(a.wait());
        // The second upload gets a normal HTTP reply but counts as failed, because its array holds
        // no picture entry to take an address from.
        EXPECT_EQ(a.info->bSuccess, want.at(0) == "1");
        if (a.info->bSuccess)
            EXPECT_EQ(a.info->data.toString(), want.at(1));
        else if (!want.at(1).isEmpty())
            EXPECT_EQ(a.info->strErrorMsg, want.at(1));
        else
            EXPECT_FALSE(a.info->strErrorMsg.isEmpty());
    }
    const auto parts = server->requestsTo(rest("upload-card")).first().parts;
    // The photo travels as the single part of the form, under the field name file0.
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts.first().name, "file0");
}

TEST_F(CardBridgeTest, WholeAddressesIgnoreTheSchemesCase)
{
    // An address that already has a scheme comes back letter for letter: the capitals must not
    // make it look relative, nor be normalised.
    EXPECT_EQ(ServerURL::getWholeURL(QStringLiteral("HTTP://cdn.example.com/a.jpg")),
              "HTTP://cdn.example.com/a.jpg");
    EXPECT_EQ(ServerURL::getWholeURL(QStringLiteral("Https://cdn.example.com/a.jpg")),
              "Https://cdn.example.com/a.jpg");
    // The leading slash is taken up in joining, so no double slash appears after kvr.
    EXPECT_EQ(ServerURL::getWholeURL(QStringLiteral("/upload/a.jpg")), server->baseUrl("kvr/upload/a.jpg"));
}
