// The attachment viewer without its screen: its stages, the main button,
// progress, and the "更多" menu's choices.
#include "ui/files/FileBrowserModel.h"

#include "core/model/FileVo.h"
#include "net/download/SYDownloadManager.h"
#include "platform/AppConfig.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using Stage = FileBrowserModel::Stage;
using Kind = FileBrowserModel::ContentKind;

namespace {

// Each test builds its model as a local, so the model is destroyed before TearDown runs, while the
// server, a member of the fixture, is still alive.
class FileBrowserModelTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        server.settleClient();
        test::drainEvents();
    }
    // The path carries no leading slash, while the routes given to the server do: "files/s.zip" is
    // answered by the route "/files/s.zip".
    std::shared_ptr<FileVo> file(const QString &name, const QString &path)
    {
        auto vo = std::make_shared<FileVo>();
        vo->strName = name;
        vo->strFileURL = server.baseUrl(path);
        return vo;
    }
    // Downloads to the end (or the failure) and returns the stage then.
    static Stage downloaded(FileBrowserModel &model)
    {
        // The stage must be Downloading as soon as mainAction returns. Otherwise the wait below
        // could end at once on the old stage, before any transfer. A timeout only records a
        // failure, so the caller still gets a stage to compare.
        model.mainAction(model.mainButtonTag());
        EXPECT_EQ(model.stage(), Stage::Downloading);
        EXPECT_TRUE(test::waitUntil([&] { return model.stage() != Stage::Downloading; }));
        return model.stage();
    }

    test::FakeServer server;
};

TEST_F(FileBrowserModelTest, MainButtonFollowsTheStage)
{
    server.on("GET", "/files/s.zip", Reply::text(QByteArray(3000, 'x'), 200, "application/zip"));
    FileBrowserModel model;
    model.setM_fileVo(file("s.zip", "files/s.zip"));
    EXPECT_EQ(model.stage(), Stage::Download);
    EXPECT_EQ(model.mainButtonTag(), FileBrowserModel::kTagDownload);
    EXPECT_EQ(model.mainButtonTitle(), QStringLiteral("下载文件"));
    EXPECT_FALSE(model.offersMore());
    EXPECT_EQ(downloaded(model), Stage::Complete);
    EXPECT_EQ(model.mainButtonTag(), FileBrowserModel::kTagOpenWithOtherApp);
    EXPECT_EQ(model.mainButtonTitle(), QStringLiteral("用其他应用打开"));
    EXPECT_TRUE(model.offersMore());
    EXPECT_EQ(model.contentKind(), Kind::None) << "an archive opens elsewhere";
    // The model lets go of its request once the download has ended, so a null request means that
    // nothing is running.
    EXPECT_EQ(model.m_request(), nullptr);
}

TEST_F(FileBrowserModelTest, FailedDownloadIsNeverCompleteAndKeepsWhatCame)
{
    const struct
    {
        const char *what;
        Reply reply;
        Stage after;
    } cases[] = {
        {"nothing came", Reply::text("gone", 404), Stage::Download},
        {"bytes came",
         Reply::text(QByteArray(200000, 'y'), 200, "application/zip").acceptRanges().holdAfterBytes(50000),
         Stage::Resume},
    };
    // The counter gives each case its own URL, f1.zip then f2.zip. The local file is found from
    // the URL, so a partial file left by one case can't change the stage another starts in.
    int n = 0;
    for (const auto &c : cases) {
        const QString path = QStringLiteral("files/f%1.zip").arg(++n);
        server.on("GET", QStringLiteral("/") + path, c.reply);
        FileBrowserModel model;
        model.setM_fileVo(file("f.zip", path));
        model.mainAction(FileBrowserModel::kTagDownload);
        if (c.after == Stage::Resume) {
            // The connection may be dropped only after some bytes have been counted. Dropped
            // sooner, this would be the "nothing came" case again, with nothing to resume from.
            ASSERT_TRUE(test::waitUntil([&] { return model.progressFraction() > 0; })) << c.what;
            server.dropHeldConnections();
        }
        ASSERT_TRUE(test::waitUntil([&] { return model.stage() != Stage::Downloading; })) << c.what;
        if (c.after == Stage::Resume)
            EXPECT_EQ(model.stage(), Stage::Resume) << c.what;
        EXPECT_NE(model.mainButtonTag(), FileBrowserModel::kTagOpenWithOtherApp) << c.what;
        EXPECT_FALSE(model.offersMore()) << c.what;
    }
}

// A download past the document bound ends there, and the page says why.
TEST_F(FileBrowserModelTest, ADownloadPastItsBoundSaysWhy)
{
    // The bound is larger than one 600-byte chunk, so it is crossed in the middle of the transfer:
    // the first byte and two chunks make 1201.
    AppConfig::setOverride("net/max_document_bytes", 1000);
    server.on("GET", "/files/big.pdf",
              Reply::text("a", 200, "application/pdf").streamed(QByteArray(600, 'b')));
    FileBrowserModel model;
    model.setM_fileVo(file("big.pdf", "files/big.pdf"));
    QSignalSpy failed(&model, &FileBrowserModel::downloadFailed);
    const Stage after = downloaded(model);
    // The override is global, so it is cleared before the assertions: a failing ASSERT leaves the
    // test at once and would carry the bound of 1000 into later tests.
    AppConfig::clearOverrides();
    // Bytes had already come, yet the stage is Download and not Resume: a transfer ended by the
    // bound is not offered for resuming.
    EXPECT_EQ(after, Stage::Download);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("文件过大,无法下载"));
}

