// The composers' editors in a window: the vote, tag, link and body editors,
// the camera, the input panel and pictures in the body.
#include "PublishScreensFixture.h"

#include "support/DropEdits.h"
#include "support/Markup.h"
#include "support/TestVideo.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoLibrary.h"
#include "platform/camera/CameraPreview.h"
#include "platform/camera/FileStillCamera.h"
#include "platform/camera/StillCamera.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/InPutView.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "publish/tags/ChooseTagCell.h"
#include "publish/tags/ChooseTagViewController.h"
#include "publish/tags/TagListViewController.h"
#include "publish/vote/VoteOptionViewController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/SwitchControl.h"
#include "video/VideoCaptureModel.h"
#include "video/VideoNotices.h"
#include "video/VideoPreviewView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Works the composers' editors in real windows through key presses, direct calls and a posted
// notification, and checks the widgets together with the models behind them. Editors opened from
// the share composer hand their results to it when they are completed; leaving the body editor
// with back hands over nothing. Cameras, file choosers and server replies come from static hooks
// and the fake server, which have to be set before the screen asks for them. The Escape tests
// build their own PhoneWindow and send it the key, while the others use the fixture's host and
// top().
TEST_F(PublishScreensTest, EscapeOverAVoteWheelClosesItAndKeepsTheEditor)
{
    PhoneWindow window;
    auto *root = new CommonNavigationController(new ViewController);
    window.setRootViewController(root);
    window.show();
    auto *editor = new VoteOptionViewController;
    root->pushViewController(editor, false);
    drainEvents();
    // The least and most wheels belong to multiple choice, so it is turned on before either of
    // them is shown.
    editor->model()->setMultiple(true);
    for (const auto wheel : {VoteOptionModel::MinimumWheel, VoteOptionModel::MaximumWheel}) {
        SCOPED_TRACE(int(wheel));
        // Remembers the row in force, since Escape has to leave the model on it whatever the wheel
        // shows.
        const int chosen = editor->model()->selectedRow(wheel);
        editor->showWheel(wheel);
        CustomPicker *picker = editor->picker(wheel);
        ASSERT_TRUE(picker->isVisible());
        // Moves the wheel to a row that surely differs: from row 0 to row 1, from any other row to
        // row 0. Without a real move the check after Escape would prove nothing.
        picker->pickerView->selectRow(chosen == 0 ? 1 : 0, 0);

        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(editor->model()->selectedRow(wheel), chosen);
        EXPECT_EQ(root->topViewController(), editor);
    }
    // With both wheels closed the same key now leaves the editor, so the earlier presses were used
    // up by the wheels.
    QTest::keyClick(&window, Qt::Key_Escape);
    WAIT_FOR(root->topViewController() != editor);
}

// The link panel over the body editor takes Escape before the editor: as
// filled, it closes at once; changed, it asks "放弃编辑的内容？", whose "否"
// keeps it as typed and "是" closes it. The editor stays either way.
TEST_F(PublishScreensTest, EscapeOverAChangedLinkPanelAsksAndKeepsTheEditor)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "as filled");
        PhoneWindow window;
        auto *root = new CommonNavigationController(new ViewController);
        window.setRootViewController(root);
        window.show();
        auto *editor = new EditShareBodyViewController;
        // Put into the model before the editor is shown, so the panel opens already filled with
        // it. This is the text against which a change is judged.
        editor->model()->sendLink(QStringLiteral("https://example.com/a"));
        root->pushViewController(editor, false);
        drainEvents();
        editor->toolButtonAction(2);
        InPutView *panel = editor->inputPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        ASSERT_EQ(panel->text(), "https://example.com/a");
        if (typed) {
            // The cursor goes to the end first so that "/b" is added after the link and not typed
            // into it at some other place.
            panel->inputTextView()->moveCursor(QTextCursor::End);
            panel->inputTextView()->insertPlainText(QStringLiteral("/b"));
            // The helper gives back the questions that came up, so an empty list would mean that
            // the panel closed without asking.
            ASSERT_EQ(escapeAnswering(&window, 1), QStringList{"放弃编辑的内容？"}); // 否
            ASSERT_TRUE(panel->isVisible()) << "否 keeps the panel";
            EXPECT_EQ(panel->text(), "https://example.com/a/b");
        }
        // In the untouched round no question is expected and the prepared answer goes unused; in
        // the typed round it confirms giving up the change.
        EXPECT_EQ(escapeAnswering(&window, 0), typed ? QStringList{"放弃编辑的内容？"} : QStringList{});
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(root->topViewController(), editor) << "the panel's Escape keeps the editor";
        // Holds for both rounds: the "/b" typed into the panel is dropped with it, and the model
        // still has the link it started with.
        EXPECT_EQ(editor->model()->link(), "https://example.com/a");
    }
}

