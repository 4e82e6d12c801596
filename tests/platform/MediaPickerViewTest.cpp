// The phone's picker on a desktop: a grid of a folder's pictures or videos
// that fits the phone's window, other folders, one answer.
#include "platform/picker/MediaPickerView.h"

#include "core/video/VideoFrameReader.h"
#include "platform/picker/FolderFiles.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhoneWindow.h"

#include "support/TestRoot.h"
#include "support/TestVideo.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Gives each test a small folder tree and a phone window to present pickers in. The tree has two
// pictures, a text file that must not be listed, and a subfolder with a third picture.
class MediaPickerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = QDir(TestRootListener::currentRoot()).filePath("pictures");
        QDir().mkpath(root + "/trip");
        // b.png is written before a.jpg, so a listing in order of creation would not pass for one
        // in order of name.
        for (const char *name : {"b.png", "a.jpg", "trip/c.png"}) {
            QImage image(120, 80, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(root + "/" + name));
        }
        QFile notes(root + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("x");
        // The layout checks reckon with this size, such as a row of tiles 320 points wide.
        window.resize(320, 568);
        window.show();
    }

    // A picker with its folder listed.
    MediaPickerView *open(bool multiple, MediaPickerView::Kind kind = MediaPickerView::Kind::Pictures)
    {
        // Each answer is added as its own entry, so a test can tell no answer yet (no entry) from
        // a cancelled picker (one entry with an empty list).
        MediaPickerView *picker = MediaPickerView::present(
            &window, kind, root, multiple, [this](const QStringList &files) { answers.push_back(files); });
        EXPECT_TRUE(waitFor([picker] { return !picker->isListing(); }, "the folder listed"));
        return picker;
    }
    static void show(MediaPickerView *picker, const QString &folder)
    {
        // The call returns before the files are known; without the wait a test would tap tiles
        // that are not there yet.
        picker->showFolder(folder);
        EXPECT_TRUE(waitFor([picker] { return !picker->isListing(); }, "the folder listed"));
    }

    QString root;
    PhoneWindow window;
    std::vector<QStringList> answers;
};

} // namespace

TEST_F(MediaPickerViewTest, AGridOfTheFoldersPicturesFitsThePhonesWindow)
{
    MediaPickerView *picker = open(false);
    EXPECT_EQ(picker->geometry(), window.rect());
    EXPECT_EQ(picker->shownFiles(), (QStringList{root + "/a.jpg", root + "/b.png"}));
    auto *grid = picker->findChild<QListView *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    // Four columns must fit into 320 points and leave at most 8 over, so a cell is 78 to 80 points
    // wide.
    EXPECT_LE(grid->gridSize().width() * MediaPickerView::kColumns, window.width());
    EXPECT_GE(grid->gridSize().width() * MediaPickerView::kColumns, window.width() - 8) << "four to a row";
    ASSERT_TRUE(waitUntil([&] { return picker->hasThumbnail(1); })) << "each picture gets its thumbnail";
    // Compares in window coordinates, so a widget that sticks out of a nested parent is found too.
    // Hidden widgets are left out, since their place does not show.
    for (QWidget *w : picker->findChildren<QWidget *>()) {
        if (w->isVisibleTo(picker))
            EXPECT_TRUE(window.rect().contains(QRect(w->mapTo(&window, QPoint()), w->size())))
                << w->objectName().toStdString();
    }

    // One tap picks the picture and the picker goes.
    QPointer<MediaPickerView> guard(picker);
    picker->tapFile(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QStringList{root + "/b.png"});
    // The picker may already have deleted itself, so the raw pointer must not be used here. The
    // guard is null in that case; otherwise the picker has to be hidden at least.
    EXPECT_TRUE(guard.isNull() || guard->isHidden()) << "it goes once it answered";
}

