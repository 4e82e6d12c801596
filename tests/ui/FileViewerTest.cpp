/*
 * Drives the attachment page through downloads from a fake server and checks what its button,
 * labels, progress bar and content view show. A typical test opens a viewer on a navigation stack,
 * presses the button by passing its tag to downloadAction, and waits for the tag to change,
 * because the tag tells which stage the page has reached. SYDownloadManager derives the local path
 * from the URL, so tests can read the stored file or plant one beside it. The opener that receives
 * files for other applications is shared, so a test that replaces it puts an empty one back at its
 * end. The FileViewerRules tests need no screen and call static functions of the model.
 */
#include "ui/files/FileBrowserViewController.h"

#include "core/Globals.h"
#include "core/model/FileVo.h"
#include "net/download/SYDownloadManager.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "support/DownloadListener.h"
#include "support/FakeServer.h"
#include "support/Markup.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/files/DocumentInteractionController.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using Kind = FileBrowserViewController::ContentKind;

namespace {

// The bytes run through a to z over and over, so a body joined at a wrong offset differs from the
// original unless the shift is a multiple of 26.
QByteArray bytesOf(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

QByteArray pdfBytes()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Kerav"));
    // Ending the painter makes the writer finish the document in the buffer. Without this the data
    // could be returned before the end of the PDF had been written.
    painter.end();
    return data;
}

struct FileViewer : test::ScreenTest
{
    void TearDown() override
    {
        ScreenTest::TearDown();
        server.settleClient();
    }

    // The size is what the sender announced and need not match what the server sends. A plain
    // controller lies beneath the viewer, so the back button has a page to return to.
    FileBrowserViewController *open(const QString &name, const QString &path, quint64 size)
    {
        auto file = std::make_shared<FileVo>();
        file->strName = name;
        file->strFileURL = server.baseUrl(path);
        file->lFileSize = size;
        auto *viewer = new FileBrowserViewController;
        viewer->setM_fileVo(file);
        show<NavigationController>(new ViewController);
        return push(viewer);
    }
    static int tag(FileBrowserViewController *viewer) { return Views::tag(viewer->downloadButton()); }
    // The button may not have been created yet, hence the null check. isHidden() asks only about
    // the button itself, whereas isVisible() would also depend on its parents being on screen.
    static bool moreShown(FileBrowserViewController *viewer)
    {
        return viewer->rightNavButton() && !viewer->rightNavButton()->isHidden();
    }

    test::FakeServer server;
};

} // namespace