TEST_F(FileBrowserModelTest, PauseLeavesAResumableFileAndTellsTheScreen)
{
    server.on(
        "GET", "/files/p.zip",
        Reply::text(QByteArray(300000, 'p'), 200, "application/zip").acceptRanges().holdAfterBytes(60000));
    FileBrowserModel model;
    model.setM_fileVo(file("p.zip", "files/p.zip"));
    model.mainAction(FileBrowserModel::kTagDownload);
    WAIT_FOR(model.progressFraction() > 0);
    // The spy is attached after the transfer has begun, so the change to Downloading is not
    // counted and the single signal is the one from pause().
    QSignalSpy stage(&model, &FileBrowserModel::stageChanged);
    model.pause();
    EXPECT_EQ(stage.count(), 1);
    EXPECT_EQ(model.m_request(), nullptr);
    // The connection ends only after the pause. Its late end must not move the model out of
    // Resume, so events are drained before the stage is read.
    server.dropHeldConnections();
    test::drainEvents();
    EXPECT_EQ(model.stage(), Stage::Resume);
    EXPECT_EQ(model.mainButtonTitle(), QStringLiteral("恢复下载"));
}

TEST_F(FileBrowserModelTest, ProgressTextAndFraction)
{
    FileBrowserModel model;
    model.setM_fileVo(file("a.zip", "files/none.zip"));
    EXPECT_EQ(model.progressText(), QStringLiteral("下载中"));
    // With nothing expected the fraction is 0 and no division takes place. 512 of 1024 gives 0.5,
    // and 2048 of 1024 would give 2 but is held at 1. In the text 1024 is still written in bytes,
    // while 2048 becomes 2.00 KB.
    const struct
    {
        quint64 read;
        quint64 expected;
        double fraction;
        QString text;
    } cases[] = {
        {500, 0, 0.0, QStringLiteral("下载中...(500 B/0 B)")},
        {512, 1024, 0.5, QStringLiteral("下载中...(512 B/1024 B)")},
        // A server that sends more than it announced fills the bar, no more.
        {2048, 1024, 1.0, QStringLiteral("下载中...(2.00 KB/1024 B)")},
    };
    for (const auto &c : cases) {
        // The numbers go straight into the model with a null request, so no transfer is needed and
        // each call replaces the values of the one before.
        model.updateDownloadProgress(nullptr, c.read, c.expected);
        EXPECT_DOUBLE_EQ(model.progressFraction(), c.fraction) << c.read;
        EXPECT_EQ(model.progressText(), c.text) << c.read;
    }
}

TEST_F(FileBrowserModelTest, MoreMenuChoices)
{
    server.on("GET", "/files/m.zip", Reply::text(QByteArray(2000, 'm'), 200, "application/zip"));
    FileBrowserModel model;
    QSignalSpy open(&model, &FileBrowserModel::openElsewhereRequested);
    QSignalSpy mail(&model, &FileBrowserModel::mailRequested);
    model.setM_fileVo(file("m.zip", "files/m.zip"));
    // "重新下载" of a file not yet here does nothing.
    model.moreChosen(0);
    EXPECT_EQ(model.stage(), Stage::Download);
    EXPECT_EQ(server.countOf("/files/m.zip"), 0);
    ASSERT_EQ(downloaded(model), Stage::Complete);

    model.moreChosen(1);
    model.moreChosen(2);
    model.moreChosen(3);
    // The three menu choices give one mail request and one request to open. The main button asks
    // to open as well, which makes the second.
    model.mainAction(FileBrowserModel::kTagOpenWithOtherApp);
    EXPECT_EQ(mail.count(), 1);
    EXPECT_EQ(open.count(), 2);

    model.moreChosen(0);
    EXPECT_EQ(model.stage(), Stage::Downloading);
    EXPECT_FALSE(QFile::exists(model.localPath())) << "the old file goes at once";
    WAIT_FOR(model.stage() == Stage::Complete);
    // One request came from the first download and one from the repeat. The early choice 0, made
    // before the file was here, added none.
    EXPECT_EQ(server.countOf("/files/m.zip"), 2);
}

TEST_F(FileBrowserModelTest, WithoutAFileNothingRuns)
{
    // No file is set, so every tag must be ignored, even those that don't match the current stage,
    // and the local path stays empty.
    FileBrowserModel model;
    QSignalSpy open(&model, &FileBrowserModel::openElsewhereRequested);
    for (int tag : {FileBrowserModel::kTagDownload, FileBrowserModel::kTagResume,
                    FileBrowserModel::kTagOpenWithOtherApp})
        model.mainAction(tag);
    model.moreChosen(2);
    EXPECT_EQ(model.stage(), Stage::Download);
    EXPECT_EQ(open.count(), 0);
    EXPECT_TRUE(model.localPath().isEmpty());
}

} // namespace
