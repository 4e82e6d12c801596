// The conversation screen against the fake chat server.
#include "ChatScreenTest.h"

#include "chat/ChatCountDao.h"
#include "chat/conversation/ChatContentCell.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/ChatDrafts.h"
#include "chat/conversation/ChatPostImageView.h"
#include "chat/conversation/FaceToolBar.h"
#include "core/CommonSession.h"
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoLibrary.h"
#include "platform/ResetRegistry.h"
#include "platform/camera/CameraPreview.h"
#include "platform/camera/FileStillCamera.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "support/FakeServer.h"
#include "support/ManualTimer.h"
#include "support/Pictures.h"
#include "support/RunningAnimation.h"
#include "support/TestRoot.h"
#include "support/Wait.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/GrowingTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace kerav {
namespace {

using test::FakeServer;
using test::pngOf;

// Runs the real screen against the fake server. The user is 1234 and the peer 77, the two senders
// that the history rows below use, and the helpers read what the user would see or what reached
// the server.
class ChatContentScreenTest : public test::ChatScreenTest
{
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        signIn(QStringLiteral("1234"));
    }
    // Fills in the ids of both kinds of chat, so nType alone decides which are used: the unread
    // key is "vest_77" for a one-to-one chat and "group_g31" for a group. The screen is not shown
    // yet; the caller shows or pushes it, which hands it to the navigation.
    static ChatContentViewController *conversation(bool single = true)
    {
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = single ? ChatSessionTypeSingle : ChatSessionTypeGroup;
        chat->strVestID = QStringLiteral("77");
        chat->strGroupID = QStringLiteral("31");
        chat->strGroupNodeID = QStringLiteral("g31");
        chat->strNAME = QStringLiteral("李四");
        auto *screen = new ChatContentViewController;
        screen->setM_chatObjectVo(chat);
        return screen;
    }
    ChatContentViewController *open(bool single = true)
    {
        ChatContentViewController *screen = conversation(single);
        show(screen);
        return screen;
    }
    // The texts that reached the server, in order.
    QStringList textsSent() const
    {
        QStringList out;
        for (const auto &request : server.requestsTo("/api/smessage"))
            out << request.json["content"].toString();
        return out;
    }
    // Faces come out as their codes, the same form in which a text goes to the server, so the box
    // can be compared with textsSent().
    static QString boxText(ChatContentViewController *screen)
    {
        return ChatContentModel::plainTextWithFaceCodes(screen->chatFaceToolBar()->textView->document());
    }
    // Finds a button of the bar's extra panel by its tag. It returns null if there is none, so the
    // caller has to check before clicking.
    static Button *moreButton(FaceToolBar *bar, int tag)
    {
        for (Button *b : bar->scrollViewMore->findChildren<Button *>())
            if (Views::tag(b) == tag)
                return b;
        return nullptr;
    }
};

// Varied rows, so that senders and row heights differ. Every third row is the user's own, the rest
// are the peer's; where i % 7 is 3 the row has type 3 and a number as its content. Row 3 is the
// user's own with the content "4" (1 + 3 % 50), and row 4 is the peer's, with "消息 4 " five times,
// since arg() fills each repeated %1.
QJsonArray history(int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        QJsonObject r{{"id", QString::number(i)},
                      {"fromUserId", i % 3 ? 77 : 1234},
                      {"createDate", 1456794000000LL + i * 45000LL},
                      {"createDateFmt", QString("2016-03-01 %1:%2:00")
                                            .arg(9 + i / 80, 2, 10, QChar('0'))
                                            .arg(i % 60, 2, 10, QChar('0'))},
                      {"type", i % 7 == 3 ? 3 : 0},
                      {"contentText", i % 7 == 3 ? QString::number(1 + i % 50)
                                                 : QString("消息 %1 ").repeated(1 + i % 9).arg(i)}};
        out.append(r);
    }
    return out;
}