TEST_F(MediaPickerViewTest, SeveralAreMarkedInOrderAndAnotherFolderCanBeOpened)
{
    MediaPickerView *picker = open(true);
    auto *done = picker->findChild<QPushButton *>("MediaPickerDone");
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->isEnabled());
    // An odd number of taps leaves a tile marked: tile 1 gets three and tile 0 one, hence the 2 on
    // the button.
    picker->tapFile(1);
    picker->tapFile(0);
    picker->tapFile(1);
    picker->tapFile(1);
    EXPECT_TRUE(answers.empty()) << "marking answers nothing";
    EXPECT_EQ(done->text(), "完成(2)");

    auto *cancel = picker->findChild<QPushButton *>("MediaPickerCancel");
    auto *back = picker->findChild<Button *>("MediaPickerBack");
    ASSERT_TRUE(cancel && back);
    // Cancel and back share one place in the bar, so just one of them may be visible: cancel over
    // the grid, back over the folder list.
    EXPECT_FALSE(back->isVisibleTo(picker));
    picker->openFolderList();
    EXPECT_TRUE(picker->isChoosingFolder());
    EXPECT_TRUE(back->isVisibleTo(picker) && !cancel->isVisibleTo(picker)) << "the way back in its place";
    EXPECT_TRUE(back->currentTitle().isEmpty() && !back->currentImage().isNull())
        << "the bare back chevron, no \"返回\"";
    EXPECT_TRUE(picker->folderChoices().contains(root + "/trip"));
    EXPECT_TRUE(picker->folderChoices().contains(QDir(TestRootListener::currentRoot()).absolutePath()))
        << "the folder above";
    show(picker, root + "/trip");
    // Opening a folder also closes the folder list and brings the grid and the cancel button back.
    EXPECT_FALSE(picker->isChoosingFolder());
    EXPECT_TRUE(cancel->isVisibleTo(picker) && !back->isVisibleTo(picker));
    EXPECT_EQ(cancel->text(), "取消");
    EXPECT_EQ(picker->shownFiles(), QStringList{root + "/trip/c.png"});
    // The two marks made in the first folder are dropped, so the count goes and the answer below
    // can hold only files of trip.
    EXPECT_EQ(done->text(), "完成") << "marks stay with their folder";
    picker->tapFile(0);
    // With several files allowed a tap only marks; finish() is what answers.
    picker->finish();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QStringList{root + "/trip/c.png"});
}

TEST_F(MediaPickerViewTest, EscapeOrCancelAnswersNothingOnce)
{
    MediaPickerView *picker = open(false, MediaPickerView::Kind::Videos);
    EXPECT_TRUE(picker->shownFiles().isEmpty()) << "pictures are no videos";
    // Over the folder list Escape goes back to the grid, then it cancels,
    // whichever of the picker's widgets has the keys.
    picker->openFolderList();
    ASSERT_TRUE(picker->isChoosingFolder());
    QTest::keyClick(picker->findChild<QListWidget *>(), Qt::Key_Escape);
    EXPECT_FALSE(picker->isChoosingFolder());
    EXPECT_TRUE(answers.empty());
    QTest::keyClick(picker->findChild<QListView *>(), Qt::Key_Escape);
    ASSERT_EQ(answers.size(), 1u);
    // Escape has already cancelled this picker. Ending it again must not add a second entry, and
    // the one entry is the empty list.
    picker->cancel();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].isEmpty());
}

// A second tap unmarks: the answer holds what stays marked, in the order
// marked.
TEST_F(MediaPickerViewTest, ASecondTapUnmarksAPicture)
{
    struct Case
    {
        const char *name;
        // Rows of the grid, which is sorted by name: 0 is a.jpg, 1 is b.png.
        QList<int> taps;
        QString count;
        QStringList answer;
    };
    // In the second case the taps 1, 0, 1, 1 leave these marks in turn: b; b, a; a; a, b. So a.jpg
    // comes first in the answer although b.png was tapped first.
    const QList<Case> cases = {
        {"tapped twice", {1, 1, 0}, "完成(1)", {"a.jpg"}},
        {"unmarked and marked again goes last", {1, 0, 1, 1}, "完成(2)", {"a.jpg", "b.png"}},
        {"both unmarked", {0, 1, 0, 1}, "完成", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own picker on the same window, and the answers of the case before
        // would upset the count below.
        answers.clear();
        MediaPickerView *picker = open(true);
        for (const int tap : c.taps)
            picker->tapFile(tap);
        EXPECT_EQ(picker->findChild<QPushButton *>("MediaPickerDone")->text(), c.count);
        // With no mark left there is nothing to finish with, so the picker is ended by cancelling;
        // the button's text was the check.
        if (c.answer.isEmpty()) {
            picker->cancel();
            continue;
        }
        picker->finish();
        QStringList expected;
        for (const QString &name : c.answer)
            expected << root + "/" + name;
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], expected);
    }
}