TEST_F(PublishScreensTest, TheVoteAndTagRowsOpenTheirEditors)
{
    QJsonArray rows;
    for (int i = 1; i <= 4; ++i)
        rows.append(QJsonObject{{"id", i}, {"tagName", QStringLiteral("T%1").arg(i)}});
    // Registered before the tag list is opened further down, as the chooser loads its rows from
    // this reply.
    server->on("GET", rest("mobile/tag/query/O"), Reply::json(QJsonObject{{"content", rows}}));
    auto *composer = present<PublishShareViewController>(Routes::publishShare(true));
    EXPECT_EQ(composer->table()->numberOfSections(), 3);

    composer->addVote();
    drainEvents();
    auto *voteEditor = qobject_cast<VoteOptionViewController *>(top());
    ASSERT_NE(voteEditor, nullptr);
    // Two options with text are what the "2项" in the composer's summary counts later on.
    voteEditor->model()->setOptionText(0, QStringLiteral("甲"));
    voteEditor->model()->setOptionText(1, QStringLiteral("乙"));
    // The chosen kind shows: its mark moves under it.
    QWidget *mark = voteEditor->findChild<QWidget *>("VoteTypeMark");
    ASSERT_NE(mark, nullptr);
    // Taken before the kind changes, so that the check after it compares two positions and needs
    // no fixed coordinate.
    const int pictureMark = mark->geometry().center().x();
    voteEditor->changeVoteType(false);
    EXPECT_GT(mark->geometry().center().x(), pictureMark) << "under 文字投票, the right one";
    // Multiple choice is a switch on its row (no "开"/"关" text); turned on, the
    // least and most rows show. A tap on the row itself turns nothing.
    TableView *table = voteEditor->table();
    // An index path is section first, then row: this is the first row of section 1, where the
    // multiple choice settings are.
    TableViewCell *multipleRow = table->cellForRow({1, 0});
    ASSERT_NE(multipleRow, nullptr);
    auto *toggle = multipleRow->findChild<SwitchControl *>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isVisibleTo(multipleRow));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(multipleRow->detailTextLabel()->text().isEmpty());
    EXPECT_TRUE(multipleRow->contentsRect().contains(toggle->geometry()));
    // One click on the switch changes the model and the table together: section 1 grows from one
    // row to three, the added two being least and most.
    toggle->click();
    EXPECT_TRUE(voteEditor->model()->isMultiple());
    EXPECT_EQ(voteEditor->numberOfRows(table, 1), 3);
    // Selecting the row must not act as a second click on its switch, which would turn multiple
    // choice off again.
    voteEditor->didSelectRow(table, {1, 0});
    EXPECT_TRUE(voteEditor->model()->isMultiple());
    // Looked up again because the table may have rebuilt its cells when the rows were added, which
    // would leave the earlier pointer stale.
    toggle = table->cellForRow({1, 0})->findChild<SwitchControl *>();
    EXPECT_TRUE(toggle->isOn());
    TableViewCell *leastRow = table->cellForRow({1, 1});
    ASSERT_NE(leastRow, nullptr);
    // This row has a switch as well, but a hidden one. isVisibleTo() asks whether it would show
    // inside the row, whatever the state of the windows around it.
    EXPECT_FALSE(leastRow->findChild<SwitchControl *>()->isVisibleTo(leastRow));
    // Turning it off takes the two extra rows away again, and the summary in the composer then
    // reads as single choice.
    toggle->click();
    EXPECT_FALSE(voteEditor->model()->isMultiple());
    EXPECT_EQ(voteEditor->numberOfRows(table, 1), 1);
    voteEditor->righBarClick();
    drainEvents();
    EXPECT_EQ(top(), composer);
    EXPECT_EQ(composer->model()->voteRemark(), QStringLiteral("2项(单选)"));

    composer->addTag();
    auto *chooser = qobject_cast<TagListViewController *>(top());
    ASSERT_NE(chooser, nullptr);
    // Tags are toggled by row number, so the list has to be there first.
    WAIT_FOR(chooser->model()->isLoaded());
    // Row 2 is marked before row 0, yet the composer names T1 before T3: the order is that of the
    // list and not of the taps.
    chooser->model()->toggle(2);
    chooser->model()->toggle(0);
    chooser->righBarClick();
    drainEvents();
    EXPECT_EQ(composer->model()->tagRowName(), QStringLiteral("T1、T3"));
}

