/*
 * Fills a chat row cell with texts, pictures, voice clips, files and notices and checks the
 * frames, the row heights, the long-press menu, the copied pictures and what a tap asks of the
 * conversation. The fixture owns one cell and a host that records requests; a test passes a
 * message to initWithChatContent() and then reads the views or sends touches to the cover button.
 * One cell is often filled several times in a test, so a fill must leave nothing of the previous
 * row behind. Pictures are decoded in the background, so their frames are read only after a wait.
 */
#include "chat/conversation/ChatContentCell.h"
#include "chat/conversation/ChatContentCellHost.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/conversation/HoldButton.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatContentVo.h"
#include "core/model/FileVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Views.h"
#include "support/FakeServer.h"
#include "support/Markup.h"
#include "support/TestRoot.h"
#include "support/Wait.h"
#include "ui/faces/FaceLabel.h"
#include "ui/views/InsetsLabel.h"

#include <QLabel>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace kerav {
namespace {

// The fixed time matters to the layout: with no previous time set on the cell the header is shown,
// and the content starts at 43 rather than 14. The default sender is not the current user, so the
// bubble stands on the left.
std::shared_ptr<ChatContentVo> message(qint64 type, const QString &content, const QString &sender = "peer")
{
    auto vo = std::make_shared<ChatContentVo>();
    vo->nContentType = type;
    vo->strContent = content;
    vo->strVestId = sender;
    vo->nChatType = 1;
    vo->strChatTime = QStringLiteral("2026-12-01 10:00:00");
    return vo;
}

class Host : public ChatContentCellHost
{
public:
    FaceToolBar *bar = nullptr;
    QList<std::shared_ptr<ChatContentVo>> played;
    FaceToolBar *chatFaceToolBar() override { return bar; }
    QStringList pictures;
    QList<std::shared_ptr<FileVo>> files;
    void openChatPicture(const QString &address) override { pictures << address; }
    void openChatFile(const std::shared_ptr<FileVo> &file) override { files << file; }
    QList<QPair<QString, QString>> documents;
    void openChatDocument(const QString &address, const QString &name) override
    {
        documents << qMakePair(address, name);
    }
    void tackleAudioAction(const std::shared_ptr<ChatContentVo> &m, ImageView *) override { played << m; }
    QList<QPixmap> senderAudioIcons() const override { return {}; }
    QList<QPixmap> receiverAudioIcons() const override { return {}; }
};

class ChatContentCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        auto me = std::make_shared<UserVo>();
        // This id decides the side of a bubble: messages sent by "me" are laid out from the right
        // edge, others from the left.
        me->strUserID = QStringLiteral("me");
        Common::setCurrentUserVo(me);
        cell.resize(320, 200);
        cell.topNavController = &host;
    }
    QRectF frame(QWidget *view) const { return Views::frame(view); }

    // Declared before the cell so that it is destroyed after it, as the cell holds a pointer to
    // it.
    Host host;
    ChatContentCell cell;
};

// The content starts at 14 without the time header and at 43 with it. A gap of 59 seconds hides
// the header and one of 60 shows it; a previous time five minutes later than the message hides it
// as well. When either time is empty or cannot be read, the header is shown.
TEST_F(ChatContentCellTest, TimeHeaderFollowsTheSixtySecondRule)
{
    const struct
    {
        const char *last;
        const char *now;
        double top;
    } cases[] = {
        {"2026-12-01 10:00:00", "2026-12-01 10:00:59", 14},
        {"2026-12-01 10:00:00", "2026-12-01 10:01:00", 43},
        {"2026-12-01 10:05:00", "2026-12-01 10:00:00", 14}, // an earlier time counts too
        {"", "2026-12-01 10:00:00", 43},
        {"yesterday", "2026-12-01 10:00:00", 43},
        {"2026-12-01 10:00:00", "10:00", 43},
    };
    for (const auto &c : cases) {
        auto vo = message(ChatContentTypeAudio, "3");
        vo->strChatTime = QString::fromLatin1(c.now);
        // The static calculation and the filled cell are held to the same value: row heights are
        // worked out without a cell and must fit the row drawn later.
        EXPECT_EQ(ChatContentCell::contentTop(*vo, QString::fromLatin1(c.last)), c.top) << c.last << c.now;
        cell.strLastChatTime = QString::fromLatin1(c.last);
        cell.initWithChatContent(vo);
        EXPECT_EQ(frame(cell.imgViewHead).y(), c.top);
        EXPECT_EQ(cell.lblDateTime->isVisibleTo(&cell), c.top == 43) << c.last << c.now;
    }
}