// A tap repaints its own tile, and on an unmark the tiles whose place moved.
TEST_F(MediaPickerViewTest, ATapRepaintsOnlyTheTilesItChanges)
{
    // Adds m00.png to m29.png, which sort after a.jpg and b.png: 32 tiles in all, so row 5 is
    // m03.png.
    for (int i = 0; i < 30; ++i) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(root + QStringLiteral("/m%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    }
    MediaPickerView *picker = open(true);
    auto *grid = picker->findChild<QAbstractItemView *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    // A thumbnail that comes in repaints its tile as well. Recording starts once none is pending,
    // so that only the taps are counted.
    WAIT_FOR(!picker->thumbnailsPending());
    QList<int> repainted;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         // Spells out each row of the range. A single signal from 5 to 20 would
                         // thus show as 16 repainted rows and fail the check.
                         for (int row = from.row(); row <= to.row(); ++row)
                             repainted << row;
                     });
    picker->tapFile(5);
    picker->tapFile(9);
    picker->tapFile(20);
    EXPECT_EQ(repainted, (QList<int>{5, 9, 20}));
    repainted.clear();
    picker->tapFile(5);
    // Rows 5, 9 and 20 were marked as 1, 2 and 3. Without row 5 the other two become 1 and 2, so
    // all three tiles look different.
    EXPECT_EQ(repainted, (QList<int>{5, 9, 20})) << "9 and 20 move up a place";
}

// Thumbnails read together are shown together, but each tile whose
// thumbnail is in is repainted.
TEST_F(MediaPickerViewTest, EveryThumbnailReadIsShown)
{
    for (int i = 0; i < 40; ++i) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        ASSERT_TRUE(image.save(root + QStringLiteral("/s%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    }
    // Presented without open(), which waits for the listing: thumbnails could then come in before
    // the recorder below is connected and be missed.
    MediaPickerView *picker = MediaPickerView::present(&window, MediaPickerView::Kind::Pictures, root, true,
                                                       [](const QStringList &) {});
    auto *grid = picker->findChild<QAbstractItemView *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    // A set, since a tile may be repainted more than once and only whether it was matters here.
    QSet<int> repainted;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         for (int row = from.row(); row <= to.row(); ++row)
                             repainted << row;
                     });
    // Row 0 is waited for as well, so that reading has really begun and it is not only that
    // nothing was pending yet.
    WAIT_FOR(!picker->thumbnailsPending() && picker->hasThumbnail(0));
    int read = 0;
    for (int row = 0; row < picker->shownFiles().size(); ++row) {
        // Tiles out of view may have no thumbnail and are passed over; the count below keeps the
        // loop from passing with none read.
        if (picker->hasThumbnail(row)) {
            ++read;
            EXPECT_TRUE(repainted.contains(row)) << row;
        }
    }
    // Four rows of four make 16 tiles, out of the 42 pictures in the folder.
    EXPECT_GE(read, MediaPickerView::kColumns * 4) << "the tiles in view";
    picker->cancel();
}

// Thumbnails are read for the tiles in view, and for others once they come
// into view.
TEST_F(MediaPickerViewTest, ThumbnailsAreReadForTheTilesInView)
{
    // With a.jpg and b.png this makes 202 files, far more than the window can show, so the last
    // row starts out of view.
    for (int i = 0; i < 200; ++i) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(root + QStringLiteral("/t%1.png").arg(i, 3, 10, QLatin1Char('0'))));
    }
    MediaPickerView *picker = open(false);
    auto *grid = picker->findChild<QAbstractItemView *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    const int last = int(picker->shownFiles().size()) - 1;
    // Reading has to come to rest first. Asked any earlier, the check that the last tile has no
    // thumbnail would also pass if all of them were about to be read.
    WAIT_FOR(!picker->thumbnailsPending() && picker->hasThumbnail(0));
    EXPECT_FALSE(picker->hasThumbnail(last));
    grid->scrollToBottom();
    WAIT_FOR(!picker->thumbnailsPending() && picker->hasThumbnail(last));
}

