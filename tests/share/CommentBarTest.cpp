// The comment bar: "@" and the mention picker, mention tokens that one
// backspace removes whole, faces sent as their codes; and the picker's
// local filter and online search.
#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/model/AttachmentVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "people/list/UserListCell.h"
#include "platform/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/SharePictures.h"
#include "share/detail/ReplyUserViewController.h"
#include "share/detail/SimpleToolBar.h"
#include "support/ScreenTest.h"
#include "ui/faces/FaceTable.h"
#include "ui/faces/ToolView.h"
#include "ui/lists/PagedList.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/views/ImagePageControl.h"
#include "ui/views/NoSearchView.h"

#include "platform/net/NetReply.h"
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

std::shared_ptr<UserVo> user(const QString &name, const QString &id, const QString &jp = QString(),
                             const QString &qp = QString())
{
    auto u = std::make_shared<UserVo>();
    u->strUserName = name;
    u->strUserID = id;
    u->strJP = jp;
    u->strQP = qp;
    return u;
}

// The names in the rows of the picker's table on show.
QStringList shownNames(ReplyUserViewController *picker)
{
    QStringList names;
    for (TableView *table : picker->findChildren<TableView *>()) {
        if (!table->isVisibleTo(picker))
            continue;
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            auto *cell = dynamic_cast<UserListCell *>(table->cellForRow(IndexPath{0, row}));
            names << (cell ? cell->lblName->text() : QString());
        }
    }
    return names;
}

// Stands for the detail screen: it acts on what its bars ask, as the
// screen does.
class Host : public ViewController, public SimpleToolBarDelegate
{
public:
    void hold(SimpleToolBar *bar)
    {
        bar->setDelegateFaceToolBar(this);
        connect(bar, &SimpleToolBar::mentionRequested, this,
                [this, bar] { ReplyUserViewController::presentOver(this, bar); });
        connect(bar, &SimpleToolBar::picturesRequested, this,
                [this](const QList<QVariantList> &images, qsizetype index) {
                    SharePictures::pushAttached(this, images, index);
                });
    }
    ViewController *toolBarHost() override { return this; }
    void sendTextAction(const QString &text) override { sent.append(text); }
    void hideKeyboard() override { ++hidden; }
    QStringList sent;
    int hidden = 0;
};

class CommentBarTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
        ViewController::setTransitionDurationMs(0);
        host = new Host;
        navigation = new NavigationController(host);
        navigation->resize(320, 568);
        navigation->show();
        drainEvents();
        bar = std::make_unique<SimpleToolBar>(QRectF(0, 0, 320, 568), host,
                                              SimpleToolBar::SimpleToolBarTypeFace);
        host->hold(bar.get());
        bar->bEnableAT = true;
    }
    void TearDown() override
    {
        bar.reset();
        delete navigation;
        drainEvents();
        ViewController::setTransitionDurationMs(-1);
        resetGlobalValue();
        NetTest::TearDown();
    }
    QString text() const { return bar->textView->toPlainText(); }
    // What sending would hand over: faces as codes, mentions as tokens.
    QString sentText() const { return SimpleToolBar::plainTextWithFaceCodes(bar->textView->document()); }
    void setText(const QString &t)
    {
        bar->textView->setPlainText(t);
        bar->textView->moveCursor(QTextCursor::End);
    }
    void type(const QString &t) { QTest::keyClicks(bar->textView, t); }
    void backspace() { QTest::keyClick(bar->textView, Qt::Key_Backspace); }
    bool pickerShown() const { return navigation->presentedViewController() != nullptr; }
    void addFace(int index)
    {
        Button key;
        Views::setTag(&key, index);
        bar->toolView->selectFace(&key);
    }

    Host *host = nullptr;
    QPointer<NavigationController> navigation;
    std::unique_ptr<SimpleToolBar> bar;
};

} // namespace