TEST_F(PublishScreensTest, AnOptionPhotoTakenWithTheCameraAlsoGoesToTheAlbum)
{
    const QString shot = QDir(AppFolders::root()).filePath(QStringLiteral("shot.png"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(shot));
    // The factory is static and is asked when the camera is needed, so it is set before the first
    // photo and cleared at the end of the test. It holds its own copy of the path.
    StillCamera::setFactory([shot] { return std::make_unique<FileStillCamera>(shot); });
    auto *composer = present<PublishShareViewController>(Routes::publishShare(true));
    composer->addVote();
    drainEvents();
    auto *voteEditor = qobject_cast<VoteOptionViewController *>(top());
    ASSERT_NE(voteEditor, nullptr);
    // The album round fills option 1 and the camera round option 0, so the second round cannot
    // pass on the picture left by the first.
    for (const bool camera : {false, true}) {
        SCOPED_TRACE(camera ? "camera" : "album");
        // Counted anew in each round: a picture picked from the album must add nothing to it, a
        // camera shot exactly one.
        const qsizetype before = PhotoLibrary::photos().size();
        if (!camera)
            ImagePicker::setFileChooser(
                [shot](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { done({shot}); });
        answerNextQuestion(camera ? 1 : 2); // "拍照" or "用户相册"
        voteEditor->addIconButton(camera ? 0 : 1);
        if (camera) {
            CameraPreview *preview = nullptr;
            // The assignment inside the condition leaves preview pointing at the widget found,
            // ready for the click after the wait.
            WAIT_FOR((preview = voteEditor->window()->findChild<CameraPreview *>()));
            preview->takeButton()->click();
        }
        // The picture reaches the option some time after the choice, so its path is waited for and
        // not read at once.
        WAIT_FOR(!voteEditor->model()->options().at(camera ? 0 : 1)->strImage.isEmpty());
        if (camera)
            WAIT_FOR(PhotoLibrary::photos().size() == before + 1);
        // In the album round there is no change to wait for. Running the pending events gives a
        // photo added by mistake the chance to turn up before the count.
        drainEvents();
        EXPECT_EQ(PhotoLibrary::photos().size(), before + (camera ? 1 : 0));
    }
    ImagePicker::setFileChooser({});
    StillCamera::setFactory({});
}

TEST_F(PublishScreensTest, WithoutACameraTheComposersSaySoAndOpenNoPreview)
{
    // A factory that returns an empty pointer is how the test says that there is no camera.
    StillCamera::setFactory([] { return std::unique_ptr<StillCamera>(); });
    auto *composer = present<PublishShareViewController>(Routes::publishShare(true));
    // Chooses the camera in the question that tapCamera brings up, then expects the alert, no
    // preview in the window and the same screen still on top. It serves both the body editor and
    // the vote editor.
    const auto tookNoPhoto = [&](ViewController *screen, const std::function<void()> &tapCamera) {
        answerNextQuestion(1); // "拍照"
        tapCamera();
        WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(AlertView::visibleAlerts().last()->message(), ImagePicker::noCameraText());
        // The alert has to go before the next use of this lambda, whose wait would otherwise be
        // met at once by the old one.
        AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
        drainEvents();
        EXPECT_EQ(screen->window()->findChild<CameraPreview *>(), nullptr);
        EXPECT_EQ(top(), screen);
    };

    composer->editBody();
    drainEvents();
    auto *bodyEditor = qobject_cast<EditShareBodyViewController *>(top());
    ASSERT_NE(bodyEditor, nullptr);
    {
        SCOPED_TRACE("body editor");
        tookNoPhoto(bodyEditor, [&] { bodyEditor->toolButtonAction(0); });
    }
    // Goes back to the composer without completing the body, so that the vote editor opens from
    // there.
    bodyEditor->navigationController()->popViewController(false);
    drainEvents();

    composer->addVote();
    drainEvents();
    auto *voteEditor = qobject_cast<VoteOptionViewController *>(top());
    ASSERT_NE(voteEditor, nullptr);
    {
        SCOPED_TRACE("vote option");
        tookNoPhoto(voteEditor, [&] { voteEditor->addIconButton(0); });
    }
}

// The chooser without a limit marks any number of tags and hands them over
// in the list's order; done does nothing before the list has come.
TEST_F(PublishScreensTest, TheSecondTagChooserHasNoLimit)
{
    // Records what the chooser hands over. The number of calls is kept apart from the names, as a
    // call with an empty list would leave no names and still be a call.
    class Receiver : public ChooseTagViewControllerDelegate
    {
    public:
        void completeChooseTagAction(const QList<std::shared_ptr<TagVo>> &tags) override
        {
            calls++;
            for (const auto &tag : tags)
                names << tag->strTagName;
        }
        int calls = 0;
        QStringList names;
    } receiver;
    QJsonArray rows;
    for (int i = 1; i <= 5; ++i)
        rows.append(QJsonObject{{"id", i}, {"tagName", QStringLiteral("T%1").arg(i)}});
    // A name long enough to need more than the usual row height of 40, checked through
    // calculateCellHeight() below.
    rows.append(QJsonObject{{"id", 6}, {"tagName", QString(40, QChar(0x8BDD))}});
    // A name from the server that reads a file when drawn as markup.
    rows[1] = QJsonObject{{"id", 2}, {"tagName", hostileName()}};
    server->on("GET", rest("mobile/tag/query/O"), Reply::json(QJsonObject{{"content", rows}}));

    host = new CommonNavigationController(new ViewController);
    host->resize(320, 568);
    host->show();
    drainEvents();
    auto *chooser = new ChooseTagViewController;
    chooser->setDelegate(&receiver);
    host->pushViewController(chooser, false);
    drainEvents();
    chooser->done(); // before the list: nothing is handed over
    EXPECT_EQ(receiver.calls, 0);
    WAIT_FOR(chooser->model().isLoaded());
    EXPECT_EQ(chooser->table()->numberOfRows(0), 6);
    drainEvents();
    // Makes sure first that a label really shows this name; otherwise the empty result of the next
    // check would say nothing.
    ASSERT_TRUE(someLabelShows(chooser, hostileName()));
    EXPECT_EQ(labelsDrawingAsMarkup(chooser, hostileName()), QStringList());
    EXPECT_EQ(ChooseTagCell::calculateCellHeight(QStringLiteral("T1")), 40);
    EXPECT_GT(ChooseTagCell::calculateCellHeight(QString(40, QChar(0x8BDD))), 40);

    // Marks T5, T1, T3 and T4 in that order, so the names handed over can tell the list's order
    // from the order of the taps.
    for (int row : {4, 0, 2, 3})
        chooser->didSelectRow(chooser->table(), IndexPath{0, row});
    // A second tap on row 3 takes T4 out again, which leaves T1, T3 and T5.
    chooser->didSelectRow(chooser->table(), IndexPath{0, 3});
    chooser->done();
    drainEvents();
    // One call in total: the done() before the list had come was not kept for later.
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.names, (QStringList{"T1", "T3", "T5"}));
    EXPECT_EQ(top(), host->topViewController());
}

TEST_F(PublishScreensTest, TheInputPanelSwapsItsPanesAndTakesFivePhotos)
{
    const QString photo = QDir(AppFolders::root()).filePath(QStringLiteral("p.png"));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo));
    ImagePicker::setFileChooser(
        [photo](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { done({photo}); });
    host = new CommonNavigationController(new ViewController);
    host->resize(320, 568);
    host->show();
    drainEvents();
    InPutView panel(QRect(0, 0, 320, 568), host);
    panel.initView();
    panel.show();
    // Whether the face button raises the tool view depends on the keyboard, so the test starts
    // from a known state with it down.
    KeyboardService::shared().hide();
    drainEvents();

    // The face button twice with the keyboard down: up, then down again.
    panel.clickToolViewBtn(panel.faceButton());
    EXPECT_TRUE(panel.isToolViewUp());
    // The tool view is up for the faces, so its pane for attached photos has to stay hidden.
    EXPECT_TRUE(panel.toolView()->viewAttach()->isHidden());
    panel.clickToolViewBtn(panel.faceButton());
    EXPECT_FALSE(panel.isToolViewUp());

    // The count is waited for after each pick, since the photo arrives through the picker and not
    // within the call. The same file is chosen every time and still counts as a new photo.
    for (int i = 1; i <= InputPanelModel::kMaxPhotos; ++i) {
        panel.photoButton(nullptr);
        WAIT_FOR(panel.model.attachList().size() == i);
        drainEvents(); // the picker goes before the next one comes
    }
    EXPECT_EQ(panel.toolView()->thumbnails().size(), InputPanelModel::kMaxPhotos);
    // One pick beyond the limit: it brings up the alert, and the list stays at kMaxPhotos.
    panel.photoButton(nullptr);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), InputPanelModel::kTooManyPhotos);
    EXPECT_EQ(panel.model.attachList().size(), InputPanelModel::kMaxPhotos);
    ImagePicker::setFileChooser({});
}