// A video's tile shows its clip's first frame, upright, cut to the tile's
// middle square; a file that is no clip keeps the plain tile.
TEST_F(MediaPickerViewTest, AVideosTileShowsItsClipsFirstFrame)
{
    const QString videos = root + "/clips";
    ASSERT_TRUE(QDir().mkpath(videos));
    // Written left half red, right half blue; turned a quarter, red is on top.
    ASSERT_TRUE(writeTestVideo(videos + "/flat.mp4", 64, 32, 0));
    // Upright, this 64 x 32 frame stands 32 wide and 64 high, so the clip tells whether the tile
    // heeds the turn.
    ASSERT_TRUE(writeTestVideo(videos + "/turned.mp4", 64, 32, 90));
    QFile broken(videos + "/broken.mp4");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no clip in here");
    broken.close();
    // The frame reader (linked in by this use) is the one the picker reads with.
    ASSERT_FALSE(VideoFrameReader::frameAt(videos + "/flat.mp4").isNull());

    MediaPickerView *picker = open(false, MediaPickerView::Kind::Videos);
    show(picker, videos);
    ASSERT_EQ(picker->shownFiles(),
              (QStringList{videos + "/broken.mp4", videos + "/flat.mp4", videos + "/turned.mp4"}));
    // The broken clip has to count as done although it gives no picture; if it stayed pending,
    // this wait would run out.
    WAIT_FOR(!picker->thumbnailsPending());
    EXPECT_FALSE(picker->hasThumbnail(0));
    EXPECT_TRUE(picker->hasThumbnail(1));
    EXPECT_TRUE(picker->hasThumbnail(2));

    auto *grid = picker->findChild<QListView *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    // Looks at what is painted, since hasThumbnail() alone would not show a picture that is turned
    // or cut wrongly.
    const QImage shot = grid->viewport()->grab().toImage();
    // The cell less one point on each side; the sample points count from the top left corner of
    // this rectangle.
    const auto tile = [&](int row) {
        return grid->visualRect(grid->model()->index(row, 0)).adjusted(1, 1, -1, -1);
    };
    // The bounds are loose because video coding and scaling shift pure red and blue a little.
    const auto reddish = [](QColor c) { return c.red() > 150 && c.blue() < 100; };
    const auto bluish = [](QColor c) { return c.blue() > 150 && c.red() < 100; };
    struct Case
    {
        int row;
        // Where red and blue lie in the tile, from its top left.
        QPoint red;
        QPoint blue;
    };
    const QRect first = tile(1);
    // Eight points in from the far side: a cell of 80 points leaves 78 here, so far is 70. It
    // serves for both directions, the tile being square.
    const int far = first.width() - 8;
    // The middle 32 x 32 of the flat frame still holds half of each colour, red on the left and
    // blue on the right. In the turned frame red is above blue.
    for (const Case &c : {Case{1, QPoint(8, 8), QPoint(far, 8)}, Case{2, QPoint(8, 8), QPoint(8, far)}}) {
        SCOPED_TRACE(c.row);
        const QPoint at = tile(c.row).topLeft();
        EXPECT_TRUE(reddish(shot.pixelColor(at + c.red))) << shot.pixelColor(at + c.red).name().toStdString();
        EXPECT_TRUE(bluish(shot.pixelColor(at + c.blue)))
            << shot.pixelColor(at + c.blue).name().toStdString();
    }
    EXPECT_EQ(shot.pixelColor(tile(0).topLeft() + QPoint(4, 4)), QColor(40, 44, 52)) << "the plain tile";
}