// The length in seconds is multiplied by 10 and capped at 600, so 90 seconds are as wide as 60.
// One second gives log10(10) - 1 = 0 and so the minimum of 66; six give about 134. Zero, negative
// or unreadable lengths have no usable logarithm and must fall back to 66 instead of an infinite
// or undefined width.
TEST_F(ChatContentCellTest, VoiceBubbleWidthGrowsWithTheLogOfTheLength)
{
    const double W = 320;
    const auto width = [W](double seconds) {
        return (W - 164) / 1.778 * (std::log10(std::min(10 * seconds, 600.0)) - 1) + 66;
    };
    const struct
    {
        const char *length;
        double expected;
    } cases[] = {
        {"1", 66}, {"6", width(6)}, {"60", width(60)}, {"90", width(60)},
        {"0", 66}, {"", 66},        {"x", 66},         {"-5", 66},
    };
    for (const auto &c : cases) {
        const double got = ChatContentCell::getAudioBKLength(QString::fromLatin1(c.length));
        EXPECT_TRUE(std::isfinite(got)) << c.length;
        EXPECT_NEAR(got, c.expected, 1e-9) << c.length;
    }
    // The divisor 1.778 is a rounded log10(60), so the longest bubble misses 222 by about 0.01;
    // hence the wider tolerance.
    EXPECT_NEAR(ChatContentCell::getAudioBKLength("60"), W - 98, 0.1);

    cell.initWithChatContent(message(ChatContentTypeAudio, "1", "me"));
    // An own bubble ends 61 points from the right edge: 320 - 61 - 66 puts its left side at 193,
    // and the duration label ends 2 points before that.
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(W - 61 - 66, 43, 66, 54));
    EXPECT_EQ(frame(cell.lblAudioDuration), QRectF(W - 61 - 66 - 2 - 40, 59, 40, 13))
        << "2 points off the bubble";
    EXPECT_EQ(cell.lblAudioDuration->text(), QStringLiteral("1''"));
    EXPECT_EQ(frame(cell.btnConCover), frame(cell.imgViewChatBK));
    cell.initWithChatContent(message(ChatContentTypeAudio, "0"));
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(58, 43, 66, 54));
}

// The heights are computed without a cell. Types the cell does not know, here 7 and -1, get the
// minimum of 71. The same voice clip takes 72 without the time header and 101 with it, the
// difference being the header's 29 points.
TEST_F(ChatContentCellTest, RowHeightsAndTheirMinimum)
{
    const QString last = QStringLiteral("2026-12-01 09:59:30"); // 30 s before: no header
    const struct
    {
        qint64 type;
        const char *content;
        double height;
    } cases[] = {
        {ChatContentTypeImage, "", 14 + 111 + 5},
        {ChatContentTypeAudio, "5", 72},
        {7, "whatever", 71},
        {-1, "", 71},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ChatContentCell::calculateCellHeight(*message(c.type, QString::fromLatin1(c.content)), last),
            c.height)
            << c.type;
    EXPECT_EQ(ChatContentCell::calculateCellHeight(*message(ChatContentTypeAudio, "5"), QString()), 101);

    // A one-line text is about the minimum; a one-line notice goes below it.
    const double oneLine = ChatContentCell::calculateCellHeight(*message(ChatContentTypeText, "a"), last);
    EXPECT_GE(oneLine, 71);
    EXPECT_LT(oneLine, 80);
    const double notice =
        ChatContentCell::calculateCellHeight(*message(ChatContentTypeNotice, "张三加入了群聊"), last);
    EXPECT_LT(notice, 71);
    // The sum, 41, is the fixed part of a notice row, so anything above it is the text's own line.
    EXPECT_GT(notice, 14 + 2 + 10 + 10 + 5);
    // A long text grows the row.
    const QString longText(400, u'字');
    EXPECT_GT(ChatContentCell::calculateCellHeight(*message(ChatContentTypeText, longText), last), 200);
}