// Under a body taller than the screen the link shows whole above the tool
// bar, whether it came with the body or was added in the editor.
TEST_F(PublishScreensTest, TheLinkUnderALongBodyShowsAboveTheToolBar)
{
    for (const bool addedInEditor : {false, true}) {
        SCOPED_TRACE(addedInEditor);
        auto *editor = new EditShareBodyViewController;
        // Written into the document before the editor is presented, so the long body is already
        // there when the screen is first laid out.
        QTextCursor(editor->model()->document()).insertText(QStringLiteral("一行正文\n").repeated(40));
        if (!addedInEditor)
            editor->model()->sendLink(QStringLiteral("https://example.com/a"));
        ASSERT_EQ(present<EditShareBodyViewController>(editor), editor);
        if (addedInEditor) {
            // In this round the link comes through the panel once the long body is on screen, so
            // the editor has to make room for it afterwards.
            editor->toolButtonAction(2);
            ASSERT_NE(editor->inputPanel(), nullptr);
            editor->inputPanel()->setText(QStringLiteral("https://example.com/a"));
            editor->inputPanel()->doSend();
            drainEvents();
        }
        QWidget *link = editor->linkCard();
        ASSERT_TRUE(link->isVisible());
        // Both the link card and the tool bar are mapped into the editor's coordinates; positions
        // relative to their own parents could not be compared.
        const QRect shown(link->mapTo(editor, QPoint(0, 0)), link->size());
        EXPECT_GE(shown.top(), 0);
        EXPECT_LE(shown.bottom(), editor->toolBar()->mapTo(editor, QPoint(0, 0)).y())
            << "the link under the tool bar";
        // Takes the whole window down so that the second round starts with a new host and a new
        // editor.
        delete host.data();
        drainEvents();
    }
}