TEST_F(FileViewer, DownloadsResumesAndOffersToOpen)
{
    const QByteArray body = bytesOf(300000);
    // The first reply stops after 120000 of the 300000 bytes, so that it can be broken off. The
    // second honours a range and lets the resumed transfer finish.
    server.on("GET", "/files/a.zip",
              QList<Reply>{Reply::text(body, 200, "application/zip").acceptRanges().holdAfterBytes(120000),
                           Reply::text(body, 200, "application/zip").acceptRanges()});
    auto *viewer = open("报告.zip", "files/a.zip", body.size());

    EXPECT_EQ(tag(viewer), FileBrowserViewController::kTagDownload);
    EXPECT_EQ(viewer->downloadButton()->title(), QStringLiteral("下载文件"));
    EXPECT_FALSE(moreShown(viewer));
    EXPECT_EQ(viewer->fileNameLabel()->text(), QStringLiteral("报告.zip"));
    // The label comes from the announced size before anything is downloaded: 300000 / 1024 =
    // 292.97.
    EXPECT_EQ(viewer->fileSizeLabel()->text(), QStringLiteral("292.97 KB"));

    viewer->downloadAction(tag(viewer));
    EXPECT_TRUE(viewer->downloadButton()->isHidden());
    EXPECT_FALSE(viewer->progressContainer()->isHidden());
    // The transfer breaks off once bytes have come: the page offers to resume.
    WAIT_FOR(viewer->progressBar()->value() > 0);
    server.dropHeldConnections();
    WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagResume);
    EXPECT_EQ(viewer->downloadButton()->title(), QStringLiteral("恢复下载"));
    EXPECT_FALSE(viewer->downloadButton()->isHidden());
    EXPECT_TRUE(viewer->progressContainer()->isHidden());
    EXPECT_EQ(viewer->model()->m_request(), nullptr);

    // The label is read once right after the press and then whenever its text differs during the
    // wait. Entry 1 is therefore the first change after resuming, the one that must not begin at 0
    // B.
    QStringList progress;
    viewer->downloadAction(tag(viewer));
    progress.append(viewer->progressLabel()->text());
    ASSERT_TRUE(test::waitUntil([&] {
        const QString text = viewer->progressLabel()->text();
        if (progress.last() != text)
            progress.append(text);
        return tag(viewer) == FileBrowserViewController::kTagOpenWithOtherApp;
    }));
    // Progress counts from the bytes already present.
    ASSERT_GE(progress.size(), 2);
    EXPECT_TRUE(progress.at(1).startsWith(QStringLiteral("下载中...("))) << progress.at(1).toStdString();
    EXPECT_FALSE(progress.at(1).startsWith(QStringLiteral("下载中...(0 B"))) << progress.at(1).toStdString();
    const auto ranged = test::rangedRequests(server, "/files/a.zip");
    ASSERT_EQ(ranged.size(), 1);
    // Bytes 0 to 119999 are already on disk, so the next one wanted has offset 120000.
    EXPECT_EQ(ranged.at(0).header("Range"), "bytes=120000-");

    // Complete and not viewable here: open elsewhere, and "更多".
    EXPECT_EQ(viewer->downloadButton()->title(), QStringLiteral("用其他应用打开"));
    EXPECT_TRUE(moreShown(viewer));
    QFile file(SYDownloadManager::getFilePathByURL(server.baseUrl("files/a.zip")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both parts must join exactly. Since 120000 leaves 10 when divided by 26, the second part
    // begins with 'k'; a transfer that had started over and been appended would put 'a' there.
    EXPECT_EQ(file.readAll(), body);

    QUrl opened;
    // The opener records the URL and reports success without starting any application. It holds a
    // reference to the local variable, so it has to be taken out before the test returns.
    DocumentInteractionController::setOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    viewer->downloadAction(FileBrowserViewController::kTagOpenWithOtherApp);
    ASSERT_FALSE(AlertView::visibleAlerts().isEmpty());
    // The press alone opens nothing: it brings up a menu, and the file is handed over only when
    // button 1 of that menu is chosen.
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(opened, QUrl::fromLocalFile(file.fileName()));
    DocumentInteractionController::setOpener({});

    // "重新下载" deletes the file and starts afresh at once.
    viewer->actionSheetDidDismissWithButtonIndex(0);
    EXPECT_FALSE(viewer->progressContainer()->isHidden());
    // The count is read before the wait, so its growth afterwards shows that the file was fetched
    // again and not taken from disk.
    const int asked = server.countOf("/files/a.zip");
    WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagOpenWithOtherApp);
    EXPECT_GT(server.countOf("/files/a.zip"), asked);
    EXPECT_FALSE(server.requestsTo("/files/a.zip").last().hasHeader("Range"));
    // Still the one ranged request from the earlier resume: the repeated download asked for the
    // whole file.
    EXPECT_EQ(test::rangedRequests(server, "/files/a.zip").size(), 1);
}

TEST_F(FileViewer, DownloadingAgainDropsAPartialFileLeftBeside)
{
    const QByteArray body = bytesOf(5000);
    server.on("GET", "/files/r.zip", Reply::text(body, 200, "application/zip").acceptRanges());
    auto *viewer = open("r.zip", "files/r.zip", body.size());
    viewer->downloadAction(FileBrowserViewController::kTagDownload);
    WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagOpenWithOtherApp);
    const QString path = SYDownloadManager::getFilePathByURL(server.baseUrl("files/r.zip"));
    // An unfinished transfer is kept under the final path with "_temp" added. If these 11 bytes
    // survived, the repeat would ask for the rest from offset 11 and the result would begin with
    // stale text.
    QFile stale(path + "_temp");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale bytes");
    // Closing flushes the bytes to disk, so the partial file really has content when the repeat
    // begins.
    stale.close();

    viewer->actionSheetDidDismissWithButtonIndex(0);
    WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagOpenWithOtherApp);
    ASSERT_EQ(server.countOf("/files/r.zip"), 2);
    EXPECT_FALSE(server.requestsTo("/files/r.zip").at(1).hasHeader("Range"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
}

TEST_F(FileViewer, ProgramsAreNeverHandedToTheDesktop)
{
    // The cases cover suffixes in different letter case and a file without one. The ELF literal is
    // split in two because E is a hex digit and would be read as part of the escape before it. The
    // zip bytes carry their length explicitly.
    const struct
    {
        const char *path;
        QByteArray body;
        bool handedOver;
    } cases[] = {
        {"files/run.sh", "echo hi\n", false},
        {"files/app.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", false},
        {"files/setup.EXE", "MZ\x90\x00", false},
        {"files/tool.AppImage",
         "\x7f"
         "ELF",
         false},
        // No suffix: the content says what it is.
        {"files/script", "#!/bin/sh\necho hi\n", false},
        {"files/notes.zip", QByteArray("PK\x03\x04", 4), true},
    };
    QUrl opened;
    DocumentInteractionController::setOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // The URL recorded for an earlier case must not count for this one.
        opened.clear();
        server.on("GET", QStringLiteral("/") + c.path, Reply::text(c.body, 200, "application/octet-stream"));
        // The sender's name says nothing of what the file is.
        auto *viewer = open("报告.zip", c.path, c.body.size());
        viewer->downloadAction(FileBrowserViewController::kTagDownload);
        // Programs download like other files and get the same button; the refusal comes only when
        // the file is about to be handed over.
        WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagOpenWithOtherApp);
        const QString local = SYDownloadManager::getFilePathByURL(server.baseUrl(c.path));
        EXPECT_EQ(DocumentInteractionController::mayHandOver(local), c.handedOver);

        // Both ways to open are tried: -1 stands for the main button, and 2 is the index of the
        // choice in the "更多" menu.
        for (int index : {-1, 2}) {
            if (index < 0)
                viewer->downloadAction(FileBrowserViewController::kTagOpenWithOtherApp);
            else
                viewer->actionSheetDidDismissWithButtonIndex(index);
            AlertView *menu = nullptr;
            for (AlertView *alert : AlertView::visibleAlerts()) {
                // The menu is picked out by its object name, so another alert on show is not
                // mistaken for it. For a program no such menu may appear.
                if (alert->objectName() == QStringLiteral("OpenInMenu"))
                    menu = alert;
            }
            ASSERT_EQ(menu != nullptr, c.handedOver);
            if (menu)
                menu->dismissWithClickedButtonIndex(1, false);
            EXPECT_EQ(opened.isEmpty(), !c.handedOver);
        }
        // Each pass of the loop shows a new navigation stack, so the old one goes first, together
        // with its viewer and whatever events are still queued.
        delete navigation();
        test::drainEvents();
    }
    DocumentInteractionController::setOpener({});
}