TEST_F(ChatContentScreenTest, OpeningDropsTheUnreadCountAndLoadsTheFirstPage)
{
    struct Case
    {
        const char *name;
        bool single;
        QString key;
        QString history;
    };
    const Case cases[] = {
        {"single", true, QStringLiteral("vest_77"), QStringLiteral("/api/findSMessage")},
        {"group", false, QStringLiteral("group_g31"), QStringLiteral("/api/findGMessage")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Added twice, so that opening has to drop the whole count and not just take one off.
        ChatCountDao::addOneUnseenChatNumByKey(c.key);
        ChatCountDao::addOneUnseenChatNumByKey(c.key);
        ASSERT_EQ(ChatCountDao::getUnseenChatNumByKey(c.key), 2);
        server.on("POST", c.history, FakeServer::Reply::json(history(5)));
        // The hand-driven timer stands in for the screen's own, so the 0.3 s pass when the test
        // says so. The pointer becomes null if the screen deletes the timer.
        QPointer<test::ManualTimer> firstLoad;
        test::ManualTimer::installFor<ChatContentViewController>(&firstLoad);
        ChatContentViewController *screen = open(c.single);
        // Set back as soon as the screen has made its timer, so that timers made later are
        // ordinary ones.
        RepeatingTimer::setFactory({});
        EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(c.key), 0);
        // The first page is asked for 0.3 s after the screen opens.
        ASSERT_FALSE(firstLoad.isNull());
        EXPECT_TRUE(firstLoad->isActive());
        EXPECT_EQ(firstLoad->interval(), 300);
        // Pending events run before the count is checked: a request made by opening the screen
        // itself would have arrived by now.
        test::drainEvents();
        EXPECT_EQ(server.countOf(c.history), 0);
        firstLoad->tick();
        WAIT_FOR(screen->model()->messages().size() == 5);
        EXPECT_EQ(screen->messageTable()->numberOfRows(0), 5);
        if (c.single)
            EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("李四"));
    }
}

TEST_F(ChatContentScreenTest, PageCodeIsTheConversationOnlyWhileItShows)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(history(1)));
    // Set to something else first, so that a value left from an earlier test cannot pass for the
    // one the screen sets.
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    open();
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_CHAT_CONTENT);
    // The conversation stays alive under the new screen, so the code has to follow what is showing
    // and not merely what exists. It is taken back when the screen above is popped.
    push(new ViewController);
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_OTHER);
    navigation()->popViewController(false);
    test::drainEvents();
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_CHAT_CONTENT);
}

TEST_F(ChatContentScreenTest, TheListFollowsTheBarAndATapOnItClosesTheKeyboard)
{
    // Forty rows are more than the list can show at once, so it has an end that must stay in view
    // when the keyboard makes it shorter.
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(history(40)));
    ChatContentViewController *screen = open();
    WAIT_FOR(screen->model()->messages().size() == 40);
    TableView *table = screen->messageTable();
    const QRect resting = table->geometry();
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the 1 added to get the
    // edge. The bar's frame is in fractions of a pixel and is rounded to compare with it.
    const auto reachesBar = [&] {
        return table->geometry().bottom() + 1 == qRound(screen->chatFaceToolBar()->toolBarFrame().top());
    };

    // The list does not jump: it starts where it was and moves over 0.3 s.
    KeyboardService::shared().show();
    EXPECT_EQ(table->geometry(), resting);
    // The animation is moved by hand instead of waiting: at 150 of its 300 ms the list must have
    // left its place without having reached the bar, and at 300 it must touch it.
    QVariantAnimation *move = test::runningAnimation(screen);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->duration(), 300);
    move->setCurrentTime(150);
    EXPECT_LT(table->geometry().bottom(), resting.bottom());
    EXPECT_FALSE(reachesBar());
    move->setCurrentTime(300);
    EXPECT_TRUE(reachesBar());
    EXPECT_NEAR(table->contentOffset(), table->maximumOffset(), 1) << "its end stays in view";

    // A tap on the list (a message or the space between) closes the keyboard.
    const QPoint point(160, 40);
    // QTest sends the click straight to the widget it is given and does not look for the one under
    // the point. The child there is looked up first, and the point is converted to its
    // coordinates; with no child, the table itself gets the click.
    QWidget *under = table->childAt(point) ? table->childAt(point) : table;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(table, point));
    EXPECT_FALSE(KeyboardService::shared().isVisible());
    EXPECT_FALSE(screen->chatFaceToolBar()->bBottomShow);
    // The list goes back over time as well, so its old place is waited for and not checked at
    // once.
    WAIT_FOR(table->geometry() == resting);
    // The keyboard service is shared by the whole process, so its state would otherwise carry over
    // into the next test.
    KeyboardService::shared().reset();
}

