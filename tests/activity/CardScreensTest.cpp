// The business-card screens with their pages served by the fake server: the
// card's title and edit button by page, the share sheet, the way back by the
// page's history, and the editor's photo answered into its page.
#include "support/TabRootScreenTest.h"
#include "support/WebScript.h"

#include "activity/card/CardBridge.h"
#include "activity/card/CardWebViewController.h"
#include "activity/card/EditCardViewController.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/AppConfig.h"
#include "platform/picker/PickedImage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationItem.h"
#include "ui/web/ContentWebView.h"

#include <QJsonArray>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Wraps a body in a page whose uploadCallback writes its argument into the document title. That
// makes the app's answer to an upload readable from outside, as document.title.
QByteArray cardPage(const QString &body)
{
    return ("<html><head><title>card</title><script>function uploadCallback(a){document.title=a;}</script>"
            "</head><body>" +
            body + "</body></html>")
        .toUtf8();
}

// Both values go into a single arg() call on purpose. Chained calls would scan the inserted text
// again, and an encoded address such as %7B%22title%22 would then be taken for place markers.
QString link(const QString &id, const QString &href)
{
    return QStringLiteral("<a id=\"%1\" href=\"%2\">%1</a> ").arg(id, href);
}

class CardScreensTest : public TabRootScreenTest
{
protected:
    // The base set-up has to come first, because the card host is made from the fake server's
    // port.
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        AppConfig::setOverride(QStringLiteral("net/card_host"),
                               QStringLiteral("127.0.0.1:%1").arg(server->port()));
        auto me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        Common::setCurrentUserVo(me);
        // The encoded payload decodes to {"title":"t"}.
        const QString share = CardBridge::sharePseudoUrl() + "/?infoJSON=%7B%22title%22%3A%22t%22%7D";
        // The three pages form a small site: the card leads to the company page, to a share
        // request and back; the company page has just the way back; the editor has the upload
        // request and the way back.
        server->on("GET", "/wxcard/show.htm",
                   Reply::text(cardPage(link("company", "/wxcard/pageChange?pageName=wx-company") +
                                        link("share", share) + link("back", CardBridge::returnPseudoUrl())),
                               200, "text/html; charset=utf-8"));
        server->on("GET", "/wxcard/pageChange",
                   Reply::text(cardPage(link("back", CardBridge::returnPseudoUrl())), 200,
                               "text/html; charset=utf-8"));
        server->on("GET", "/wxcard/cardEdit.htm",
                   Reply::text(cardPage(link("upload", CardBridge::uploadPseudoUrl()) +
                                        link("back", CardBridge::returnPseudoUrl())),
                               200, "text/html; charset=utf-8"));
    }

    // Clicks within the page, so the address reaches the screen as a navigation that the page
    // itself started.
    static void clickLink(ContentWebView *web, const QString &id)
    {
        runIsolated(web, QStringLiteral("document.getElementById('%1').click(); true").arg(id));
    }
    // Waits for the screen's page to be there whole.
    static bool loaded(CardPageViewController *screen, const QString &path)
    {
        ContentWebView *web = screen->webView();
        return waitUntil(
            [&] {
                // Both conditions are needed. The path alone can change before the new page's
                // elements exist, and the ready state alone may still be that of the page being
                // left.
                return web->url().path() == path &&
                       runIsolated(web, QStringLiteral("document.readyState")).toString() == "complete";
            },
            15000);
    }
};

} // namespace