TEST_F(FileViewer, CancelLeavesAResumablePartialFile)
{
    const QByteArray body = bytesOf(400000);
    // The first reply leaves a partial file of 100000 bytes once it is dropped. The second stays
    // open until released, so the resumed transfer can't finish before it is cancelled.
    server.on("GET", "/files/slow.zip",
              QList<Reply>{
                  Reply::text(body, 200, "application/zip").acceptRanges().holdAfterBytes(100000).delay(50),
                  Reply::text(body, 200, "application/zip").acceptRanges().untilReleased()});
    auto *viewer = open("slow.zip", "files/slow.zip", body.size());
    viewer->downloadAction(FileBrowserViewController::kTagDownload);
    WAIT_FOR(viewer->progressBar()->value() > 0);
    server.dropHeldConnections();
    WAIT_FOR(tag(viewer) == FileBrowserViewController::kTagResume);

    viewer->downloadAction(FileBrowserViewController::kTagResume);
    // The cancel has to meet a live request, so the test waits until the model holds one.
    WAIT_FOR(viewer->model()->m_request() != nullptr);
    viewer->cancelAction();
    // Cancelling brings back Resume and not Download, because the partial file stays. The page
    // shows this at once, without waiting for the server.
    EXPECT_EQ(tag(viewer), FileBrowserViewController::kTagResume);
    EXPECT_FALSE(viewer->downloadButton()->isHidden());
    EXPECT_TRUE(viewer->progressContainer()->isHidden());

    // Leaving stops what runs.
    viewer->downloadAction(FileBrowserViewController::kTagResume);
    // The QPointer turns null if the operation is deleted, so it never dangles. It is filled
    // inside the wait condition, which ends once the second resume has a request.
    QPointer<SYHTTPRequestOperation> running;
    WAIT_FOR(!(running = viewer->model()->m_request()).isNull());
    viewer->backButtonClicked();
    test::drainEvents();
    // The shared manager is asked, since the viewer may be gone after the back button. Its empty
    // list shows that the transfer itself has stopped and was not merely let go by the page.
    EXPECT_TRUE(SYDownloadManager::sharedDownloadManager()->aryHTTPRequest().isEmpty());
}

TEST_F(FileViewer, ShowsAPdfInside)
{
    const QByteArray pdf = pdfBytes();
    server.on("GET", "/files/doc.pdf", Reply::text(pdf, 200, "application/pdf"));
    // The shown name ends in .PDF and the URL in .pdf; the page must treat both as a PDF.
    auto *viewer = open("设计说明.PDF", "files/doc.pdf", pdf.size());
    viewer->downloadAction(FileBrowserViewController::kTagDownload);
    WAIT_FOR(viewer->contentView() != nullptr);
    EXPECT_EQ(viewer->shownKind(), Kind::Pdf);
    EXPECT_NE(qobject_cast<ScrollView *>(viewer->contentView()), nullptr);
    // One page with a picture is enough, which shows that the document was rendered and not just
    // given empty views.
    bool drawn = false;
    for (ImageView *page : viewer->contentView()->findChildren<ImageView *>())
        drawn = drawn || !page->image().isNull();
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(viewer->pageView()->isHidden());
    EXPECT_TRUE(moreShown(viewer));
    // The content begins under the navigation bar and takes the rest of the 320 by 568 screen, so
    // its lower edge lies at 568.
    EXPECT_EQ(Views::frame(viewer->contentView()), QRectF(0, NAV_BAR_HEIGHT, 320, 568 - NAV_BAR_HEIGHT));
}