TEST_F(ChatContentScreenTest, BackTitleShowsTheUnreadTotal)
{
    // The edges of the title: no brackets at 0, the exact number up to 99, and "99+" from 100 on.
    const struct
    {
        qint64 unread;
        const char *title;
    } cases[] = {
        {0, "\u3000 消息"}, {1, "\u3000 消息(1)"}, {99, "\u3000 消息(99)"}, {100, "\u3000 消息(99+)"}};
    for (const auto &c : cases)
        EXPECT_EQ(ChatContentViewController::backTitle(c.unread), QString::fromUtf8(c.title)) << c.unread;
}

TEST_F(ChatContentScreenTest, ThousandsOfMessagesReuseTheirCells)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(history(2000)));
    ChatContentViewController *screen = open();
    WAIT_FOR(screen->model()->messages().size() == 2000);
    QElapsedTimer clock;
    clock.start();
    // Timed alone, without the loading before it. The time is printed and not checked, because it
    // depends on the machine.
    screen->messageTable()->reloadData();
    const qint64 layoutMs = clock.elapsed();
    TableView *table = screen->messageTable();
    // Goes from the end to the top in steps of 400, so rows keep leaving and entering the view.
    // Cells that were not reused would soon pass the limit of 30 checked below.
    for (double y = table->maximumOffset(); y > 0; y -= 400)
        table->setContentOffset(y);
    // The loop ends once y is no longer above 0, and may do so without having set the offset to 0
    // itself, so the top is visited here.
    table->setContentOffset(0);
    // Only about a screenful of cells is ever made.
    EXPECT_LT(screen->cellsMade(), 30);
    std::printf("[ measure  ] 2000 messages: %d cells created, all heights laid out in %lld ms\n",
                screen->cellsMade(), layoutMs);
}

