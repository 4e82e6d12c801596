// Writes known across screens while they travel: counted by key, apart by
// family, and their begin and end posted as the family's notice.
#include "ui/models/WritesInFlight.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

// Each name is both the family that keeps keys apart and the notice posted for it, so two families
// with different names share neither marks nor observers.
constexpr QLatin1StringView kEnds{"TestWritesEnded"};
constexpr QLatin1StringView kChanges{"TestWritesChanged"};

// A write nobody waits on.
WriteBlock write()
{
    return ServerResultBlock::detached(nullptr).whenLeft(QStringLiteral("测试"), nothingToTell);
}

// Plays the server's answer: calling the block is what ends the write, with the success flag
// carried into the notice.
void flightAnswer(const WriteBlock &block, bool success)
{
    auto info = std::make_shared<ServerReturnInfo>();
    info->bSuccess = success;
    block(info);
}

} // namespace

// The mark is a count per key: two writes of "a" make 2, the first answer leaves 1, the second 0.
// A failed write counts down just like a successful one.
TEST(WritesInFlightTest, AKeyStaysUntilItsLastWriteEndsAndFamiliesStayApart)
{
    const WritesInFlight ends{kEnds};
    const WritesInFlight changes{kChanges, WritesInFlight::Tell::BeginAndEnd};
    // The block has to be held in a variable; a write whose block is dropped unanswered loses its
    // mark at once.
    const WriteBlock first = ends.out(QStringLiteral("a"), write());
    const WriteBlock second = ends.out(QStringLiteral("a"), write());
    EXPECT_TRUE(ends.contains(QStringLiteral("a")));
    EXPECT_FALSE(ends.contains(QStringLiteral("b")));
    EXPECT_FALSE(changes.contains(QStringLiteral("a"))) << "the same key of another family";
    flightAnswer(first, false);
    EXPECT_TRUE(ends.contains(QStringLiteral("a"))) << "one write of the key is still out";
    flightAnswer(second, true);
    EXPECT_FALSE(ends.contains(QStringLiteral("a")));
}

TEST(WritesInFlightTest, TheFamilysNoticeTellsTheKeyAndAnEndsSuccess)
{
    struct Case
    {
        const char *name;
        WritesInFlight::Tell tell;
        bool success;
        int beginNotices;
    };
    const Case cases[] = {
        {"end only, success", WritesInFlight::Tell::End, true, 0},
        {"end only, failure", WritesInFlight::Tell::End, false, 0},
        {"begin and end", WritesInFlight::Tell::BeginAndEnd, true, 1},
    };
    for (const Case &c : cases) {
        const WritesInFlight writes{kChanges, c.tell};
        QObject context;
        QList<QVariant> posted;
        // What the observer sees when it is told: the key is marked at a
        // begin and unmarked at an end.
        QList<bool> markedWhenTold;
        // The observer captures this round's locals by reference, and the context it is registered
        // with ends with the same round.
        NotificationCenter::defaultCenter().addObserver(kChanges, &context, [&](const Notification &notice) {
            posted << notice.object;
            markedWhenTold << writes.contains(QStringLiteral("a"));
        });
        const WriteBlock block = writes.out(QStringLiteral("a"), write());
        // A begin is posted within out() itself, before it returns, so no event loop is needed.
        // With Tell::End the list is still empty here.
        EXPECT_EQ(posted.size(), c.beginNotices) << c.name;
        flightAnswer(block, c.success);
        ASSERT_EQ(posted.size(), c.beginNotices + 1) << c.name;

        const QVariant &last = posted.last();
        // Starts as the opposite of the expected value, so the check below passes only if endOf
        // really wrote the result.
        bool success = !c.success;
        EXPECT_TRUE(WritesInFlight::isAbout(last, QStringLiteral("a"))) << c.name;
        EXPECT_FALSE(WritesInFlight::isAbout(last, QStringLiteral("b"))) << c.name;
        // Asked about another key, endOf answers false even though the notice is an end.
        EXPECT_FALSE(WritesInFlight::endOf(last, QStringLiteral("b"), &success)) << c.name;
        EXPECT_TRUE(WritesInFlight::endOf(last, QStringLiteral("a"), &success)) << c.name;
        EXPECT_EQ(success, c.success) << c.name;
        // The key is unmarked before the notice goes out, so an observer that asks contains()
        // while being told already gets the new state.
        EXPECT_FALSE(markedWhenTold.last()) << c.name;
        if (c.beginNotices) {
            EXPECT_TRUE(WritesInFlight::isAbout(posted.first(), QStringLiteral("a"))) << c.name;
            // The success pointer may be null when the caller only wants to know whether a write
            // ended.
            EXPECT_FALSE(WritesInFlight::endOf(posted.first(), QStringLiteral("a"), nullptr))
                << c.name << ": a begin is no end";
            EXPECT_TRUE(markedWhenTold.first()) << c.name;
        }
    }
}