TEST_F(PublishScreensTest, TheBodyEditorKeepsItsVideoAndDoneWhenLeftWithBack)
{
    auto *composer = present<PublishShareViewController>(Routes::publishShare(false));
    ASSERT_NE(composer, nullptr);
    composer->editBody();
    drainEvents();
    // A QPointer, because the test has to see whether the editor is still alive after it has been
    // left.
    QPointer<EditShareBodyViewController> editor = qobject_cast<EditShareBodyViewController *>(top());
    ASSERT_TRUE(editor);
    editor->bodyView()->insertPlainText(QStringLiteral("草稿"));
    ASSERT_TRUE(editor->rightBtnItem()->isEnabled());
    // A real file is written under this name, as the test later checks that leaving the editor
    // does not delete it.
    const QString video = VideoCaptureModel::uniqueFile(QStringLiteral("Merge.mp4"));
    ASSERT_TRUE(writeTestVideo(video, 64, 48, 0));
    // The finished recording reaches the editor through this notification, so no capture screen is
    // needed here.
    NotificationCenter::defaultCenter().postNotification(VideoNotices::kCompletedVideoCapture,
                                                         QUrl::fromLocalFile(video));
    drainEvents();
    EXPECT_TRUE(editor->videoTile()->isVisible());

    // Back, the typed body given up ("是"), hands nothing to the composer,
    // and loses nothing of the editor's.
    EXPECT_EQ(answeringQuestion(0, [&] { editor->backForePage(); }), QStringList{"放弃编辑的内容？"});
    EXPECT_EQ(top(), composer);
    // The video stays with the editor: going back hands nothing over, and the composer gets it
    // from completeAction() at the end.
    EXPECT_TRUE(composer->model()->video().isEmpty());
    ASSERT_TRUE(editor) << "the composer keeps its one editor";
    EXPECT_TRUE(QFile::exists(video));

    composer->editBody();
    drainEvents();
    // The same object comes up again, not a new editor. That is why its video and its enabled
    // button are still there, while its text is set back to the composer's body.
    EXPECT_EQ(top(), editor.data());
    EXPECT_EQ(editor->model()->video(), video);
    EXPECT_TRUE(editor->videoTile()->isVisible());
    EXPECT_TRUE(editor->rightBtnItem()->isEnabled()) << "done as it was left";
    EXPECT_TRUE(editor->bodyView()->toPlainText().isEmpty()) << "the composer's body, which is still empty";

    // The draft was given up, so text is typed anew; completing then delivers it together with the
    // video kept from the first visit.
    editor->bodyView()->insertPlainText(QStringLiteral("正文"));
    editor->completeAction();
    drainEvents();
    EXPECT_EQ(top(), composer);
    EXPECT_EQ(composer->model()->video(), video);
    EXPECT_EQ(composer->bodyView()->toPlainText(), QStringLiteral("正文"));
}

