// What the app keeps under its root is its user's alone (folders 0700, files
// 0600), whatever the umask.
#include "analytics/MAArchive.h"
#include "core/db/SQLiteDBOperator.h"
#include "net/download/SYDownloadManager.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "support/DownloadListener.h"
#include "support/NetTest.h"
#include "support/Pictures.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// lstat looks at a link itself and not at its target. The mask keeps the setuid, setgid and sticky
// bits, so 01700 does not pass for 0700. A path that cannot be read gives -1, which matches no
// wanted mode and is therefore reported.
int modeOf(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Every folder and file under root whose mode is not the private one.
QStringList notPrivate(const QString &root)
{
    QStringList found;
    // The iterator yields what lies below the root but not the root itself, so that is checked on
    // its own. Hidden and system entries are included in the walk, as a plain listing would skip
    // dot files. Each finding carries its mode in octal, so a failed comparison with the empty
    // list names the culprits.
    if (modeOf(root) != 0700)
        found << QStringLiteral("%1 %2").arg(root).arg(modeOf(root), 0, 8);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int want = it.fileInfo().isDir() ? 0700 : 0600;
        if (modeOf(path) != want)
            found << QStringLiteral("%1 %2").arg(path.mid(root.size())).arg(modeOf(path), 0, 8);
    }
    return found;
}

} // namespace

class PrivateFiles : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // With this umask, files and folders created with the usual defaults come out as 0644 and
        // 0755. Private modes must then come from the app's own code. The umask belongs to the
        // whole process, so the old one is kept for TearDown.
        m_umask = ::umask(022);
        m_root = AppFolders::root();
        // A root the app makes itself.
        AppFolders::setRoot(m_root + QStringLiteral("/home/kerav"));
        ASSERT_TRUE(AppFolders::ensure());
    }
    void TearDown() override
    {
        // The database is let go while its folder is still the current root; after that the root
        // and the umask go back, and NetTest cleans up last.
        SQLiteDBOperator::resetDBInstance();
        AppFolders::setRoot(m_root);
        ::umask(m_umask);
        NetTest::TearDown();
    }

    mode_t m_umask = 0;
    QString m_root;
};

TEST_F(PrivateFiles, WhatALoginADownloadAndTheStoresWriteIsTheUsersAlone)
{
    server->on("POST", rest("mobilelogin"), Reply::json(QJsonObject{{"version", "2.1"}, {"id", 1234}}));
    InfoAnswers login;
    ServerProvider::loginToRestServer("zhang", "secret", login.block());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.info->bSuccess);
    // What the login screen keeps: the account and the remembered login.
    Common::saveString(QStringLiteral("zhang"), QStringLiteral("LAST_LOGIN_ACCOUNT"));
    SQLiteDBOperator *db = SQLiteDBOperator::getDBInstance();
    // The transaction is held open on purpose. In its default mode SQLite creates the rollback
    // journal at the first write and deletes it at the commit, so its mode can be read only
    // between the two.
    ASSERT_EQ(sqlite3_exec(db->getSqliteDB(), "BEGIN TRANSACTION;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(db->executeSql("insert into T_LOGIN_USER (USER_ACCOUNT, PASSWORD) values (?, ?)",
                               {QStringLiteral("zhang"), QStringLiteral("secret")}));
    EXPECT_EQ(modeOf(db->filePath() + QStringLiteral("-journal")), 0600);
    ASSERT_EQ(sqlite3_exec(db->getSqliteDB(), "COMMIT TRANSACTION;", nullptr, nullptr, nullptr), SQLITE_OK);

    // A download that breaks off (partial file and validator), and one that
    // completes.
    const QByteArray bytes(5000, 'k');
    // The first reply stops after 1000 of the 5000 bytes, so a.pdf remains a partial file while
    // b.pdf completes. The two asserts below make sure both kinds exist before the modes are
    // swept.
    server->on("GET", "/files/a.pdf",
               QList<Reply>{Reply::text(bytes).header("ETag", "\"1\"").holdAfterBytes(1000),
                            Reply::text(bytes).acceptRanges()});
    server->on("GET", "/files/b.pdf", Reply::text(bytes));
    download(server->baseUrl("files/a.pdf"), server.get());
    download(server->baseUrl("files/b.pdf"));
    ASSERT_TRUE(SYDownloadManager::checkTempFileExist(server->baseUrl("files/a.pdf")));
    ASSERT_TRUE(SYDownloadManager::checkFileExist(server->baseUrl("files/b.pdf")));

    // The analytics stores: an append, and a rewrite after a flush.
    MAArchive::append(QJsonObject{{"eventId", "a"}}, QStringLiteral("MA_EVENT_INFO"));
    MAArchive::append(QJsonObject{{"eventId", "b"}}, QStringLiteral("MA_EVENT_INFO"));
    MAArchive::append(QJsonObject{{"eventId", "c"}}, QStringLiteral("MA_ERROR_INFO"));
    // Two events were appended and one is removed, so the store is rewritten with the one that is
    // left. MA_ERROR_INFO has been appended to and nothing more, which covers the other way of
    // writing.
    MAArchive::removeFirst(1, QStringLiteral("MA_EVENT_INFO"));
    ASSERT_TRUE(QFile::exists(MAArchive::filePath(QStringLiteral("MA_ERROR_INFO"))));

    EXPECT_EQ(notPrivate(AppFolders::root()), QStringList());
    server->settleClient();
}

