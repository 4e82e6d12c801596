// The buttons that push or present a screen, double clicked as a user does,
// with the mouse on the window: the second click comes at the start, the
// middle or the end of the slide that brings the screen in, where the
// arriving screen may already show a button (its bar's, at the same place).
// Nothing in the arriving screen acts on it: no other screen opens, no write
// goes out, and the screen opened stays on top. The table is drawn from the
// opener sites: a site is a row here or is named, with why, among those the
// table leaves out.
#include "WriteButtonsTest.h"

#include "WriteSites.h"
#include "album/AlbumFolderListViewController.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "message/list/MainMessageListViewController.h"
#include "net/provider/ProviderSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Views.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "support/EndpointKinds.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <string>
#include <utility>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

class OpenerButtonsTest : public WriteButtonsTest
{
protected:
    struct Opener
    {
        const char *name;
        QString site;
        // Shows the screen beneath and gives the button.
        QWidget *(OpenerButtonsTest::*open)();
        // The class of the screen it opens.
        const char *opens;
    };

    QList<Opener> openers() const
    {
        return {
            {"the booking form's 完成",
             "meeting/booking/MeetingBookingFormViewController.cpp "
             "MeetingBookingFormViewController::righBarClick",
             &OpenerButtonsTest::bookingFormDone, "kerav::MeetingBookDetailViewController"},
            {"the room search's 我的会议预订",
             "meeting/search/MeetingBookingViewController.cpp MeetingBookingViewController::righBarClick",
             &OpenerButtonsTest::myBookings, "kerav::BookingRecordViewController"},
            {"the room search's 会议地点",
             "meeting/search/MeetingBookingViewController.cpp MeetingBookingViewController::buttonAction",
             &OpenerButtonsTest::meetingPlace, "kerav::MeetingPlaceViewController"},
            {"the inbox's 新建",
             "message/list/MainMessageListViewController.cpp MainMessageListViewController::newMessage",
             &OpenerButtonsTest::inboxNew, "kerav::PublishMessageViewController"},
            {"the suggestions' write",
             "suggestion/list/SuggestionListViewController.cpp SuggestionListViewController::openWriting",
             &OpenerButtonsTest::suggestionWrite, "kerav::AddSuggestionViewController"},
            {"创建相册", "album/AlbumFolderListViewController.cpp AlbumFolderListViewController::viewDidLoad",
             &OpenerButtonsTest::createAlbum, "kerav::CreateAlbumViewController"},
        };
    }

    // Moves every slide of the window to that share of its time.
    void slideTo(double share) const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations)
            if (!animation->group() && animation->state() == QAbstractAnimation::Running)
                animation->setCurrentTime(int(animation->duration() * share));
    }

    bool sliding() const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations)
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        return false;
    }

    // Counts the writes the app sends, each still checked against its
    // endpoint's kind.
    void countWrites()
    {
        ServerProvider::setSendWatcher([this](const QString &url, const QString &method, CallKind kind) {
            const QString mismatch = sentKindMismatch(url, method, kind);
            if (!mismatch.isEmpty())
                ADD_FAILURE() << mismatch.toStdString();
            if (kind == CallKind::Write)
                ++m_writes;
        });
    }
    void TearDown() override
    {
        watchSentKinds();
        WriteButtonsTest::TearDown();
    }
    int writesSent() const { return m_writes; }

    QWidget *bookingFormDone()
    {
        MeetingBookingFormViewController *form = bookingForm();
        return rightItem(form);
    }

    QWidget *meetingPlace() { return Views::viewWithTag(push(new MeetingBookingViewController), 101); }

    QWidget *myBookings() { return rightItem(push(new MeetingBookingViewController)); }

    QWidget *inboxNew()
    {
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"totalElements", 0}}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        push(list);
        return shownButton(QStringLiteral("新建"));
    }

    QWidget *suggestionWrite()
    {
        auto *list = push(new SuggestionListViewController);
        return list->findChild<QWidget *>(QStringLiteral("SuggestionWriteButton"));
    }

    QWidget *createAlbum()
    {
        auto *albums = push(new AlbumFolderListViewController(0));
        return albums->findChild<QWidget *>(QStringLiteral("btnCreateAlbum"));
    }

private:
    int m_writes = 0;
};

} // namespace kerav::test

TEST_F(OpenerButtonsTest, EveryOpenerSiteHasARowOrIsNamedLeftOut)
{
    const QStringList sites = openerSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList named;
    for (const Opener &row : openers())
        named << row.site;
    for (const auto &[site, why] : openerRowsLeftOut())
        named << site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!named.contains(site))
            missing << site;
    for (const QString &site : std::as_const(named))
        if (!sites.contains(site))
            stale << site;
    EXPECT_EQ(missing, QStringList()) << "opener sites without a row";
    EXPECT_EQ(stale, QStringList()) << "rows that are no opener site";
}

// A screen's button that pushes another, added to the sources, is found.
TEST_F(OpenerButtonsTest, APlantedOpenerIsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("meeting")));
    QFile file(dir.filePath(QStringLiteral("meeting/KnobViewController.cpp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#include \"meeting/KnobViewController.h\"\n\n"
               "void KnobViewController::pushViewController(ViewController *screen)\n{\n}\n\n"
               "void KnobViewController::righBarClick()\n{\n"
               "    // navigationController()->presentViewController(old, true);\n"
               "    navigationController()->pushViewController(new KnobDetailViewController, true);\n}\n");
    file.close();
    EXPECT_EQ(openerSites(dir.path()),
              QStringList{QStringLiteral("meeting/KnobViewController.cpp KnobViewController::righBarClick")});
}

TEST_F(OpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    const std::pair<double, const char *> moments[] = {
        {0.0, "second click at the slide's start"},
        {0.5, "second click half way through the slide"},
        {0.99, "second click at the slide's end"},
    };
    countWrites();
    const qsizetype count = openers().size();
    for (qsizetype index = 0; index < count; ++index) {
        for (const auto &[share, when] : moments) {
            const Opener row = openers().at(index);
            SCOPED_TRACE(std::string(row.name) + ", " + when);
            start();
            QWidget *button = (this->*row.open)();
            ASSERT_NE(button, nullptr);
            // What the screens beneath could not load is no part of it.
            ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
            drainEvents();
            ASSERT_TRUE(button->isEnabled());
            ASSERT_TRUE(waitUntil([&] { return reachable(button); }));
            ViewController::setTransitionDurationMs(300);
            const QPoint at = aimAt(button);
            const QSet<ViewController *> before = screens();
            clickAt(at);
            ViewController *opened = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                for (ViewController *screen : screens())
                    if (!before.contains(screen) && screen->inherits(row.opens))
                        opened = screen;
                return opened != nullptr;
            })) << "the click opened no "
                << row.opens;
            ASSERT_TRUE(sliding()) << "the screen came without a slide";
            slideTo(share);
            const QSet<ViewController *> shown = screens();
            const int writes = writesSent();
            clickAt(at);
            drainEvents();
            slideTo(1.0);
            ASSERT_TRUE(waitUntil([&] { return settled(); }));
            drainEvents();
            QStringList more;
            for (ViewController *screen : screens())
                if (!shown.contains(screen))
                    more << QString::fromLatin1(screen->metaObject()->className());
            EXPECT_EQ(more, QStringList()) << "the second click opened a screen";
            EXPECT_EQ(writesSent(), writes) << "the second click sent a write";
            EXPECT_EQ(ViewController::topScreen(navigation), opened)
                << "the screen opened is no longer on top";
            ViewController::setTransitionDurationMs(0);
        }
    }
}