// Typed text reads at the placeholder's size, before and after pictures;
// each picture sits on a line of its own and the lines around it keep the
// text's height, in the editor and in the composer's preview.
TEST_F(PublishScreensTest, TextAroundPicturesKeepsItsSizeInTheEditorAndThePreview)
{
    auto *composer = present<PublishShareViewController>(Routes::publishShare(false));
    ASSERT_NE(composer, nullptr);
    composer->editBody();
    drainEvents();
    auto *editor = qobject_cast<EditShareBodyViewController *>(top());
    ASSERT_NE(editor, nullptr);
    PublishTextView *body = editor->bodyView();
    // The height of one line in the field's own font, against which the typed lines before and
    // after the pictures are measured.
    const double textLine = QFontMetricsF(body->font()).height();

    QImage tall(600, 800, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    // Typed as keys and not set as a whole, so the text takes the format at the cursor. After a
    // picture that format could differ from the one before it, which "xyz" below would show.
    QTest::keyClicks(body, QStringLiteral("abc"));
    // Two pictures in one go with no text between them, so they also have to be kept on separate
    // lines from each other.
    editor->appendTextAttachment(editor->model()->storePictures({tall, tall}));
    QTest::keyClicks(body, QStringLiteral("xyz"));
    drainEvents();

    // Each line's text and height.
    auto lines = [](const QTextDocument *document) {
        // Goes through laid-out lines and not blocks, since one block can hold several lines.
        // Trimming drops separators and spaces around a line's text, so a picture's line is left
        // with its placeholder character alone.
        QList<QPair<QString, double>> out;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                out << qMakePair(block.text().mid(line.textStart(), line.textLength()).trimmed(),
                                 line.height());
            }
        }
        return out;
    };
    // Qt's documents hold an embedded object as this one character, so a picture's line can be
    // compared like text.
    const QString picture(QChar::ObjectReplacementCharacter);
    // The picture is expected to fill the width less 24 and keep its 600 to 800 shape. A screen
    // width of 320, for example, would give 296 across and about 394 in height.
    const double pictureHeight = (kScreenWidth - 24) * 800 / 600;
    auto check = [&](const QTextEdit *view) {
        const auto shown = lines(view->document());
        // Exactly four lines, so an empty line left before, between or after the pictures fails
        // here. The assertion returns from this lambda, not from the test.
        ASSERT_EQ(shown.size(), 4);
        const QString texts[] = {"abc", picture, picture, "xyz"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shown[i].first, texts[i]) << i;
            if (texts[i] == picture)
                EXPECT_NEAR(shown[i].second, pictureHeight, 1) << i;
            else
                EXPECT_NEAR(shown[i].second, textLine, 1) << i; // the placeholder's size
        }
    };
    {
        SCOPED_TRACE("editor");
        check(body);
    }
    // The composer receives the same body, and the same check then runs on its preview, so both
    // views have to agree on text size and picture height to within a pixel.
    editor->completeAction();
    drainEvents();
    ASSERT_EQ(top(), composer);
    SCOPED_TRACE("preview");
    check(composer->bodyView());
}