// The colour the row's avatar shows now.
QColor avatarOf(TableView *table, int row)
{
    // A row without a cell, or one whose picture has not come, gives an invalid colour. That
    // equals none of the expected ones, so the caller can keep polling until the picture is there.
    auto *cell = qobject_cast<ChatContentCell *>(table->cellForRow(IndexPath{0, row}));
    if (!cell || cell->imgViewHead->image().isNull())
        return QColor();
    // The middle pixel is read, as the edges of an avatar may be cut or blended. The pictures are
    // PNGs of one colour, so the match can be exact.
    const QImage shown = cell->imgViewHead->image().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

TEST_F(ChatContentScreenTest, EveryRowShowsItsSendersPicture)
{
    server.on("GET", "/img/me.png", FakeServer::Reply::text(pngOf(Qt::red), 200, "image/png"));
    // The peer's picture comes after the history's rows are drawn.
    server.on("GET", "/img/peer.png",
              FakeServer::Reply::text(pngOf(Qt::blue), 200, "image/png").untilReleased());
    server.on("GET", "/img/member.png", FakeServer::Reply::text(pngOf(Qt::green), 200, "image/png"));
    // Signed in again to get hold of the user and give it a picture before any screen is made.
    signIn(QStringLiteral("1234"))->strHeadImageURL = server.baseUrl(QStringLiteral("img/me.png"));
    // The photo field is left out when there is none, as in the user's own rows, so their picture
    // has to come from the signed-in user. The id also serves as the second in the date, which
    // allows a single digit.
    const auto row = [](int id, qint64 from, const QString &photo) {
        QJsonObject r{{"id", QString::number(id)},
                      {"fromUserId", from},
                      {"createDate", 1456794000000LL + id * 1000LL},
                      {"createDateFmt", QStringLiteral("2016-03-01 09:00:0%1").arg(id)},
                      {"type", 0},
                      {"contentText", QStringLiteral("消息")}};
        if (!photo.isEmpty())
            r.insert("fromUserPhoto", photo);
        return r;
    };
    struct Case
    {
        const char *name;
        bool single;
        QString history;
        QJsonArray rows;
        QList<QColor> avatars;
    };
    const QString member = server.baseUrl(QStringLiteral("img/member.png"));
    const Case cases[] = {
        // A one-to-one chat: the chat's two pictures, the peer's once it comes.
        {"single",
         true,
         QStringLiteral("/api/findSMessage"),
         QJsonArray{row(1, 77, QString()), row(2, 1234, {})},
         {Qt::blue, Qt::red}},
        // A group: each sender's own picture, the user's own as the chat's.
        {"group",
         false,
         QStringLiteral("/api/findGMessage"),
         QJsonArray{row(1, 88, member), row(2, 1234, {})},
         {Qt::green, Qt::red}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", c.history, FakeServer::Reply::json(c.rows));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = c.single ? ChatSessionTypeSingle : ChatSessionTypeGroup;
        chat->strVestID = QStringLiteral("77");
        chat->strGroupNodeID = QStringLiteral("g31");
        // A group gets no picture of its own here, so the red and green ones can come only from
        // the user and from the row.
        chat->strIMGURL = c.single ? server.baseUrl(QStringLiteral("img/peer.png")) : QString();
        auto *screen = new ChatContentViewController;
        screen->setM_chatObjectVo(chat);
        show(screen);
        WAIT_FOR(screen->messageTable()->numberOfRows(0) == 2);
        // The peer's picture is let go once both rows stand in the table, so the row already drawn
        // has to take it when it comes. Nothing asks for it in the group case, and waiting for it
        // there would fail.
        if (c.single)
            ASSERT_TRUE(server.releaseWhenWaiting());
        for (int i = 0; i < 2; ++i)
            WAIT_FOR(avatarOf(screen->messageTable(), i) == c.avatars.at(i));
    }
}

// A file with an id opens in the viewer that downloads it; one with an
// address alone shows in the document viewer, titled by its name.
TEST_F(ChatContentScreenTest, AFileWithoutAnIdOpensInTheDocumentViewer)
{
    // The document viewer stands in, named by what it shows.
    ScreenRegistry::add("MessageModule", "DocViewController", [](const QVariantMap &p) {
        auto *viewer = new ViewController;
        viewer->setObjectName(
            QStringLiteral("document %1 %2")
                .arg(p.value(RouteKey::urlFile).toString(), p.value(RouteKey::strDocName).toString()));
        return viewer;
    });
    // The two rows differ in the fileId: the field is missing altogether when the id is empty, and
    // that is what sends the second row to the document viewer.
    const auto file = [](int id, const QString &fileId) {
        QJsonObject r{{"id", QString::number(id)},
                      {"fromUserId", 77},
                      {"createDate", 1456794000000LL + id * 1000LL},
                      {"createDateFmt", QStringLiteral("2016-03-01 09:00:0%1").arg(id)},
                      {"type", 2},
                      {"fileName", QStringLiteral("纪要%1.pdf").arg(id)},
                      {"filePathUri", QStringLiteral("http://127.0.0.1:1/f%1.pdf").arg(id)},
                      {"fileLength", 2048}};
        if (!fileId.isEmpty())
            r.insert("fileId", fileId);
        return r;
    };
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{file(1, "31"), file(2, {})}));
    ChatContentViewController *screen = open();
    WAIT_FOR(screen->messageTable()->numberOfRows(0) == 2);
    const struct
    {
        int row;
        bool downloads;
        const char *document;
    } cases[] = {
        {0, true, ""},
        {1, false, "document http://127.0.0.1:1/f2.pdf 纪要2.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        auto *cell = qobject_cast<ChatContentCell *>(screen->messageTable()->cellForRow(IndexPath{0, c.row}));
        ASSERT_NE(cell, nullptr);
        // Called directly, in place of a tap on the message. The screen opened by it is looked up
        // once the pending events have run.
        cell->touchButtonUpInside();
        test::drainEvents();
        // If nothing had opened, the top screen would still be the conversation, and the check
        // below says so plainly before the kind of viewer is looked at.
        ViewController *shown = ViewController::topScreen(navigation());
        ASSERT_NE(shown, screen) << "nothing opened";
        EXPECT_EQ(qobject_cast<FileBrowserViewController *>(shown) != nullptr, c.downloads);
        if (!c.downloads)
            EXPECT_EQ(shown->objectName(), QString::fromUtf8(c.document));
        // Back to the conversation, so that the next row is tapped from the same state; the check
        // after it stops the test if the viewer is still on top.
        navigation()->popViewController(false);
        test::drainEvents();
        ASSERT_EQ(ViewController::topScreen(navigation()), screen);
    }
}

TEST_F(ChatContentScreenTest, PastePreviewBelongsToTheBarThatGotThePaste)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/kvr/upload",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"id", 9}, {"img", "p.jpg"}}}));
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{}));
    ChatContentViewController *screen = open();
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto *data = new QMimeData;
    data->setImageData(picture);
    QApplication::clipboard()->setMimeData(data);

    // A paste into some other box is not this conversation's.
    GrowingTextView other;
    // The notification names the box that got the paste. The cast makes the variant hold a plain
    // QObject pointer, the type under which it is posted for both boxes; without it the variant
    // would hold a GrowingTextView pointer.
    NotificationCenter::defaultCenter().postNotification(UiNotices::kPaste,
                                                         QVariant::fromValue(static_cast<QObject *>(&other)));
    EXPECT_EQ(screen->pastePreview(), nullptr);

    NotificationCenter::defaultCenter().postNotification(
        UiNotices::kPaste, QVariant::fromValue(static_cast<QObject *>(screen->chatFaceToolBar()->textView)));
    // Checked right after posting, without a wait: the preview is made while the notification is
    // being delivered.
    ASSERT_NE(screen->pastePreview(), nullptr);
    EXPECT_EQ(screen->pastePreview()->image().size(), QSize(300, 200));
    // The clipboard changes before Send: the previewed picture goes.
    QImage later(10, 10, QImage::Format_RGB32);
    QApplication::clipboard()->setImage(later);
    screen->pastePreview()->doPost();
    WAIT_FOR(screen->model()->messages().size() == 1);
    // The message's address is a local file, so the picture can be read back. 300 x 200 is the
    // picture from the preview; one read from the clipboard at Send would be 10 x 10.
    EXPECT_EQ(QImage(screen->model()->messages().first()->strImgURL).size(), QSize(300, 200));
}

