// The search history on the app's database: newest first, one entry per
// text, the action rows, per user, bounded, and any text unchanged.
#include "share/search/HistorySearchDao.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Drives the search history store as a logged-in user and compares what it gives back as plain
// strings: a record reads as its text, an action row as its text in square brackets. SetUp logs u1
// in before it empties the history, because a deletion reaches only the current user's rows.
// TearDown drops the user but deletes nothing, so a test relies on the emptying at its start, not
// on the one before it having tidied up.
struct HistorySearchDaoTest : ::testing::Test
{
    void SetUp() override
    {
        logIn("u1");
        dao.deleteAllSearchRecord();
    }
    void TearDown() override { Common::setCurrentUserVo(nullptr); }
    static void logIn(const QString &id)
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        Common::setCurrentUserVo(user);
    }
    void add(const QString &text)
    {
        HistorySearchVo record;
        record.strText = text;
        dao.addSearchRecord(record);
    }
    QStringList texts(bool all) const
    {
        QStringList out;
        for (const auto &row : dao.getTopSearchRecord(all))
            out << (row->nColType == HistoryColTypeRecord ? row->strText
                                                          : QStringLiteral("[%1]").arg(row->strText));
        return out;
    }

    HistorySearchDao dao;
};

TEST_F(HistorySearchDaoTest, NewestFirstWithTheActionRowThatFits)
{
    EXPECT_EQ(texts(false), QStringList());
    add("a");
    add("b");
    EXPECT_EQ(texts(false), (QStringList{"b", "a"}));
    EXPECT_EQ(texts(true), (QStringList{"b", "a"}));
    // Two records fit the short list, so neither form had an action row. The third makes the short
    // form show the two newest and a row for the rest, and the full form end in a row for
    // clearing.
    add("c");
    EXPECT_EQ(texts(false), (QStringList{"c", "b", "[全部搜索记录]"}));
    EXPECT_EQ(texts(true), (QStringList{"c", "b", "a", "[清除搜索记录]"}));
    // The action row is no stored record: its ID is 0, and only nColType tells what it is.
    const auto rows = dao.getTopSearchRecord(true);
    EXPECT_EQ(rows.last()->nID, 0);
    EXPECT_EQ(rows.last()->nColType, HistoryColTypeClear);
}

TEST_F(HistorySearchDaoTest, AddingAgainMovesTheTextUpAndCaseCounts)
{
    for (const char *text : {"a", "b", "c", "a", "A"})
        add(text);
    // The second "a" moves above "c" and "b" instead of making a new entry, while "A" counts as
    // another text.
    EXPECT_EQ(texts(true), (QStringList{"A", "a", "c", "b", "[清除搜索记录]"}));
}

TEST_F(HistorySearchDaoTest, HostileTextIsStoredAndFoundUnchanged)
{
    const QStringList hostile = {"O'Neil", "'; DELETE FROM T_SEARCH_RECORD;--", "%_\\\"", ""};
    for (const QString &text : hostile)
        add(text);
    // "O'Neil" went in first, so it reaches the top only if the lookup matches its quote exactly.
    add("O'Neil");
    EXPECT_EQ(texts(true),
              (QStringList{"O'Neil", "", "%_\\\"", "'; DELETE FROM T_SEARCH_RECORD;--", "[清除搜索记录]"}));
}

TEST_F(HistorySearchDaoTest, DeletingOneOrAllAndAnUnknownId)
{
    for (const char *text : {"a", "b", "c"})
        add(text);
    const auto rows = dao.getTopSearchRecord(true);
    dao.deleteSearchRecordByID(rows[1]->nID);
    dao.deleteSearchRecordByID(999999);
    EXPECT_EQ(texts(true), (QStringList{"c", "a"}));
    dao.deleteAllSearchRecord();
    EXPECT_EQ(texts(true), QStringList());
}

TEST_F(HistorySearchDaoTest, EachUserSeesOnlyTheirOwnHistory)
{
    add("mine");
    logIn("u2");
    // Run as u2, this clears what u2 may have stored before; "mine" has to survive it.
    dao.deleteAllSearchRecord();
    EXPECT_EQ(texts(true), QStringList());
    add("theirs");
    const qint64 theirs = dao.getTopSearchRecord(true).first()->nID;
    logIn("u1");
    EXPECT_EQ(texts(true), QStringList{"mine"});
    // Neither deleting by id nor deleting all reaches another user's rows.
    dao.deleteSearchRecordByID(theirs);
    dao.deleteAllSearchRecord();
    logIn("u2");
    EXPECT_EQ(texts(true), QStringList{"theirs"});
}

TEST_F(HistorySearchDaoTest, TheOldestGoPastTheBound)
{
    for (int i = 0; i < HistorySearchDao::kMaxRecords + 5; ++i)
        add(QString::number(i));
    const QStringList all = texts(true);
    // The texts count from 0, so the bound drops 0 to 4 and "5" is the oldest left. The extra
    // entry is the clearing row, which puts the last record at size - 2.
    ASSERT_EQ(all.size(), HistorySearchDao::kMaxRecords + 1);
    EXPECT_EQ(all.first(), QString::number(HistorySearchDao::kMaxRecords + 4));
    EXPECT_EQ(all.at(all.size() - 2), "5");
}

} // namespace