TEST_F(CardScreensTest, TheCardTitlesItselfByItsPageSharesAndStepsBack)
{
    auto *card = push(new CardWebViewController);
    ASSERT_TRUE(loaded(card, "/wxcard/show.htm"));
    ContentWebView *web = card->webView();
    EXPECT_EQ(card->title(), "我的名片");
    EXPECT_TRUE(card->navigationItem()->rightBarButtonItem());

    // The company page opens in the same web view and the same screen, so title and edit button
    // have to follow the address instead of being set once.
    clickLink(web, "company");
    ASSERT_TRUE(loaded(card, "/wxcard/pageChange"));
    EXPECT_EQ(card->title(), "公司详情");
    EXPECT_FALSE(card->navigationItem()->rightBarButtonItem());

    // The bar's back steps back in the page, which restores the card's bar.
    ASSERT_TRUE(web->canGoBack());
    // There is a page to return to, so the screen itself must stay on top; the same way back
    // closes it once the first page is showing.
    card->backForePage();
    ASSERT_TRUE(loaded(card, "/wxcard/show.htm")) << web->url().toString().toStdString();
    EXPECT_EQ(top(), card);
    EXPECT_EQ(card->title(), "我的名片");
    EXPECT_TRUE(card->navigationItem()->rightBarButtonItem());

    clickLink(web, "share");
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(openAlert()->objectName(), "ShareActionSheet");
    // Clears the sheet, so that a later check for an open alert cannot find this one.
    takeAlerts();
    EXPECT_EQ(web->url().path(), "/wxcard/show.htm") << "a share request is not loaded";

    clickLink(web, "back");
    // Closing is waited for, as the click only starts a chain that ends in the screen being
    // removed.
    EXPECT_TRUE(waitUntil([&] { return top() != card; })) << "the first page's way back closes";
}

TEST_F(CardScreensTest, TheEditButtonOpensTheEditor)
{
    auto *card = push(new CardWebViewController);
    card->righBarClick();
    // Lets the pushed screen arrive before top() is asked for it.
    drainEvents();
    // The cast gives null for any other kind of screen, so the next line checks the type as well
    // as the opening.
    auto *editor = qobject_cast<EditCardViewController *>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "编辑名片");
}

TEST_F(CardScreensTest, TheEditorsPhotoIsUploadedAndHandedToThePage)
{
    // The address holds a quote: the page gets it whole and runs nothing of it.
    const QString address = R"(upload/card/a'");document.title='x';//.jpg)";
    // Meant for the two uploads below in turn: the first gets an address, the second a status 500
    // with a message.
    server->on("POST", rest("upload-card"),
               QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"sign", "image"}, {"img", address}}}),
                            Reply::json(QJsonObject{{"msg", "上传出错"}}, 500)});
    auto *editor = push(new EditCardViewController);
    ASSERT_TRUE(loaded(editor, "/wxcard/cardEdit.htm"));
    ContentWebView *web = editor->webView();

    clickLink(web, "upload");
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(openAlert()->title(), "图片上传");
    // The question about the picture's source is put away unanswered; photoPicked() is called
    // directly below in place of a real picker.
    takeAlerts();

    PickedImage picked;
    picked.image = QImage(960, 1280, QImage::Format_RGB32);
    picked.image.fill(Qt::darkGreen);
    editor->photoPicked(picked);
    const QString expected = server->baseUrl("kvr/" + address);
    // The title becomes the full address through the page's uploadCallback. Had the quote ended
    // the string early, the rest would have run as script and set the title to x.
    WAIT_FOR(runIsolated(web, "document.title").toString() == expected)
        << runIsolated(web, "document.title").toString().toStdString();
    EXPECT_EQ(server->countOf(rest("upload-card")), 1);
    EXPECT_TRUE(takeAlerts().isEmpty());

    // The same picture again, now meeting the second reply. The upload count of 2 shows that the
    // failure came from the server and that the photo was really sent.
    editor->photoPicked(picked);
    WAIT_FOR(openAlert());
    EXPECT_EQ(server->countOf(rest("upload-card")), 2);
    EXPECT_FALSE(openAlert()->message().isEmpty());
    takeAlerts();
    // The title still holds the first address, so uploadCallback was not called with anything new
    // after the failure.
    EXPECT_EQ(runIsolated(web, "document.title").toString(), expected)
        << "a failed upload leaves the page alone";
    EXPECT_EQ(top(), editor);
}