TEST_F(PrivateFiles, TheImageCacheIsTheUsersAlone)
{
    server->on("GET", "/img/red.png", Reply::text(pngOf(Qt::red), 200, "image/png"));
    server->on("GET", "/img/blue.png", Reply::text(pngOf(Qt::blue), 200, "image/png"));
    ImageLoader &loader = ImageLoader::shared();
    // A cache outside the root would not be walked by notPrivate, and the test would pass without
    // having looked at it.
    ASSERT_TRUE(loader.cacheFolder().startsWith(AppFolders::root()));
    // Counts images that really decoded, so a failed load lets the wait run out and gives false.
    // The two owners live as long as the wait does.
    const auto loadAll = [&] {
        int loaded = 0;
        QObject red, blue;
        loader.load(&red, QUrl(server->baseUrl("img/red.png")),
                    [&](const QImage &i) { loaded += !i.isNull(); });
        loader.load(&blue, QUrl(server->baseUrl("img/blue.png")),
                    [&](const QImage &i) { loaded += !i.isNull(); });
        return waitUntil([&] { return loaded == 2; });
    };
    ASSERT_TRUE(loadAll());
    EXPECT_GT(loader.diskCacheSize(), 0);
    EXPECT_EQ(notPrivate(AppFolders::root()), QStringList());

    // The settings clear the cache; it lays its folders out anew.
    loader.clearMemory();
    // Memory and disk are both emptied, so the second round cannot be served from either and has
    // to write its files and folders again.
    loader.clearDisk();
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(notPrivate(AppFolders::root()), QStringList());
    // The shared loader still points at a cache folder under this test's root, which TearDown is
    // about to replace.
    ImageLoader::resetShared();
    server->settleClient();
}

TEST_F(PrivateFiles, FilesAndFoldersOfEarlierVersionsAreClosed)
{
    // Opening creates the database file and the reset lets it go, so the mode can be loosened on a
    // file nobody has open.
    SQLiteDBOperator::getDBInstance();
    SQLiteDBOperator::resetDBInstance();
    const QString database = AppFolders::inDocuments(QStringLiteral("kerav.sqlite"));
    ASSERT_TRUE(QFile::exists(database));
    ::chmod(QFile::encodeName(database).constData(), 0644);
    for (const QString &dir : {AppFolders::documents(), AppFolders::caches(), AppFolders::tmp()})
        ::chmod(QFile::encodeName(dir).constData(), 0755);

    // The folders and the database were opened up to 0755 and 0644 above. Running ensure and then
    // opening the database again, as at a start of the app, must bring both back to private modes
    // without losing what is there.
    ASSERT_TRUE(AppFolders::ensure());
    SQLiteDBOperator::getDBInstance();
    EXPECT_EQ(notPrivate(AppFolders::root()), QStringList());
}