// The folder's files of the kind only (regular files, or links to one; no
// hidden file), and its name on one line however it is written.
TEST_F(MediaPickerViewTest, ListsRegularFilesUnderItsNameOnOneLine)
{
    // Both characters are legal in a folder's name but awkward on a button: the line break would
    // make the title taller, and a single ampersand would be taken for a shortcut mark, so it has
    // to be doubled.
    const QString odd = root + "/two\nlines & more";
    ASSERT_TRUE(QDir().mkpath(odd));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(odd + "/a.png"));
    ASSERT_TRUE(image.save(odd + "/.hidden.png"));
    ASSERT_TRUE(QFile::link(odd + "/a.png", odd + "/b.png"));
    // This and the next two are pictures by name only: a link to a device, a link to nothing and a
    // folder. Reading the device as a picture would find no end.
    ASSERT_TRUE(QFile::link("/dev/zero", odd + "/zero.jpg"));
    ASSERT_TRUE(QFile::link(odd + "/gone.png", odd + "/dangling.png"));
    ASSERT_TRUE(QDir().mkpath(odd + "/folder.jpg"));

    MediaPickerView *picker = open(false);
    show(picker, odd);
    EXPECT_EQ(picker->shownFiles(), (QStringList{odd + "/a.png", odd + "/b.png"}));
    auto *title = picker->findChild<QPushButton *>("MediaPickerFolder");
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->text().contains('\n')) << title->text().toStdString();
    EXPECT_TRUE(title->text().startsWith("two lines && more")) << title->text().toStdString();
    EXPECT_EQ(title->height(), MediaPickerView::kBarHeight);
    WAIT_FOR(!picker->thumbnailsPending());
    // The second file is the link, so a picture is read through it as well.
    EXPECT_TRUE(picker->hasThumbnail(0) && picker->hasThumbnail(1));
}