TEST(WritesInFlightTest, AnObjectOfAnotherShapeIsAboutNoKey)
{
    // Covers an invalid variant, a number, a bare string equal to a possible key, and a map with a
    // foreign entry.
    for (const QVariant &object : {QVariant(), QVariant(1), QVariant(QStringLiteral("a")),
                                   QVariant(QVariantMap{{QStringLiteral("book"), 1}})}) {
        // Asking with a null key is the hard case: a field missing from the object reads as a null
        // string too, and must not count as a match.
        EXPECT_FALSE(WritesInFlight::isAbout(object, QString())) << object.typeName();
        EXPECT_FALSE(WritesInFlight::endOf(object, QString(), nullptr)) << object.typeName();
    }
}

// Dropping the last copy of an unanswered block takes back its own mark without a notice. For "a"
// the count goes from 2 to 1, as the sent write is still out; for "b" it goes from 1 to 0. The
// single notice comes from the answer to the sent write.
TEST(WritesInFlightTest, AWriteDroppedUnsentUnmarksItsKeyAndTellsNoEnd)
{
    const WritesInFlight writes{kChanges};
    QObject context;
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(kChanges, &context,
                                                    [&](const Notification &) { ++posted; });
    const WriteBlock sent = writes.out(QStringLiteral("a"), write());
    {
        // The same write again, not sent: nothing answers it.
        const WriteBlock again = writes.out(QStringLiteral("a"), write());
    }
    EXPECT_TRUE(writes.contains(QStringLiteral("a"))) << "the write sent is still out";
    EXPECT_EQ(posted, 0) << "the one not sent ended nothing";
    {
        const WriteBlock dropped = writes.out(QStringLiteral("b"), write());
    }
    EXPECT_FALSE(writes.contains(QStringLiteral("b")));
    // Answered after both drops, so the count of 1 below shows that neither of them posted late.
    flightAnswer(sent, true);
    EXPECT_FALSE(writes.contains(QStringLiteral("a")));
    EXPECT_EQ(posted, 1);
}

// A write is its account's: signed in as another, its key is free and its
// end is about nothing of the other's; back, it is out as before.
TEST(WritesInFlightTest, AKeyIsTheSignedInAccounts)
{
    const auto signIn = [](const char *id) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = QString::fromLatin1(id);
        Common::setCurrentUserVo(user);
    };
    const WritesInFlight writes{kChanges};
    QObject context;
    QList<QVariant> posted;
    NotificationCenter::defaultCenter().addObserver(
        kChanges, &context, [&](const Notification &notice) { posted << notice.object; });
    signIn("1001");
    // The account is fixed here, when the write goes out, and not when the answer arrives.
    const WriteBlock block = writes.out(QStringLiteral("nickname"), write());
    signIn("1002");
    EXPECT_FALSE(writes.contains(QStringLiteral("nickname"))) << "another account's write";
    // The write of 1001 is answered while 1002 is signed in. The notice is still posted, but it
    // carries the account of the write, so it matches nothing for 1002.
    flightAnswer(block, true);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_FALSE(WritesInFlight::isAbout(posted.last(), QStringLiteral("nickname")));
    signIn("1001");
    // The very same notice now matches, because the account is compared at the time of asking. An
    // observer should therefore test a notice when it is told, not after a change of account.
    EXPECT_TRUE(WritesInFlight::endOf(posted.last(), QStringLiteral("nickname"), nullptr));
    const WriteBlock again = writes.out(QStringLiteral("nickname"), write());
    EXPECT_TRUE(writes.contains(QStringLiteral("nickname")));
    // With nobody signed in no key is marked, although the block of the new write is still held.
    // This also leaves the session empty for later tests.
    Common::setCurrentUserVo(nullptr);
    EXPECT_FALSE(writes.contains(QStringLiteral("nickname"))) << "signed out";
}