// A picked picture is decoded off the main thread and bounded: a photo past
// Qt's allocation limit at full size (137 MiB of grey) still goes, as the
// upright JPEG of at most 1024 pixels a side it always was; a file that is
// no picture is told, and nothing goes.
TEST_F(ChatContentScreenTest, APickedPictureIsDecodedOffTheMainThreadAndBounded)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/kvr/upload",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"id", 9}, {"img", "p.jpg"}}}));
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{}));
    const QDir root(test::TestRootListener::currentRoot());
    const QString huge = root.filePath("huge.jpg");
    {
        // One byte a pixel makes 144,000,000 bytes, past the 128 MiB (134,217,728) that Qt's image
        // reader allows by default. The block frees the picture before the test goes on, and the
        // flat grey is easy to recognise after scaling.
        QImage image(12000, 12000, QImage::Format_Grayscale8);
        image.fill(QColor(128, 128, 128));
        ASSERT_TRUE(image.save(huge, "JPEG", 30));
    }
    const QString notes = root.filePath("notes.jpg");
    {
        // The name says JPEG and the content does not, so the failure shows up in decoding and not
        // when the file is chosen. Leaving the block closes the file, which writes it out before
        // it is picked.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    struct Case
    {
        const char *name;
        QString file;
        QSize sent; // empty: nothing sent
        QString alert;
    };
    const Case cases[] = {
        {"a huge picture", huge, QSize(1024, 1024), {}},
        {"a file that is no picture", notes, {}, QStringLiteral("无法读取图片“notes.jpg”")},
    };
    ChatContentViewController *screen = open();
    Button *photo = nullptr;
    for (Button *b : screen->chatFaceToolBar()->scrollViewMore->findChildren<Button *>()) {
        if (Views::tag(b) == FaceToolBar::kPhotoTag)
            photo = b;
    }
    ASSERT_NE(photo, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Answers at once with the file and opens no dialog. The path is captured by value because
        // the chooser stays set after this pass of the loop.
        ImagePicker::setFileChooser([file = c.file](const QString &, bool, QWidget *,
                                                    ImagePicker::FilesChosen done) { done({file}); });
        const qsizetype before = screen->model()->messages().size();
        photo->click();
        // The tap has returned with the decode still out: the screen goes on.
        ASSERT_GT(ImageDecode::running(), 0) << "decoded on the main thread";
        EXPECT_EQ(screen->model()->messages().size(), before);
        if (c.sent.isEmpty()) {
            WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
            EXPECT_EQ(AlertView::visibleAlerts().last()->message(), c.alert);
            // The decode and any request have to be over before the counts are checked, or zero
            // uploads could simply mean that none had started yet.
            WAIT_FOR(ImageDecode::running() == 0 && test::nothingInFlight());
            EXPECT_EQ(server.countOf("/kvr/upload"), 0);
            EXPECT_EQ(screen->model()->messages().size(), before);
            // Alerts stay in the visible list until they are dismissed, and other checks expect
            // that list to be empty.
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
            continue;
        }
        WAIT_FOR(screen->model()->messages().size() == before + 1);
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(server.countOf("/kvr/upload"), 1);
        const QImage sent(screen->model()->messages().last()->strImgURL);
        EXPECT_EQ(sent.size(), c.sent);
        // The middle of the sent picture is compared with the grey 128 it was made from, with a
        // margin of 4, because JPEG does not keep values exactly.
        EXPECT_NEAR(qGray(sent.pixel(sent.width() / 2, sent.height() / 2)), 128, 4);
    }
}