TEST_F(CommentBarTest, AtOpensThePickerOnlyAtAWordStart)
{
    struct Case
    {
        const char *name;
        QString before;
        bool face;
        bool opens;
    };
    const Case cases[] = {
        {"empty", QString(), false, true},
        {"after a blank", QStringLiteral("你 "), false, true},
        {"after a Chinese character", QStringLiteral("你"), false, true},
        {"after a face", QStringLiteral("a"), true, true},
        {"after a letter", QStringLiteral("mail"), false, false},
        {"after a digit", QStringLiteral("abc1"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.before);
        if (c.face)
            addFace(0);
        const QString before = text();
        type(QStringLiteral("@"));
        drainEvents();
        EXPECT_EQ(pickerShown(), c.opens);
        EXPECT_EQ(text(), c.opens ? before : before + QLatin1Char('@'));
        if (pickerShown()) {
            navigation->dismissViewController(false);
            drainEvents();
        }
    }
}

// The screen presents the picker the bar asked for, and the picker may
// outlive the bar (the screen owns it): a choice made then reaches no one.
TEST_F(CommentBarTest, APickerOutlivingItsBarTellsNoOne)
{
    type(QStringLiteral("@"));
    drainEvents();
    auto *picker = qobject_cast<ReplyUserViewController *>(navigation->presentedViewController());
    ASSERT_NE(picker, nullptr);
    picker->doComplete(user(QStringLiteral("张三"), QStringLiteral("123")));
    drainEvents();
    EXPECT_EQ(sentText(), QStringLiteral("[@张三 123] ")) << "the bar is the picker's delegate";

    type(QStringLiteral("@"));
    drainEvents();
    picker = qobject_cast<ReplyUserViewController *>(navigation->presentedViewController());
    ASSERT_NE(picker, nullptr);
    bar.reset();
    picker->doComplete(user(QStringLiteral("李四"), QStringLiteral("2")));
    drainEvents();
    EXPECT_FALSE(pickerShown());
}

TEST_F(CommentBarTest, MentionTokensComeAndGoWhole)
{
    setText(QStringLiteral("你好"));
    bar->textView->moveCursor(QTextCursor::Start);
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    // Shown as "@name", sent as the token.
    EXPECT_EQ(text(), QStringLiteral("你好@张三 "));
    EXPECT_EQ(sentText(), QStringLiteral("你好[@张三 123] "));
    // The trailing blank first, then the whole mention, then one character.
    backspace();
    EXPECT_EQ(text(), QStringLiteral("你好@张三"));
    backspace();
    EXPECT_EQ(text(), QStringLiteral("你好"));
    EXPECT_TRUE(bar->aryReplyUser.isEmpty());
    backspace();
    EXPECT_EQ(text(), QStringLiteral("你"));

    // Leaving the picker puts the typed "@" back.
    bar->cancelChooseUserAction(false);
    EXPECT_EQ(text(), QStringLiteral("你@"));

    // A token typed by hand, or left after the list was cleared, goes one
    // character at a time.
    setText(QStringLiteral("[@张三 123]"));
    backspace();
    EXPECT_EQ(text(), QStringLiteral("[@张三 123"));

    // The same user twice: the later entry goes with the later mention.
    setText(QString());
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    backspace();
    backspace();
    EXPECT_EQ(sentText(), QStringLiteral("[@张三 123] "));
    EXPECT_EQ(bar->aryReplyUser.size(), 1);

    // Two mentions with nothing between them stay two: one backspace takes
    // the second only.
    setText(QString());
    bar->aryReplyUser.clear();
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    backspace();
    bar->completeChooseUserAction(user(QStringLiteral("李四"), QStringLiteral("2")));
    backspace();
    backspace();
    EXPECT_EQ(sentText(), QStringLiteral("[@张三 123]"));

    // Text typed right after a mention is text: it goes with the comment
    // as written and leaves the mention whole.
    type(QStringLiteral("ok"));
    EXPECT_EQ(sentText(), QStringLiteral("[@张三 123]ok"));
    // A mention edited inside is sent as the text it now shows.
    setText(QString());
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    QTextCursor inside = bar->textView->textCursor();
    inside.setPosition(2);
    inside.deleteChar();
    EXPECT_EQ(sentText(), QStringLiteral("@张 "));
}

TEST_F(CommentBarTest, ABracketInANameCannotEndItsToken)
{
    auto odd = user(QStringLiteral("A]B"), QStringLiteral("9"));
    setText(QString());
    bar->completeChooseUserAction(odd);
    EXPECT_EQ(sentText(), QStringLiteral("[@A\\]B 9] "));
    backspace();
    backspace();
    EXPECT_EQ(text(), QString());
    EXPECT_TRUE(bar->aryReplyUser.isEmpty());
}

TEST_F(CommentBarTest, SendingHandsOverFacesAsCodes)
{
    const QString code = FaceTable::aryFace().value(0).toMap().value(QStringLiteral("chs")).toString();
    ASSERT_FALSE(code.isEmpty());
    setText(QStringLiteral("好"));
    addFace(0);
    bar->completeChooseUserAction(user(QStringLiteral("张三"), QStringLiteral("123")));
    EXPECT_TRUE(bar->btnSenderFacial->isEnabled());
    bar->sendAction();
    ASSERT_EQ(host->sent.size(), 1);
    EXPECT_EQ(host->sent.first(), QStringLiteral("好") + code + QStringLiteral("[@张三 123] "));
    // The bar keeps its text until the host clears it.
    EXPECT_FALSE(text().isEmpty());
    bar->clearToolBarData();
    EXPECT_TRUE(text().isEmpty());
    EXPECT_FALSE(bar->btnSenderFacial->isEnabled());
    EXPECT_TRUE(bar->aryReplyUser.isEmpty());
}

TEST(MentionFilter, NameHitsComeBeforeInitialsAndPinyin)
{
    const auto byPinyin =
        user(QStringLiteral("王五"), QStringLiteral("3"), QStringLiteral("ww"), QStringLiteral("wangwu"));
    const auto byInitials =
        user(QStringLiteral("张三"), QStringLiteral("1"), QStringLiteral("zs"), QStringLiteral("zhangsan"));
    const auto byName =
        user(QStringLiteral("Zsa"), QStringLiteral("2"), QStringLiteral("zsa"), QStringLiteral("zsa"));
    const auto none =
        user(QStringLiteral("李四"), QStringLiteral("4"), QStringLiteral("ls"), QStringLiteral("lisi"));
    struct Case
    {
        const char *text;
        QList<std::shared_ptr<UserVo>> expected;
    };
    const Case cases[] = {
        {"ZS", {byName, byInitials}},
        {"gw", {byPinyin}},
        {"san", {byInitials}},
        {"x", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            ReplyUserModel::filterUsers({byPinyin, byInitials, none, byName}, QString::fromLatin1(c.text)),
            c.expected);
    }
}

TEST_F(CommentBarTest, PickerSearchesAllUsersPageByPage)
{
    server->on("POST", rest("mobile/webUser/userLists"),
               QList<Reply>{Reply::json(QJsonObject{
                                {"content", QJsonArray{QJsonObject{{"id", 55}, {"userName", "远方"}}}},
                                {"lastPage", true}}),
                            Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}})});
    auto *picker = new ReplyUserViewController;
    host->presentViewController(picker, false);
    drainEvents();
    // An empty field sends nothing.
    picker->doSearchAllUser();
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/webUser/userLists")), 0);
    EXPECT_FALSE(picker->showsSearchResults());

    picker->setSearchText(QStringLiteral("yuan"));
    picker->doSearchAllUser();
    // The server's row is listed, not only held.
    ASSERT_TRUE(waitUntil([&] { return shownNames(picker) == QStringList{QStringLiteral("远方")}; }))
        << shownNames(picker).join(u',').toStdString();
    EXPECT_EQ(picker->searchResults().size(), 1);
    EXPECT_EQ(picker->onlineList()->pageNumber(), 1);
    const auto asked = server->requestsTo(rest("mobile/webUser/userLists"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].json["userName"].toString(), QStringLiteral("yuan"));
    EXPECT_EQ(asked[0].json["firstLetter"].toString(), QStringLiteral("yuan"));
    // Past the last page the same page is asked again and nothing is added.
    picker->loadAllUserSearchResult(false);
    WAIT_FOR(server->countOf(rest("mobile/webUser/userLists")) == 2 && !picker->onlineList()->isLoading());
    EXPECT_EQ(picker->searchResults().size(), 1);
    EXPECT_EQ(shownNames(picker), QStringList{QStringLiteral("远方")});
    EXPECT_EQ(picker->onlineList()->pageNumber(), 1);

    // Choosing hands the server's record to the bar, which takes it as a token.
    picker->setDelegate(bar.get());
    picker->doComplete(picker->searchResults().first());
    drainEvents();
    EXPECT_EQ(sentText(), QStringLiteral("[@远方 55] "));
    EXPECT_FALSE(pickerShown());
}