TEST_F(ChatContentCellTest, BubblesFitTheirContent)
{
    const double W = 320;
    cell.initWithChatContent(message(ChatContentTypeText, "a", "me"));
    // A single letter would need less, but the bubble keeps its minimum width of 66; the empty
    // text below does the same.
    EXPECT_EQ(frame(cell.imgViewChatBK).width(), 66);
    EXPECT_EQ(frame(cell.imgViewChatBK).right(), W - 61);
    EXPECT_TRUE(cell.txtViewContent->isVisibleTo(&cell));
    EXPECT_FALSE(cell.imgViewChat->isVisibleTo(&cell));
    cell.initWithChatContent(message(ChatContentTypeText, "", "other"));
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(58, 43, 66, frame(cell.imgViewChatBK).height()));

    // A local picture wider than tall.
    const QString path = QDir(test::TestRootListener::currentRoot()).filePath("wide.png");
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(path));
    auto picture = message(ChatContentTypeImage, "", "me");
    // Source 1 makes the cell read strImgURL as a path on this device.
    picture->nImgSource = 1;
    picture->strImgURL = path;
    cell.initWithChatContent(picture);
    // Decoded off the main thread: the bubble takes its size once it is in.
    WAIT_FOR(frame(cell.imgViewChat).height() == 38);
    // The 200 by 100 picture is scaled to 76 by 38. On the own side the bubble starts at 144 and
    // the picture at 159, leaving 15 points on the left and 20 on the right; on the other side the
    // bubble starts at 58 and leaves 21 and 16, the wider margin again towards the sender's head.
    EXPECT_EQ(frame(cell.imgViewChat), QRectF(W - 85 - 76, 43 + 11, 76, 38));
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(W - 100 - 76, 43, 76 + 35, 38 + 30));
    picture->strVestId = QStringLiteral("other");
    // No wait is needed this time: the record already holds the decoded picture, so the fill can
    // lay it out at once.
    cell.initWithChatContent(picture);
    EXPECT_EQ(frame(cell.imgViewChat), QRectF(79, 54, 76, 38));
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(58, 43, 76 + 37, 38 + 30));
    EXPECT_EQ(cell.imgTransfer.size(), QSize(76, 38));

    auto file = message(ChatContentTypeFile, "");
    file->strFileName = QStringLiteral("report.pdf");
    cell.initWithChatContent(file);
    // A file bubble has a fixed size whatever the name, here 222 by 60.
    EXPECT_EQ(frame(cell.imgViewChatBK), QRectF(58, 43, W - 98, 60));
    EXPECT_EQ(ChatContentCell::calculateCellHeight(*file, QString()), 43 + 70);
    EXPECT_FALSE(cell.txtViewContent->isVisibleTo(&cell));

    cell.initWithChatContent(message(ChatContentTypeNotice, "张三加入了群聊"));
    EXPECT_TRUE(cell.lblChatNotification->isVisibleTo(&cell));
    EXPECT_FALSE(cell.imgViewHead->isVisibleTo(&cell));
    // An empty cover leaves a notice with nothing to press.
    EXPECT_EQ(frame(cell.btnConCover), QRectF());
    const QRectF notice = frame(cell.lblChatNotification);
    EXPECT_NEAR(notice.center().x(), W / 2, 0.5);
}

// A sender's name, an attachment's name and a notice from the server show
// as written.
TEST_F(ChatContentCellTest, OutsideTextShowsAsWritten)
{
    const QString name = test::hostileName();
    auto text = message(ChatContentTypeText, QStringLiteral("你好"), "other");
    // The text itself does not contain the name, so a label can show it only as the sender's name,
    // which chat type 2 brings up. The file and the notice carry it in the attachment's name and
    // in the content.
    text->nChatType = 2;
    text->strName = name;
    auto file = message(ChatContentTypeFile, QString(), "other");
    file->strName = name;
    file->strFileName = name + QStringLiteral(".pdf");
    auto notice = message(ChatContentTypeNotice, name + QStringLiteral("加入了群聊"));
    for (const auto &vo : {text, file, notice}) {
        cell.initWithChatContent(vo);
        // Without this check the next one would also pass when no label shows the name at all.
        ASSERT_TRUE(test::someLabelShows(&cell, name)) << vo->nContentType;
        ASSERT_EQ(test::labelsDrawingAsMarkup(&cell, name), QStringList()) << vo->nContentType;
        cell.grab();
    }
}