// A file is of the kind by its suffix, in either case, after a name.
TEST_F(MediaPickerViewTest, AFilesSuffixTellsItsKindInEitherCase)
{
    const QString suffixes = root + "/suffixes";
    ASSERT_TRUE(QDir().mkpath(suffixes));
    // The last suffix decides, so x.jpg.txt is no picture, and the bare name jpg has no suffix at
    // all. clip.mp4 belongs to the other kind.
    for (const QString &name :
         {"UP.JPG", "mixed.Png", "合照.jpeg", "x.jpg.txt", "jpg", "notes.txt", "clip.mp4"}) {
        // The files stay empty, since the listing goes by the name and does not look inside.
        QFile file(suffixes + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    MediaPickerView *picker = open(false);
    show(picker, suffixes);
    // mixed.Png comes before UP.JPG because case does not count in the order; by plain character
    // codes the capital U would come first.
    EXPECT_EQ(picker->shownFiles(),
              (QStringList{suffixes + "/mixed.Png", suffixes + "/UP.JPG", suffixes + "/合照.jpeg"}));
}

// The bar sits where every screen's does, under the status bar, in the
// skin's bar colours; the folder list offers nothing above the root.
TEST_F(MediaPickerViewTest, TheBarIsAScreensBarInTheSkinsColours)
{
    // Colours that no default is likely to share, so a match shows that they came through the
    // resolver.
    const QColor bar(10, 60, 110), text(250, 240, 100);
    AlertView::setColorResolver([&](const QString &key) {
        if (key == "Theme_Color")
            return bar;
        if (key == "Nav_Btn_Tint_Color" || key == "Nav_Bar_Title_Color")
            return text;
        return QColor();
    });
    MediaPickerView *picker = open(true);
    auto *cancel = picker->findChild<QPushButton *>("MediaPickerCancel");
    auto *grid = picker->findChild<QWidget *>("MediaPickerGrid");
    ASSERT_TRUE(cancel && grid);
    EXPECT_EQ(cancel->geometry().top(), MediaPickerView::kStatusBarHeight);
    EXPECT_EQ(cancel->height(), MediaPickerView::kBarHeight);
    EXPECT_EQ(grid->geometry().top(), MediaPickerView::kStatusBarHeight + MediaPickerView::kBarHeight);
    const QImage shot = picker->grab().toImage();
    EXPECT_EQ(shot.pixelColor(160, 5), bar) << "under the status bar";
    EXPECT_EQ(shot.pixelColor(160, 60), bar);
    EXPECT_TRUE(cancel->styleSheet().contains(text.name(QColor::HexArgb))) << "the bar's text colour";
    // The resolver refers to this test's local colours and is shared by the whole program, so it
    // must not stay set once they are gone.
    AlertView::setColorResolver({});

    struct Case
    {
        QString folder;
        QString parentRow; // empty: none
    };
    // The root folder has no row for a folder above. The one above /tmp is the root, which has no
    // name and is shown by its path; otherwise the folder's bare name is shown.
    const QList<Case> cases = {{"/", {}},
                               {"/tmp", "上一级（/）"},
                               {root, "上一级（" + QDir(TestRootListener::currentRoot()).dirName() + "）"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        picker->showFolder(c.folder);
        picker->openFolderList();
        auto *list = picker->findChild<QListWidget *>("MediaPickerFolders");
        ASSERT_TRUE(list);
        // Gathers every such row, so that a doubled one fails the check as well as a missing one.
        QStringList parents;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith("上一级"))
                parents << list->item(i)->text();
        EXPECT_EQ(parents, c.parentRow.isEmpty() ? QStringList() : QStringList{c.parentRow});
    }
}

// The leftmost column, in the widget's own coordinates, where a row of its
// picture strays from the colour at its left edge; -1 for none.
int firstInk(const QImage &shot, int fromRow, int toRow)
{
    int first = -1;
    for (int y = fromRow; y < toRow; ++y) {
        // Each row is measured against its own first pixel, so a ground that changes from row to
        // row is not taken for ink. Column 0 itself must be free of ink for this.
        const QColor ground = shot.pixelColor(0, y);
        // Stops at half the width, 160 of 320, so that nothing on the right side of the bar is
        // found.
        for (int x = 0; x < shot.width() / 2; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The three channel differences are added up. White on (10, 60, 110) gives 245 + 195 +
            // 145 = 585 and counts; an edge pixel blended at a quarter of that, about 146, does
            // not.
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) +
                    qAbs(c.blue() - ground.blue()) >
                200) {
                if (first < 0 || x < first)
                    first = x;
                // Later pixels of this row lie further right and cannot lower the result.
                break;
            }
        }
    }
    return first;
}

TEST_F(MediaPickerViewTest, TheFolderListsBackChevronStandsWhereEveryBarsDoes)
{
    MediaPickerView *picker = open(true);
    picker->openFolderList();
    ASSERT_TRUE(picker->isChoosingFolder());
    const int top = MediaPickerView::kStatusBarHeight;
    // Leaves out 4 rows at the top and bottom of the bar, so that a line along its edge is not
    // taken for the chevron. The plain bar below is read over the same rows, 4 to 40 of 44.
    const int inPicker = firstInk(picker->grab().toImage(), top + 4, top + MediaPickerView::kBarHeight - 4);

    QWidget bar;
    bar.resize(320, 44);
    bar.setAutoFillBackground(true);
    QPalette palette = bar.palette();
    // The ground, and below it the chevron's colour, are taken from the picker's own picture, so
    // that the threshold in firstInk() cuts both chevrons at the same point. The colour is read at
    // the tip, halfway down the bar.
    palette.setColor(QPalette::Window, picker->grab().toImage().pixelColor(160, top + 2));
    bar.setPalette(palette);
    // Wherever its frame, a bar's back control puts its chevron at one place.
    NavigationBar::makeBackButton(picker->grab().toImage().pixelColor(inPicker, top + 22), &bar,
                                  QRectF(0, 0, 44, 44));
    const int onABar = firstInk(bar.grab().toImage(), 4, 40);
    // Without this, finding no chevron in either picture would give -1 twice and pass as equal.
    ASSERT_GE(onABar, 0);
    EXPECT_NEAR(inPicker, onABar, 1) << "the chevron, not the middle of a 44-point button";
}

