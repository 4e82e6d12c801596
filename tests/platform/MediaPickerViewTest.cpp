// The phone's picker on a desktop: a grid of a folder's pictures or videos
// that fits the phone's window, other folders, one answer.
#include "platform/picker/MediaPickerView.h"

#include "support/TestRoot.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace kerav;
using namespace kerav::test;

namespace {

class MediaPickerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = QDir(TestRootListener::currentRoot()).filePath("pictures");
        QDir().mkpath(root + "/trip");
        for (const char *name : {"b.png", "a.jpg", "trip/c.png"}) {
            QImage image(120, 80, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(root + "/" + name));
        }
        QFile notes(root + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("x");
        window.resize(320, 568);
        window.show();
    }

    MediaPickerView *open(bool multiple, MediaPickerView::Kind kind = MediaPickerView::Kind::Pictures)
    {
        return MediaPickerView::present(&window, kind, root, multiple,
                                        [this](const QStringList &files) { answers.push_back(files); });
    }

    QString root;
    QWidget window;
    std::vector<QStringList> answers;
};

} // namespace

TEST_F(MediaPickerViewTest, AGridOfTheFoldersPicturesFitsThePhonesWindow)
{
    MediaPickerView *picker = open(false);
    EXPECT_EQ(picker->geometry(), window.rect());
    EXPECT_EQ(picker->shownFiles(), (QStringList{root + "/a.jpg", root + "/b.png"}));
    auto *grid = picker->findChild<QListWidget *>("MediaPickerGrid");
    ASSERT_TRUE(grid);
    EXPECT_LE(grid->gridSize().width() * MediaPickerView::kColumns, window.width());
    EXPECT_GE(grid->gridSize().width() * MediaPickerView::kColumns, window.width() - 8) << "four to a row";
    ASSERT_TRUE(waitUntil([&] { return !grid->item(1)->icon().isNull(); }))
        << "each picture gets its thumbnail";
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
    EXPECT_TRUE(guard.isNull() || guard->isHidden()) << "it goes once it answered";
}

TEST_F(MediaPickerViewTest, SeveralAreMarkedInOrderAndAnotherFolderCanBeOpened)
{
    MediaPickerView *picker = open(true);
    auto *done = picker->findChild<QPushButton *>("MediaPickerDone");
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->isEnabled());
    picker->tapFile(1);
    picker->tapFile(0);
    picker->tapFile(1);
    picker->tapFile(1);
    EXPECT_TRUE(answers.empty()) << "marking answers nothing";
    EXPECT_EQ(done->text(), "完成(2)");

    auto *back = picker->findChild<QPushButton *>("MediaPickerCancel");
    ASSERT_TRUE(back);
    picker->openFolderList();
    EXPECT_TRUE(picker->isChoosingFolder());
    EXPECT_TRUE(back->text().isEmpty() && !back->icon().isNull()) << "the bare back chevron, no \"返回\"";
    EXPECT_TRUE(picker->folderChoices().contains(root + "/trip"));
    EXPECT_TRUE(picker->folderChoices().contains(QDir(TestRootListener::currentRoot()).absolutePath()))
        << "the folder above";
    picker->showFolder(root + "/trip");
    EXPECT_FALSE(picker->isChoosingFolder());
    EXPECT_EQ(back->text(), "取消");
    EXPECT_TRUE(back->icon().isNull());
    EXPECT_EQ(picker->shownFiles(), QStringList{root + "/trip/c.png"});
    EXPECT_EQ(done->text(), "完成") << "marks stay with their folder";
    picker->tapFile(0);
    picker->finish();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QStringList{root + "/trip/c.png"});
}

TEST_F(MediaPickerViewTest, EscapeOrCancelAnswersNothingOnce)
{
    MediaPickerView *picker = open(false, MediaPickerView::Kind::Videos);
    EXPECT_TRUE(picker->shownFiles().isEmpty()) << "pictures are no videos";
    QTest::keyClick(picker, Qt::Key_Escape);
    picker->cancel();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].isEmpty());
}