// The height the label's text takes, laid out as the label draws it: in its
// font, wrapped anywhere at its width.
double drawnHeight(const FaceLabel *label)
{
    QString text = label->text();
    // QTextLayout does not break lines at a newline character, only at a line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font(), const_cast<FaceLabel *>(label));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no useful height until its width is set, because the width decides how much
        // text it takes.
        line.setLineWidth(label->contentsRect().width());
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The bubble's label has room for all of its text: mixed Latin and Chinese
// widths are fractional, and a label a fraction too narrow wraps the last
// character onto a line it does not show.
TEST_F(ChatContentCellTest, TheBubbleShowsTheWholeText)
{
    QStringList texts{QStringLiteral("hi there 你好"), QStringLiteral("OK 好的"), QStringLiteral("ok好"),
                      QStringLiteral("Hello, 世界!"), QStringLiteral("1234 五六七八 abc")};
    // Adding one narrow letter at a time moves the text's width through many fractions of a point,
    // so a label whose width is rounded down would be caught at some of them.
    for (int n = 1; n <= 24; ++n)
        texts << QString(n, u'i') + QStringLiteral(" 你好") << QStringLiteral("你好 ") + QString(n, u'l');
    for (const char *sender : {"me", "other"}) {
        for (const QString &text : std::as_const(texts)) {
            cell.initWithChatContent(message(ChatContentTypeText, text, sender));
            const FaceLabel *label = cell.txtViewContent;
            ASSERT_EQ(label->text(), text);
            // Half a point allows for rounding; a wrapped extra line would exceed the label by far
            // more.
            EXPECT_LE(drawnHeight(label), label->height() + 0.5) << sender << " " << text.toStdString();
            EXPECT_TRUE(frame(cell.imgViewChatBK).contains(frame(cell.txtViewContent))) << text.toStdString();
        }
    }
}

// The long press of a finger on the bubble: the copy menu for texts and
// pictures only; the menu takes the press, so the bubble and its cover let
// go of it with nobody lifting the finger.
TEST_F(ChatContentCellTest, LongPressOffersCopyOnlyForTextAndPicturesAndLetsTheBubbleGo)
{
    const struct
    {
        qint64 type;
        bool menu;
    } cases[] = {
        {ChatContentTypeText, true},
        {ChatContentTypeImage, true},
        {ChatContentTypeFile, false},
        {ChatContentTypeAudio, false},
    };
    const QImage normal = SkinManage::imageNamed(QStringLiteral("chat_receive_text_bk")).toImage();
    const QImage pressed = SkinManage::imageNamed(QStringLiteral("chat_receive_text_press_bk")).toImage();
    // If the two pictures were equal, the comparisons below would prove nothing.
    ASSERT_NE(normal, pressed);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        cell.initWithChatContent(message(c.type, "3"));
        // A menu left from the round before would look like one offered now. The cell has to
        // notice the deletion, as copyMenu() must be null again for files and voice clips.
        delete cell.copyMenu();
        QTest::mousePress(cell.btnConCover, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(cell.imgViewChatBK->image().toImage(), pressed);
        cell.longPressChat();
        ASSERT_EQ(cell.copyMenu() != nullptr, c.menu);
        if (c.menu) {
            ASSERT_EQ(cell.copyMenu()->actions().size(), 1);
            EXPECT_EQ(cell.copyMenu()->actions().first()->text(), QStringLiteral("复制"));
            EXPECT_FALSE(cell.btnConCover->isDown());
            if (c.type == ChatContentTypeText)
                EXPECT_EQ(cell.imgViewChatBK->image().toImage(), normal);
            cell.copyMenu()->close();
        } else {
            // No menu took this press, so the finger has to be lifted here before the next round.
            QTest::mouseRelease(cell.btnConCover, Qt::LeftButton, {}, QPoint(10, 10));
        }
    }
}

// A bubble taller than 370 points points its menu 30 below where the finger
// pressed, not below the bubble's middle.
TEST_F(ChatContentCellTest, ATallBubblesMenuPointsBelowThePress)
{
    cell.resize(320, 1200);
    cell.initWithChatContent(message(ChatContentTypeText, QString(600, u'长')));
    const QRectF cover = frame(cell.btnConCover);
    ASSERT_GT(frame(cell.imgViewChatBK).height(), 370);
    // The two presses must give menus 50 and 330 points below the top of the cover; a menu tied to
    // the bubble's middle would come out at one height for both.
    for (const int y : {20, 300}) {
        SCOPED_TRACE(y);
        delete cell.copyMenu();
        QTest::mousePress(cell.btnConCover, Qt::LeftButton, {}, QPoint(10, y));
        cell.longPressChat();
        ASSERT_NE(cell.copyMenu(), nullptr);
        const QPoint expected =
            cell.contentView()->mapToGlobal(QPoint(int(cover.center().x()), int(cover.top()) + y + 30));
        EXPECT_EQ(cell.copyMenu()->pos().y(), expected.y());
        cell.copyMenu()->close();
    }
}

TEST_F(ChatContentCellTest, PressWhileTheBarIsUpOnlyClosesIt)
{
    QWidget holder;
    holder.resize(320, 568);
    // Made after its parent and so destroyed before it, which keeps the parent from deleting an
    // object on the stack.
    FaceToolBar bar(QRectF(0, 0, 320, 568), &holder);
    host.bar = &bar;
    bar.clickMoreButton(bar.btnFacial);
    ASSERT_TRUE(bar.bBottomShow);

    auto clip = message(ChatContentTypeAudio, "4");
    cell.initWithChatContent(clip);
    cell.btnConCover->touchDown();
    EXPECT_FALSE(bar.bBottomShow);
    // The press that closed the bar is used up: no long press is armed, a direct call to
    // longPressChat() offers no menu, and lifting the finger does not play the clip.
    EXPECT_FALSE(cell.longPressAttached());
    cell.longPressChat();
    EXPECT_EQ(cell.copyMenu(), nullptr);
    cell.btnConCover->touchUpInside();
    EXPECT_TRUE(host.played.isEmpty());
    // With the bar down, a tap plays the clip.
    cell.btnConCover->touchDown();
    EXPECT_TRUE(cell.longPressAttached());
    cell.btnConCover->touchUpInside();
    ASSERT_EQ(host.played.size(), 1);
    EXPECT_EQ(host.played.last(), clip);
    // The keyboard service is shared by the whole process, so its state would carry over into
    // later tests.
    KeyboardService::shared().reset();
}

TEST_F(ChatContentCellTest, PicturesAreKeptAtTheBubblesSizeAndCopiedWhole)
{
    // The sizes below are in pixels and equal points only at a ratio of 1.
    ASSERT_EQ(cell.devicePixelRatioF(), 1.0);
    QImage big(3000, 1000, QImage::Format_RGB32);
    big.fill(Qt::blue);

    // On the device: read small, kept small, copied whole.
    const QString path = QDir(test::TestRootListener::currentRoot()).filePath("big.png");
    ASSERT_TRUE(big.save(path));
    auto local = message(ChatContentTypeImage, "");
    local->nImgSource = 1;
    local->strImgURL = path;
    cell.initWithChatContent(local);
    EXPECT_TRUE(local->imgChatTemp.isNull()) << "decoded off the main thread";
    WAIT_FOR(!local->imgChatTemp.isNull());
    // The longer side is brought down to 76: 3000 by 1000 gives 76 by 25, the third of 76 being
    // cut to whole pixels.
    EXPECT_EQ(local->imgChatTemp.size(), QSize(76, 25));
    EXPECT_EQ(cell.imgTransfer.size(), QSize(76, 25));
    EXPECT_EQ(frame(cell.imgViewChat), QRectF(79, 54, 76, 25));
    // The copy arrives later, so the clipboard is emptied first; otherwise the wait could end on
    // an older picture. The full size shows that the file was read again, not the small copy.
    QApplication::clipboard()->clear();
    cell.copyAction();
    WAIT_FOR(!QApplication::clipboard()->image().isNull());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(3000, 1000));

    // From the server: the record keeps the small copy once it arrives.
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // QImage::copy() may reach past the source: the picture is only 1000 high, and the rest is
    // filled in, which gives a tall 1000 by 2000 one.
    ASSERT_TRUE(big.copy(0, 0, 1000, 2000).save(&buffer, "PNG"));
    test::FakeServer server;
    server.on("GET", "/img/tall.png", test::FakeServer::Reply::text(png, 200, "image/png"));
    auto remote = message(ChatContentTypeImage, "");
    remote->strSmallImgURL = server.baseUrl("img/tall.png");
    cell.initWithChatContent(remote);
    WAIT_FOR(!remote->imgChatTemp.isNull());
    // Here the height is the longer side, so 2000 becomes 76 and 1000 becomes 38.
    EXPECT_EQ(remote->imgChatTemp.size(), QSize(38, 76));
    EXPECT_EQ(cell.imgTransfer.size(), QSize(38, 76));
    QApplication::clipboard()->clear();
    cell.copyAction();
    WAIT_FOR(!QApplication::clipboard()->image().isNull());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1000, 2000));
}