// On a slow server the picture panel goes as the picked picture is sent:
// the messages show it on its way, with nothing over them.
TEST_F(ChatContentScreenTest, ThePicturePanelClosesAsAPictureIsSent)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/kvr/upload",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"id", 9}, {"img", "p.jpg"}}}));
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{}));
    // Small enough to need no scaling, as the test is about when the panel closes and not about
    // the picture.
    const QString file = QDir(test::TestRootListener::currentRoot()).filePath("small.png");
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(file));
    }
    ChatContentViewController *screen = open();
    FaceToolBar *bar = screen->chatFaceToolBar();
    // The panel has to be open first, or finding it closed later would prove nothing.
    bar->clickMoreButton(bar->btnMore);
    ASSERT_TRUE(bar->bBottomShow);
    Button *photo = nullptr;
    for (Button *b : bar->scrollViewMore->findChildren<Button *>())
        if (Views::tag(b) == FaceToolBar::kPhotoTag)
            photo = b;
    ASSERT_NE(photo, nullptr);
    // With the upload's answer held, the panel can close only because the send started, not
    // because it ended.
    server.holdNext("POST", "/kvr/upload");
    ImagePicker::setFileChooser(
        [file](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { done({file}); });
    const qsizetype before = screen->model()->messages().size();
    photo->click();
    // The request has reached the server and its answer is still held, so the next check falls in
    // the middle of the send.
    WAIT_FOR(server.countOf("/kvr/upload") == 1);
    EXPECT_FALSE(bar->bBottomShow) << "the panel went as the picture was sent";
    EXPECT_TRUE(server.releaseWhenWaiting());
    WAIT_FOR(screen->model()->messages().size() == before + 1);
    WAIT_FOR(test::nothingInFlight());
}

// A text typed while the one before it is out stays when that one is
// answered; Return pressed again meanwhile sends nothing twice, and once
// the first is answered it sends what was typed after it alone.
TEST_F(ChatContentScreenTest, TextTypedWhileASendIsOutStaysAndNothingGoesTwice)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{}));
    ChatContentViewController *screen = open();
    GrowingTextView *box = screen->chatFaceToolBar()->textView;
    // The first page must be in before typing starts, so that the message counts and the wait for
    // quiet further down are about the sends alone.
    WAIT_FOR(server.countOf("/api/findSMessage") == 1 && !screen->model()->isLoadingHistory());
    QTest::keyClicks(box, QStringLiteral("first"));
    // Holds the answer to "first", which keeps that text in the box while the rest of the typing
    // goes on.
    server.holdNext("POST", "/api/smessage");
    QTest::keyClick(box, Qt::Key_Return);
    WAIT_FOR(server.countOf("/api/smessage") == 1);
    // The box still shows "first", but that text is already out and nothing follows it, so this
    // Return has nothing to send.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral(" second"));
    // A text stays in the box until it is answered, with the new typing behind it.
    EXPECT_EQ(boxText(screen), QStringLiteral("first second"));

    EXPECT_TRUE(server.releaseWhenWaiting());
    WAIT_FOR(screen->model()->messages().size() == 1);
    ASSERT_EQ(boxText(screen), QStringLiteral(" second")) << "what was typed meanwhile was wiped";

    // What is left in the box now starts at " second", leading space included, and goes exactly
    // like that.
    QTest::keyClick(box, Qt::Key_Return);
    WAIT_FOR(screen->model()->messages().size() >= 2 && test::nothingInFlight());
    EXPECT_EQ(textsSent(), (QStringList{QStringLiteral("first"), QStringLiteral(" second")}));
    EXPECT_EQ(boxText(screen), QString());
}