TEST_F(FileViewer, ProgressWithoutALengthKeepsTheBarEmpty)
{
    auto *viewer = open("a.zip", "files/none.zip", 0);
    // The update goes into the model and the page has to follow it. A length of 0 means unknown,
    // so the bar stays at 0 although 500 bytes have come; 512 of 1024 then fills half of it.
    viewer->model()->updateDownloadProgress(nullptr, 500, 0);
    EXPECT_EQ(viewer->progressBar()->value(), 0);
    viewer->model()->updateDownloadProgress(nullptr, 512, 1024);
    EXPECT_EQ(viewer->progressBar()->value(), viewer->progressBar()->maximum() / 2);
    EXPECT_EQ(viewer->progressLabel()->text(), QStringLiteral("下载中...(512 B/1024 B)"));
}

TEST(FileViewerRules, ContentKinds)
{
    struct Case
    {
        QString name;
        QString path;
        Kind kind;
    };
    // Letter case matters for text but not for PDF: .PDF is still Pdf, while .TXT becomes WebFile
    // and only .txt is Text. Archives and .docx have no view inside the page.
    const Case cases[] = {
        {"a.pdf", "/d/x.pdf", Kind::Pdf},   {"a.PDF", "/d/x.PDF", Kind::Pdf},
        {"a.txt", "/d/x.txt", Kind::Text},  {"a.TXT", "/d/x.TXT", Kind::WebFile},
        {"a.mp3", "/d/x.mp3", Kind::Media}, {"a.mp4", "/d/x.mp4", Kind::Media},
        {"a.zip", "/d/x.zip", Kind::None},  {"a.docx", "/d/x.docx", Kind::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileBrowserModel::contentKindFor(c.name, c.path), c.kind) << c.name.toStdString();
}

TEST(FileViewerRules, TextEncodings)
{
    // UTF-8 has to be recognised before GB18030, which could also accept many UTF-8 byte sequences
    // and would turn them into wrong characters.
    EXPECT_EQ(FileBrowserModel::detectTextEncoding(QStringLiteral("你好 kerav").toUtf8()), "utf-8");
    QStringEncoder gbk("gbk");
    const QByteArray gbkBytes = gbk.encode(QStringLiteral("会议纪要：第三季度"));
    // GBK text that is not UTF-8 reads as GB18030, which is tried first.
    EXPECT_EQ(FileBrowserModel::detectTextEncoding(gbkBytes), "GB18030");
    // Cut off inside a character in every encoding.
    EXPECT_FALSE(FileBrowserModel::detectTextEncoding(QByteArray("ab\x81", 3)).has_value());
    // A byte order mark in front doesn't change the answer; the name is the same as for UTF-8
    // without one.
    EXPECT_EQ(FileBrowserModel::detectTextEncoding(QByteArray("\xef\xbb\xbfhi", 5)), "utf-8");
}

TEST(FileViewerRules, MailOutcomeTexts)
{
    using R = FileBrowserModel::MailResult;
    EXPECT_EQ(FileBrowserModel::mailResultText(R::Cancelled), QStringLiteral("邮件发送取消"));
    EXPECT_EQ(FileBrowserModel::mailResultText(R::Saved), QStringLiteral("邮件保存成功"));
    EXPECT_EQ(FileBrowserModel::mailResultText(R::Sent), QStringLiteral("邮件发送成功"));
    EXPECT_EQ(FileBrowserModel::mailResultText(R::Failed), QStringLiteral("邮件发送失败"));
    // An outcome outside the four known ones gets a neutral text, which says that sending has
    // ended but claims neither success nor failure.
    EXPECT_EQ(FileBrowserModel::mailResultText(R::Other), QStringLiteral("邮件发送完毕"));
}

// A file's name from a chat or a share shows as written.
TEST_F(FileViewer, AnOutsideFileNameShowsAsWritten)
{
    const QString name = test::hostileName() + QStringLiteral(".pdf");
    auto *viewer = open(name, "files/x.pdf", 1000);
    ASSERT_EQ(viewer->fileNameLabel()->text(), name);
    // Comparing text() is not enough, because a label returns the string it was given even when it
    // draws it as rich text. This check looks at how the labels draw it.
    ASSERT_EQ(test::labelsDrawingAsMarkup(viewer, test::hostileName()), QStringList());
    // Grabbing renders the page, so painting with this name is exercised as well.
    viewer->grab();
}