TEST_F(ChatContentCellTest, ATapOnAPictureOrAFileAsksTheConversationToOpenIt)
{
    // A picture opens by its address, and a path on this device is turned into a file URL first. A
    // file with both an id and an address is handed over as a file, one with an address alone as a
    // document, and without an address nothing is opened. Pictures carry an id as well, to show
    // that it does not turn them into files.
    const struct
    {
        const char *name;
        qint64 type;
        QString imageURL;
        qint64 imageSource;
        QString fileURL;
        QString fileID;
        QStringList pictures;
        bool file;
        bool document;
    } cases[] = {
        {"a picture", ChatContentTypeImage, "http://h/a.png", 0, "", "f1", {"http://h/a.png"}, false, false},
        {"a picture sent from here",
         ChatContentTypeImage,
         "/tmp/b.png",
         1,
         "",
         "f1",
         {"file:///tmp/b.png"},
         false,
         false},
        {"a picture without an address", ChatContentTypeImage, "", 0, "", "f1", {}, false, false},
        {"a file", ChatContentTypeFile, "", 0, "http://h/c.pdf", "f1", {}, true, false},
        // No id to download it by: it shows from its address.
        {"a file with an address alone", ChatContentTypeFile, "", 0, "http://h/c.pdf", "", {}, false, true},
        {"a file without an address", ChatContentTypeFile, "", 0, "", "f1", {}, false, false},
        {"a file with neither", ChatContentTypeFile, "", 0, "", "", {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by the rows, so requests from the previous one would be counted
        // again.
        host.pictures.clear();
        host.files.clear();
        host.documents.clear();
        auto vo = message(c.type, "");
        vo->strImgURL = c.imageURL;
        vo->nImgSource = c.imageSource;
        vo->strFileURL = c.fileURL;
        vo->strFileID = c.fileID;
        vo->strFileName = "c.pdf";
        vo->lFileSize = 2048;
        cell.initWithChatContent(vo);
        cell.touchButtonUpInside();
        EXPECT_EQ(host.pictures, c.pictures);
        // The size is asserted before the first element is read, as a missing file would otherwise
        // be read out of range.
        ASSERT_EQ(host.files.size(), c.file ? 1 : 0);
        if (c.file) {
            EXPECT_EQ(host.files[0]->strID, "f1");
            EXPECT_EQ(host.files[0]->strName, "c.pdf");
            EXPECT_EQ(host.files[0]->strFileURL, "http://h/c.pdf");
            EXPECT_EQ(host.files[0]->lFileSize, 2048u);
        }
        ASSERT_EQ(host.documents.size(), c.document ? 1 : 0);
        if (c.document)
            EXPECT_EQ(host.documents[0],
                      qMakePair(QStringLiteral("http://h/c.pdf"), QStringLiteral("c.pdf")));
    }
}

} // namespace
} // namespace kerav