// The editor's back on its first page: as loaded, it leaves at once; a field
// changed, it asks "放弃编辑的内容？", whose "否" keeps the page as typed and
// "是" leaves. The page's own "完成" leaves as the page decides.
TEST_F(CardScreensTest, LeavingTheEditorWithAChangedFieldAsksFirst)
{
    // Replaces the set-up's editor page with one that has a field to change. The three characters
    // in the field are the value as loaded.
    server->on("GET", "/wxcard/cardEdit.htm",
               Reply::text(cardPage("<input id=\"name\" value=\"林小禾\">" +
                                    link("back", CardBridge::returnPseudoUrl())),
                           200, "text/html; charset=utf-8"));
    // Answers the question once it comes: it is asked from the page's
    // answer, within its own event loop.
    QStringList asked;
    // Has to be called before the step that raises the question, since that step may not return
    // until it is answered. The timer is a child of the screen, so it goes with the screen if no
    // question comes. Button 0 stands for 是 and 1 for 否.
    const auto answerWhenAsked = [&asked](int button, QObject *screen) {
        auto *poll = new QTimer(screen);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, button, &asked] {
            const auto alerts = AlertView::visibleAlerts();
            if (alerts.isEmpty())
                return;
            // Title and message are joined, so the check holds whichever of the two carries the
            // text.
            asked << alerts.last()->title() + alerts.last()->message();
            alerts.last()->dismissWithClickedButtonIndex(button, false);
            // deleteLater() because this runs inside the timer's own signal, where deleting it at
            // once would pull it away from under the call.
            poll->deleteLater();
        });
        poll->start();
    };
    const auto value = [](ContentWebView *web) {
        return runIsolated(web, QStringLiteral("document.getElementById('name').value")).toString();
    };
    for (const char *how : {"as loaded", "typed", "typed, then its 完成"}) {
        SCOPED_TRACE(how);
        // Only the two plain ASCII names are compared below; the third way is whatever remains,
        // the else branch.
        const QString way = QString::fromLatin1(how);
        // Cleared on each pass, because the counts of 1 and 2 and the final emptiness check refer
        // to the present editor alone.
        asked.clear();
        auto *editor = push(new EditCardViewController);
        ASSERT_TRUE(loaded(editor, "/wxcard/cardEdit.htm"));
        ContentWebView *web = editor->webView();
        if (way != "as loaded") {
            // Position 9 lies beyond the three characters and is clamped to the end, so the 2 is
            // appended. The insertText command edits as typing does and fires input events, which
            // setting the value from script would not.
            runIsolated(web, QStringLiteral(
                                 "var f=document.getElementById('name');f.focus();f.setSelectionRange(9,9);"
                                 "document.execCommand('insertText',false,'2');true"));
            ASSERT_EQ(value(web), "林小禾2");
        }
        if (way == "typed") {
            answerWhenAsked(1, editor); // 否
            editor->backForePage();
            // The wait also ends if the editor has gone, so a wrong exit is reported by the checks
            // below and not as a missing question.
            WAIT_FOR(asked.size() == 1 || top() != editor);
            // Gives a delayed close the chance to happen, so that the editor being on top
            // afterwards means it really stayed.
            drainEvents();
            EXPECT_EQ(asked, QStringList{"放弃编辑的内容？"});
            ASSERT_EQ(top(), editor) << "否 keeps the editor";
            EXPECT_EQ(value(web), "林小禾2");
            // Armed a second time, since the helper answers one question and then removes itself.
            // The refusal must not have used up the asking: the list grows to two entries.
            answerWhenAsked(0, editor); // 是
            editor->backForePage();
            WAIT_FOR(asked.size() == 2 || top() != editor);
        } else if (way == "as loaded") {
            editor->backForePage();
        } else {
            // The page's own link leaves without a question although the field was changed, unlike
            // the bar's back in the typed case.
            clickLink(web, "back");
        }
        EXPECT_TRUE(waitUntil([&] { return top() != editor; })) << "left";
        if (way != "typed")
            EXPECT_TRUE(asked.isEmpty());
    }
}