TEST_F(CommentBarTest, AnOnlineReplyForOldTextLeavesTheNewRows)
{
    server->on("POST", rest("mobile/webUser/userLists"),
               Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 55}, {"userName", "远方"}}}},
                                       {"lastPage", true}}));
    auto *picker = new ReplyUserViewController;
    host->presentViewController(picker, false);
    drainEvents();
    picker->setUsers({user(QStringLiteral("李四"), QStringLiteral("2"))});
    picker->setSearchText(QStringLiteral("yuan"));
    picker->doSearchAllUser();
    // Typed on before the server answered: the local filter's rows stay.
    picker->setSearchText(QStringLiteral("李"));
    ASSERT_EQ(picker->searchResults().size(), 1);
    WAIT_FOR(server->countOf(rest("mobile/webUser/userLists")) == 1);
    WAIT_FOR(NetworkAccess::manager()->findChildren<NetReply *>().isEmpty());
    drainEvents();
    ASSERT_EQ(picker->searchResults().size(), 1);
    EXPECT_EQ(picker->searchResults().first()->strUserID, QStringLiteral("2"));
}

// A search that finds no one says so, in the company's list and in the
// local one alike; typing again takes the note away until the answer.
TEST_F(CommentBarTest, PickerSaysWhenASearchFindsNoOne)
{
    server->on("POST", rest("mobile/webUser/userLists"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    auto *picker = new ReplyUserViewController;
    host->presentViewController(picker, false);
    drainEvents();
    const auto noteShown = [picker] {
        auto *note = picker->findChild<NoSearchView *>();
        return note && note->isVisibleTo(picker);
    };
    picker->setUsers({user(QStringLiteral("李四"), QStringLiteral("2"))});
    picker->setSearchText(QStringLiteral("李"));
    EXPECT_FALSE(noteShown()) << "the local list has a match";
    picker->setSearchText(QStringLiteral("张"));
    EXPECT_TRUE(noteShown()) << "the local list has none";

    picker->doSearchAllUser();
    EXPECT_FALSE(noteShown()) << "while the company's list is asked";
    WAIT_FOR(server->countOf(rest("mobile/webUser/userLists")) == 1);
    WAIT_FOR(noteShown());
    EXPECT_TRUE(picker->searchResults().isEmpty());
}

// On a desktop the keyboard follows the focus and takes no room: the comment
// bar sits at the bottom of the screen while typing, not mid-screen over an
// empty strip; the face panel still lifts it, its faces showing at the
// first tap.
TEST_F(CommentBarTest, TypingOnADesktopKeepsTheBarAtTheBottom)
{
    QApplication::setActiveWindow(navigation);
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigation));
    KeyboardService::shared().setFollowsFocus(true);
    bar->toolBar->show();
    bar->textView->setFocus(Qt::OtherFocusReason);
    drainEvents();
    ASSERT_TRUE(KeyboardService::shared().isVisible());
    ASSERT_TRUE(waitUntil([&] { return bar->toolBar->geometry().bottom() + 1 == kScreenHeight; }))
        << bar->toolBar->geometry().bottom();

    type(QStringLiteral("hi"));
    // The first tap on the face button shows the faces, not a blank panel.
    bar->clickMoreButton(bar->btnFacial);
    WAIT_FOR(bar->toolBar->geometry().bottom() + 1 < kScreenHeight - 100);
    EXPECT_TRUE(bar->toolView->scrollViewFacial()->isVisibleTo(bar->viewContainer));
    EXPECT_FALSE(bar->toolView->viewAttach()->isVisibleTo(bar->viewContainer));
    EXPECT_EQ(text(), QStringLiteral("hi"));
    KeyboardService::shared().reset();
}