// A conversation left while its text is out keeps as its draft only what
// was typed after that text: opened again once it is answered, its box
// holds that alone, and one tap sends nothing a second time. A text whose
// send fails once its screen has gone is back before the draft.
TEST_F(ChatContentScreenTest, ATextOutIsNoDraft)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    struct Case
    {
        const char *name;
        QString typedAfter;
        bool fails;
        QString reopened;
    };
    const Case cases[] = {
        {"nothing typed after it", QString(), false, QString()},
        {"a text typed after it", QStringLiteral(" later"), false, QStringLiteral(" later")},
        {"its send failing", QStringLiteral(" later"), true, QStringLiteral("out later")},
    };
    // A plain screen at the bottom of the stack, so that the conversations pushed on it can be
    // popped.
    show(new ViewController);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // The first reply is for "out" and the second for what the reopened box sends. In the
        // failing case the first is a 500.
        server.on("POST", "/api/smessage",
                  QList<FakeServer::Reply>{c.fails ? FakeServer::Reply::text("down", 500)
                                                   : FakeServer::Reply::json(QJsonObject{}),
                                           FakeServer::Reply::json(QJsonObject{})});
        ChatContentViewController *screen = push(conversation());
        GrowingTextView *box = screen->chatFaceToolBar()->textView;
        QTest::keyClicks(box, QStringLiteral("out"));
        // The answer is held until the conversation has been left, so the draft is written while
        // the text's fate is still open.
        server.holdNext("POST", "/api/smessage");
        screen->chatFaceToolBar()->btnSenderFacial->click();
        WAIT_FOR(server.countOf("/api/smessage") == 1);
        QTest::keyClicks(box, c.typedAfter);
        navigation()->popViewController(false);
        // Lets the popped screen go before the answer is released; the answer then arrives with no
        // box left to change.
        test::drainEvents();
        EXPECT_TRUE(server.releaseWhenWaiting());
        WAIT_FOR(test::nothingInFlight());

        // The failed send may tell the user so. That alert is dismissed before the conversation
        // opens again, so it does not stand over it.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);

        screen = push(conversation());
        // When the send failed, "out" is put back in front of " later", giving "out later". When
        // it succeeded, " later" stands alone, or nothing if no more was typed.
        EXPECT_EQ(boxText(screen), c.reopened);
        // With an empty box this sends nothing. Otherwise it sends the draft and empties the box,
        // so the next case, which uses the same chat, starts without a draft.
        screen->chatFaceToolBar()->sendAction();
        WAIT_FOR(test::nothingInFlight());
        // Requests are counted whether they succeeded or not: the failed "out" is in the list,
        // followed by "out later" as a single text.
        EXPECT_EQ(textsSent(), c.reopened.isEmpty() ? QStringList{QStringLiteral("out")}
                                                    : QStringList({QStringLiteral("out"), c.reopened}));
        navigation()->popViewController(false);
        test::drainEvents();
    }
}

// What is typed is kept once typing rests: a run that ends with the
// conversation open (nothing left it) finds the text in its box in the
// next run, for the same account only.
TEST_F(ChatContentScreenTest, ADraftOutlivesTheRunItWasTypedIn)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    ChatContentViewController *screen = open();
    QTest::keyClicks(screen->chatFaceToolBar()->textView, QStringLiteral("see you"));
    // Asks the draft store directly, under the key of this chat, with the conversation still open.
    // An absent draft and one with another text both count as not kept yet.
    const auto kept = [] {
        QTextDocument draft;
        return ChatDrafts::restore(QStringLiteral("vest_77"), &draft) &&
               draft.toPlainText() == QStringLiteral("see you");
    };
    // The draft is written some time after the last key, so the state in memory must not be
    // dropped before this holds; nothing would be left to find.
    WAIT_FOR(kept());

    // The next run: nothing of this one is in memory.
    ResetRegistry::resetAll();
    // Sets the fixture up a second time, as at a start, so the text can come back only from what
    // was stored.
    ChatScreenTest::SetUp();
    struct Case
    {
        const char *account;
        QString box;
    };
    // Both accounts open the same chat, with the same "vest_77" key. The first finds the text and
    // the second an empty box, so the draft must be kept by account as well as by chat.
    const Case cases[] = {{"1234", QStringLiteral("see you")}, {"5678", QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        signIn(QString::fromLatin1(c.account));
        ChatContentViewController *again = conversation();
        push(again);
        EXPECT_EQ(boxText(again), c.box);
    }
}