// The next picker of its kind opens where files were last picked, as long as
// that folder is there.
TEST_F(MediaPickerViewTest, ThePickerOpensWhereFilesWereLastPicked)
{
    EXPECT_EQ(MediaPickerView::lastFolder(MediaPickerView::Kind::Pictures), QString());
    // A video picked elsewhere moves the videos' place alone.
    QFile clip(root + "/trip/clip.mp4");
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("x");
    clip.close();
    MediaPickerView *videos = open(false, MediaPickerView::Kind::Videos);
    show(videos, root + "/trip");
    videos->tapFile(0);
    ASSERT_EQ(answers.size(), 1u);
    // The pick itself stores the folder; merely showing a folder is not what is remembered.
    EXPECT_EQ(MediaPickerView::lastFolder(MediaPickerView::Kind::Videos), root + "/trip");
    EXPECT_EQ(MediaPickerView::lastFolder(MediaPickerView::Kind::Pictures), QString());
    answers.clear();
    // ImagePicker starts from the pictures' place, which the pick of a video has not moved.
    EXPECT_NE(ImagePicker::startFolder(), root + "/trip");
    MediaPickerView *picker = open(false);
    EXPECT_EQ(picker->folder(), root);
    show(picker, root + "/trip");
    picker->tapFile(0);
    ASSERT_EQ(answers.size(), 1u);

    // open() passes root each time, yet the picker starts in trip: a remembered folder goes before
    // the one passed in, which serves only until there is something to remember.
    EXPECT_EQ(open(false)->folder(), root + "/trip");
    EXPECT_EQ(ImagePicker::startFolder(), root + "/trip");
    EXPECT_EQ(open(false, MediaPickerView::Kind::Videos)->folder(), root + "/trip")
        << "videos keep their own";
    // So far both kinds remember trip, which cannot tell one shared place from two. A video picked
    // in clips moves the videos' place and has to leave the pictures' at trip.
    ASSERT_TRUE(QDir().mkpath(root + "/clips"));
    ASSERT_TRUE(QFile::copy(root + "/trip/clip.mp4", root + "/clips/clip.mp4"));
    MediaPickerView *more = open(false, MediaPickerView::Kind::Videos);
    show(more, root + "/clips");
    more->tapFile(0);
    EXPECT_EQ(open(false)->folder(), root + "/trip") << "pictures keep theirs";

    ASSERT_TRUE(QDir(root + "/trip").removeRecursively());
    // The remembered folder no longer exists, so the one passed to present() is used again.
    EXPECT_EQ(open(false)->folder(), root);
}

// A folder is listed off the main thread: showing it returns at once, the
// files come after, and of two folders asked the last is the one shown.
TEST_F(MediaPickerViewTest, AFolderIsListedOffTheMainThread)
{
    MediaPickerView *picker = open(false);
    // Called without the show() helper, because the state right after the call, before any result
    // is in, is what counts here.
    picker->showFolder(root + "/trip");
    EXPECT_TRUE(picker->isListing());
    EXPECT_TRUE(picker->shownFiles().isEmpty());
    // Thumbnails count as pending while the listing runs, although no file is known yet, so a wait
    // on this alone does not end too early.
    EXPECT_TRUE(picker->thumbnailsPending());
    // Asked for while trip may still be being listed, so the result for trip can arrive after it
    // is no longer wanted.
    picker->showFolder(root);
    WAIT_FOR(!picker->isListing());
    // Gives a late result for trip the chance to arrive; if it were taken, it would replace the
    // files checked below.
    drainEvents();
    EXPECT_EQ(picker->folder(), root);
    EXPECT_EQ(picker->shownFiles(), (QStringList{root + "/a.jpg", root + "/b.png"}));
}