TEST(CommentBarPictures, SizeTheyAreWrittenAt)
{
    struct Case
    {
        QSize pixels;
        QSize written;
    };
    const Case cases[] = {
        {{3264, 2448}, {1024, 768}},
        {{3000, 1000}, {3000, 1000}},
        {{1200, 1600}, {1200, 1600}},
        {{1201, 1300}, {1024, 1108}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.pixels.width()).arg(c.pixels.height()).toStdString());
        EXPECT_EQ(SimpleToolBar::pictureTargetSize(c.pixels), c.written);
    }
}

class PictureBarTest : public CommentBarTest
{
protected:
    void SetUp() override
    {
        CommentBarTest::SetUp();
        pictures = std::make_unique<SimpleToolBar>(QRectF(0, 0, 320, 568), host,
                                                   SimpleToolBar::SimpleToolBarTypePicture);
        host->hold(pictures.get());
    }
    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        pictures.reset();
        CommentBarTest::TearDown();
    }
    // Photos of the album picker: files of the given sizes.
    PickedImageList photos(const QList<QSize> &sizes)
    {
        PickedImageList out;
        for (const QSize &size : sizes) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            const QString path = folder.filePath(QStringLiteral("p%1.png").arg(++m_made));
            image.save(path);
            out.append(PickedImage{image, path, false});
        }
        return out;
    }
    QList<Button *> thumbs() const { return pictures->toolView->thumbnails(); }
    Button *thumb(int tag) const
    {
        for (Button *b : thumbs())
            if (Views::tag(b) == tag)
                return b;
        return nullptr;
    }
    // Taps the thumbnail and answers its sheet (1 preview, 2 remove).
    void answerSheet(int tag, int button)
    {
        pictures->previewButton(thumb(tag));
        ASSERT_FALSE(AlertView::visibleAlerts().isEmpty());
        AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(button, false);
        drainEvents();
    }

    QTemporaryDir folder;
    std::unique_ptr<SimpleToolBar> pictures;