// 拍照 opens the camera; the photo taken goes to the album, upright and at
// most 1024 pixels a side, and is sent as that. Without a camera the user is
// told so and nothing opens.
TEST_F(ChatContentScreenTest, TheCameraSendsItsPhotoAndKeepsItInTheAlbum)
{
    server.on("POST", "/api/findSMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/kvr/upload",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"id", 9}, {"img", "p.jpg"}}}));
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{}));
    const QString shot = QDir(test::TestRootListener::currentRoot()).filePath("shot.png");
    {
        // Twice the cap on its longer side, so both the sent and the kept picture come out at 1024
        // x 768.
        QImage image(2048, 1536, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        ASSERT_TRUE(image.save(shot));
    }
    ChatContentViewController *screen = open();
    FaceToolBar *bar = screen->chatFaceToolBar();
    Button *camera = moreButton(bar, FaceToolBar::kCameraTag);
    ASSERT_NE(camera, nullptr);

    struct Case
    {
        const char *name;
        bool hasCamera;
    };
    // The case without a camera comes first and uploads nothing, which is why the single upload
    // expected of the second needs no reset of the request counts.
    for (const Case &c : {Case{"no camera", false}, Case{"a camera", true}}) {
        SCOPED_TRACE(c.name);
        // A factory that returns no camera stands for a machine without one. The other gives a
        // camera whose shot is the file made above, with its path captured by value, as the
        // factory outlives this pass.
        if (c.hasCamera)
            StillCamera::setFactory([shot] { return std::make_unique<FileStillCamera>(shot); });
        else
            StillCamera::setFactory([] { return std::unique_ptr<StillCamera>(); });
        bar->clickMoreButton(bar->btnMore);
        ASSERT_TRUE(bar->bBottomShow);
        // Both counts are taken before the tap, since the list and the album may already hold
        // something; the test looks for one more in each.
        const qsizetype before = screen->model()->messages().size();
        const qsizetype album = PhotoLibrary::photos().size();
        camera->click();
        if (!c.hasCamera) {
            WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
            EXPECT_EQ(AlertView::visibleAlerts().last()->message(), ImagePicker::noCameraText());
            AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
            // Runs what dismissing the alert left pending, so that a preview or an upload started
            // late would be seen by the checks below.
            test::drainEvents();
            EXPECT_EQ(screen->window()->findChild<CameraPreview *>(), nullptr);
            EXPECT_EQ(server.countOf("/kvr/upload"), 0);
            continue;
        }
        CameraPreview *preview = nullptr;
        // The assignment is meant: the search is repeated until a preview turns up, and the one
        // found is kept. It starts at the window, so the preview need not be a child of the
        // conversation.
        WAIT_FOR((preview = screen->window()->findChild<CameraPreview *>()));
        preview->takeButton()->click();
        // Sending and saving to the album need not finish in a set order, so both are waited for
        // together.
        WAIT_FOR(screen->model()->messages().size() == before + 1 &&
                 PhotoLibrary::photos().size() == album + 1);
        EXPECT_EQ(server.countOf("/kvr/upload"), 1);
        const QImage sent(screen->model()->messages().last()->strImgURL);
        const QImage kept(PhotoLibrary::photos().last());
        EXPECT_EQ(sent.size(), QSize(1024, 768));
        EXPECT_EQ(kept.size(), QSize(1024, 768));
        // The middle of the 1024 x 768 picture. The colour must match exactly, so the album's copy
        // has kept it through scaling and saving.
        EXPECT_EQ(QColor(kept.pixel(512, 384)), QColor(200, 40, 40));
    }
    // The factory is shared by the whole process; the default is put back so that later tests do
    // not get the file camera.
    StillCamera::setFactory({});
}

} // namespace
} // namespace kerav