// Files come by name whatever its case; names alike but for case in a fixed
// order.
TEST_F(MediaPickerViewTest, FilesComeByNameWhateverItsCase)
{
    const QString mixed = root + "/mixed";
    ASSERT_TRUE(QDir().mkpath(mixed));
    const QStringList names{"b.png",
                            "a.png",
                            "Ä.png",
                            "C.png",
                            "A.png",
                            "ä.png",
                            "B.png",
                            "picture-of-the-day-2.png",
                            "Picture-Of-The-Day-10.png",
                            "picture-of-the-day-10.png"};
    // Needs a file system that tells a.png from A.png; on one that does not, the later save would
    // replace the earlier file.
    for (const QString &name : names) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        ASSERT_TRUE(image.save(mixed + "/" + name, "PNG"));
    }
    MediaPickerView *picker = open(false);
    show(picker, mixed);
    QStringList shown;
    for (const QString &file : picker->shownFiles())
        shown << QFileInfo(file).fileName();
    // Case decides only between names that are otherwise alike, and the capital then comes first.
    // Digits are compared as characters, so 10 comes before 2, and the umlauts follow the plain
    // letters, not A.
    EXPECT_EQ(shown, (QStringList{"A.png", "a.png", "B.png", "b.png", "C.png", "Picture-Of-The-Day-10.png",
                                  "picture-of-the-day-10.png", "picture-of-the-day-2.png", "Ä.png", "ä.png"}))
        << "names alike far into them are compared whole";
}

// A name whose bytes are not UTF-8 has no text that opens its file: it is
// left out, so every path listed names its own file and no two files show
// as one.
TEST_F(MediaPickerViewTest, EveryListedPathNamesItsOwnFile)
{
    const QString odd = root + "/bytes";
    ASSERT_TRUE(QDir().mkpath(odd));
    const QByteArray folder = QFile::encodeName(odd) + '/';
    // Two of these names differ in a single bad byte. Decoded with a replacement character they
    // would show as the same text, and that text would open neither file.
    for (const char *name : {"ok.jpg", "合照.jpg", "bad\xff.jpg", "bad\xfe.jpg", "cut\xe4\xb8.jpg",
                             "long\xc0\xaf.png", "lone\xed\xa0\x80.png"}) {
        // The raw call takes the name's bytes as they are; a path held in a QString would be
        // encoded anew and could not carry them.
        const int fd = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    // Called directly, without a picker, so the result is there on return and no wait is needed.
    const FolderFiles files = MediaPickerView::listFolder(odd, MediaPickerView::Kind::Pictures);
    const QStringList paths = files.paths();
    EXPECT_EQ(paths, (QStringList{odd + "/ok.jpg", odd + "/合照.jpg"}));
    for (const QString &path : paths)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
}

// The folder list opens at its top, the folder above in sight, however far
// it was scrolled before.
TEST_F(MediaPickerViewTest, TheFolderListOpensAtItsTop)
{
    // Folders f00 to f39 and the row for the folder above make more than 40 rows, enough for the
    // list to scroll.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/many/f%1").arg(i, 2, 10, QLatin1Char('0'))));
    MediaPickerView *picker = open(false);
    show(picker, root + "/many");
    auto *list = picker->findChild<QListWidget *>("MediaPickerFolders");
    ASSERT_TRUE(list);
    // The second round is the telling one: the same list widget is opened again after the first
    // round left it scrolled to its end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        picker->openFolderList();
        // Lets a pending layout run, so that the item's rectangle is the one that would be seen.
        QCoreApplication::processEvents();
        ASSERT_GT(list->count(), 40);
        ASSERT_TRUE(list->item(0)->text().startsWith("上一级"));
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
        list->scrollToBottom();
        // Opening the folder closes the list, so that the next round really opens it anew.
        show(picker, root + "/many");
    }
}