private:
    int m_made = 0;
};

TEST_F(PictureBarTest, TheMoreButtonSwapsInThePicturePanel)
{
    EXPECT_EQ(pictures->btnFacial, nullptr);
    ASSERT_NE(pictures->btnMore, nullptr);
    EXPECT_TRUE(pictures->btnSenderFacial->isHidden());
    EXPECT_TRUE(pictures->toolView->pageControlFace()->isHidden());
    pictures->clickMoreButton(pictures->btnMore);
    EXPECT_FALSE(pictures->toolView->viewAttach()->isHidden());
    EXPECT_TRUE(pictures->toolView->scrollViewFacial()->isHidden());
    EXPECT_EQ(Views::tag(pictures->btnMore), 1);
    // The face bar still shows its faces.
    bar->clickMoreButton(bar->btnFacial);
    EXPECT_TRUE(bar->toolView->viewAttach()->isHidden());
    EXPECT_FALSE(bar->toolView->scrollViewFacial()->isHidden());
}

TEST_F(PictureBarTest, AlbumPicturesAreShrunkRemovedAndPreviewed)
{
    pictures->albumPicked(photos({{3264, 2448}, {800, 600}, {640, 480}}));
    ASSERT_EQ(pictures->attachList.size(), 3);
    ASSERT_EQ(pictures->aryAssets.size(), 3);
    for (const auto &picture : pictures->attachList) {
        EXPECT_EQ(picture->nAttachType, 0);
        EXPECT_TRUE(QFile::exists(picture->strAttachLocalPath));
        EXPECT_TRUE(picture->strAttachLocalPath.endsWith(QLatin1String(".jpg")));
    }
    EXPECT_EQ(QImageReader(pictures->attachList[0]->strAttachLocalPath).size(), QSize(1024, 768));
    // Each picture has its own file.
    EXPECT_NE(pictures->attachList[0]->strAttachLocalPath, pictures->attachList[1]->strAttachLocalPath);

    // Removing the second closes the gap.
    const QString removed = pictures->attachList[1]->strAttachLocalPath;
    const QString third = pictures->aryAssets[2];
    answerSheet(1, 2);
    ASSERT_EQ(pictures->attachList.size(), 2);
    EXPECT_FALSE(QFile::exists(removed));
    EXPECT_EQ(pictures->aryAssets[1], third);
    ASSERT_NE(thumb(1), nullptr);
    EXPECT_EQ(Views::frame(thumb(1)).x(), 116);
    EXPECT_EQ(pictures->toolView->thumbStripSize().width(), 206);

    // The sheet's cancel does nothing; preview opens the viewer there.
    answerSheet(1, 0);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    answerSheet(1, 1);
    auto *viewer = qobject_cast<PhotoPagerViewController *>(navigation->topViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_FALSE(viewer->bShowToolBarBtn());
}

// A picked picture is written from the picker's own bounded decode: its file
// is not read again, whatever it holds (here a drawing under a picture's
// name, which a plain reader would draw at 4000 x 4000).
TEST_F(PictureBarTest, APickedPictureIsWrittenFromThePickersDecode)
{
    PickedImageList picked = photos({{40, 30}});
    QFile file(picked.first().path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='4000' height='4000'>"
               "<rect width='4000' height='4000' fill='red'/></svg>");
    file.close();
    pictures->albumPicked(picked);
    ASSERT_EQ(pictures->attachList.size(), 1);
    EXPECT_EQ(QImageReader(pictures->attachList[0]->strAttachLocalPath).size(), QSize(40, 30));
}

TEST_F(PictureBarTest, NineAtMost)
{
    QList<QSize> eight(8, QSize(40, 30));
    pictures->albumPicked(photos(eight));
    ASSERT_EQ(pictures->attachList.size(), 8);
    // A second choice joins the first; the tenth is refused with the tip.
    pictures->albumPicked(photos({{40, 30}, {40, 30}}));
    EXPECT_EQ(pictures->attachList.size(), 9);
    EXPECT_TRUE(bubbleTips(host).contains(QStringLiteral("最多选择9张照片")));
    // The buttons open nothing more; a camera picture still arriving is refused.
    pictures->photoButton(nullptr);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    pictures->cameraPictureTaken(photos({{40, 30}}).first().image);
    ASSERT_FALSE(AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->title(), QStringLiteral("提示"));
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("最大允许上传照片个数为9个。"));
    drainEvents();
    EXPECT_EQ(pictures->attachList.size(), 9);
}

TEST_F(PictureBarTest, ACameraPictureShowsOnceSavedToTheAlbum)
{
    const qsizetype before = PhotoLibrary::photos().size();
    pictures->cameraPictureTaken(photos({{1600, 1600}}).first().image);
    EXPECT_TRUE(pictures->attachList.isEmpty());
    WAIT_FOR(pictures->attachList.size() == 1);
    EXPECT_EQ(PhotoLibrary::photos().size(), before + 1);
    EXPECT_EQ(pictures->aryAssets.first(), PhotoLibrary::photos().last());
    EXPECT_EQ(QImageReader(pictures->attachList[0]->strAttachLocalPath).size(), QSize(1024, 1024));
    EXPECT_EQ(thumbs().size(), 1);
}
