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
#include "chat/ChatModule.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/model/MenuVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "message/list/MainMessageListViewController.h"
#include "net/provider/ProviderSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "points/PointsModule.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/level/IntegrationViewController.h"
#include "settings/SettingsModule.h"
#include "settings/menu/PersonalViewController.h"
#include "settings/options/AccountViewController.h"
#include "settings/options/SettingViewController.h"
#include "share/feed/ShareListViewController.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "support/EndpointKinds.h"
#include "users/edit/UserSettingViewController.h"
#include "users/profile/UserProfileViewController.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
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
            {"the chat list's new chat",
             "chat/sessions/ChatListViewController.cpp ChatListViewController::righBarClick",
             &OpenerButtonsTest::newChat, "kerav::ChooseUserViewController"},
            {"the mine menu's 设置", "ui/screens/MenuTabViewController.cpp MenuTabViewController::pushScreen",
             &OpenerButtonsTest::mineSettings, "kerav::SettingViewController"},
            {"the settings' 账号和密码",
             "settings/options/SettingViewController.cpp SettingViewController::pushScreen",
             &OpenerButtonsTest::settingsAccount, "kerav::AccountViewController"},
            {"修改密码", "settings/options/AccountViewController.cpp AccountViewController::editPassword",
             &OpenerButtonsTest::editPassword, "kerav::EditPasswordViewController"},
            {"the guessing's own bets",
             "points/football/FootballLotteryViewController.cpp FootballLotteryViewController::righBarClick",
             &OpenerButtonsTest::myBets, "kerav::MyLotteryViewController"},
            {"the inbox's message row",
             "message/list/MainMessageListViewController.cpp MainMessageListViewController::openMessage",
             &OpenerButtonsTest::inboxRow, "kerav::MessageDetailViewController"},
            {"the share feed's row",
             "share/feed/ShareListViewController.cpp ShareListViewController::didSelectRow",
             &OpenerButtonsTest::shareRow, "kerav::ShareDetailViewController"},
            {"the suggestions' row",
             "suggestion/list/SuggestionListViewController.cpp SuggestionListViewController::openDetail",
             &OpenerButtonsTest::suggestionRow, "kerav::SuggestionDetailViewController"},
            {"the points' 当前积分",
             "points/level/IntegrationViewController.cpp IntegrationViewController::didSelectRow",
             &OpenerButtonsTest::currentPoints, "kerav::MyIntegrationViewController"},
            {"the profile settings' 昵称",
             "users/edit/UserSettingViewController.cpp UserSettingViewController::didSelectRow",
             &OpenerButtonsTest::nicknameRow, "kerav::UserEditViewController"},
            {"a profile's 关注者",
             "users/profile/UserProfileViewController.cpp UserProfileViewController::enterAttentionList",
             &OpenerButtonsTest::profileFans, "kerav::CommonUserListViewController"},
            {"a profile's chat",
             "users/profile/UserProfileViewController.cpp UserProfileViewController::righBarClick",
             &OpenerButtonsTest::profileChat, "kerav::ChatContentViewController"},
            {"the rooms' row",
             "meeting/rooms/MeetingRoomViewController.cpp MeetingRoomViewController::openRoom",
             &OpenerButtonsTest::roomRow, "kerav::MeetingDialViewController"},
            {"an album",
             "album/AlbumFolderListViewController.cpp AlbumFolderListViewController::didSelectItem",
             &OpenerButtonsTest::albumItem, "kerav::AlbumImageListViewController"},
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

    QWidget *newChat() { return ownBarRight(push(new ChatListViewController)); }

    // The button on the right of a screen's own bar (one drawn by the
    // screen, not the stack's).
    QWidget *ownBarRight(ViewController *screen) const
    {
        QWidget *right = nullptr;
        const auto buttons = screen->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            const QPoint at = aimAt(button);
            if (button->isVisible() && at.y() < 64 && at.x() > navigation->width() / 2 &&
                (!right || at.x() > aimAt(right).x()))
                right = button;
        }
        return right;
    }

    QWidget *mineSettings()
    {
        SettingsModule::registerScreens();
        auto *mine = push(new PersonalViewController);
        const auto sections = mine->menuSections();
        for (int section = 0; section < sections.size(); ++section)
            for (int row = 0; row < sections.at(section).size(); ++row)
                if (sections.at(section).at(row)->strID == QLatin1String("Personal6"))
                    return rowAt(mine->menuTable(), section, row);
        return nullptr;
    }

    QWidget *settingsAccount()
    {
        SettingsModule::registerScreens();
        return rowAt(push(new SettingViewController)->settingTable(), 1, 0);
    }

    QWidget *editPassword()
    {
        SettingsModule::registerScreens();
        return push(new AccountViewController)->findChild<QWidget *>(QStringLiteral("btnEditPassword"));
    }

    QWidget *myBets()
    {
        PointsModule::registerScreens();
        return rightItem(push(new FootballLotteryViewController));
    }

    QWidget *inboxRow()
    {
        const QJsonObject message{{"id", 5}, {"titleName", "周报"}, {"titleId", 100}, {"streamType", "M"}};
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{message}}, {"totalElements", 1}}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        return firstRow(push(list));
    }

    QWidget *shareRow()
    {
        server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{}));
        const QJsonObject blog{{"id", 1}, {"type", "blog"}, {"createBy", "7"}, {"content", "周末去爬山"}};
        server->on("POST", rest("mobile/3.0/home/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{blog}}, {"lastPage", true}}));
        auto *list = new ShareListViewController;
        list->setShareListType(ShareListViewController::ShareListTypeAll);
        return firstRow(push(list));
    }

    QWidget *suggestionRow()
    {
        const QJsonObject suggestion{{"id", 3}, {"applySuggestSubject", "食堂加个窗口"}, {"status", 1}};
        server->on("POST", rest("mobile/suggestion/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{suggestion}}, {"lastPage", true}}));
        return firstRow(push(new SuggestionListViewController));
    }

    QWidget *currentPoints()
    {
        PointsModule::registerScreens();
        return firstRow(push(new IntegrationViewController));
    }

    QWidget *nicknameRow()
    {
        auto *settings = push(new UserSettingViewController);
        return rowAt(settings->findChild<TableView *>(), 1, 0);
    }

    QWidget *profileFans() { return profileButton("profileFans"); }

    QWidget *profileChat()
    {
        ChatModule::registerScreens();
        return profileButton("profileChat");
    }

    QWidget *profileButton(const char *name)
    {
        UserProfileViewController *profile = otherProfile();
        return profile ? profile->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    }

    QWidget *roomRow()
    {
        server->on("POST", rest("mobile/3.0/meetingRoom/quick/search"),
                   Reply::json(QJsonArray{
                       QJsonObject{{"id", 1}, {"room", "A厅"}, {"roomDesc", "一楼"}, {"disabled", 0}}}));
        server->on("POST", rest("mobile/meetingRoom/booklist"), Reply::json(QJsonArray{}));
        auto book = std::make_shared<MeetingBookVo>();
        book->strPlaceID = QStringLiteral("1");
        book->dateBook = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
        book->strBookDate = book->dateBook.toString(QStringLiteral("yyyy-MM-dd"));
        auto *rooms = new MeetingRoomViewController;
        rooms->setBook(book);
        return firstRow(push(rooms));
    }

    QWidget *albumItem()
    {
        server->on("GET", rest("mobile/imageFolder/myfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 2}, {"folderName", "旅行"}}}}}));
        auto *grid = push(new AlbumFolderListViewController(0))->findChild<CollectionView *>();
        QWidget *item = nullptr;
        const bool came = grid && waitUntil([&] {
                              item = grid->cellForItem(0);
                              return item != nullptr;
                          });
        return came ? item : nullptr;
    }

    // Another user's profile, its record come.
    UserProfileViewController *otherProfile()
    {
        const QJsonObject user{{"id", 2002}, {"userName", "李四"}, {"fansCount", 2}, {"attentionCount", 3}};
        server->on("GET", rest("mobile/webUser/userDetail/2002"),
                   Reply::json(QJsonObject{{"userInfo", user}}));
        server->on("POST", rest("mobile/blog/blogs"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
        auto *profile = new UserProfileViewController;
        profile->setUserID(QStringLiteral("2002"));
        push(profile);
        return waitUntil([profile] { return profile->userVo() != nullptr; }) ? profile : nullptr;
    }

    // The first row of the screen's list, once it has come.
    QWidget *firstRow(ViewController *screen)
    {
        TableView *shown = nullptr;
        const bool came = waitUntil([&] {
            const auto tables = screen->findChildren<TableView *>();
            for (TableView *table : tables)
                if (table->isVisible() && table->cellForRow({0, 0}))
                    shown = table;
            return shown != nullptr;
        });
        return came ? rowAt(shown, 0, 0) : nullptr;
    }

    // The list's row, scrolled into view.
    static QWidget *rowAt(TableView *table, int section, int row)
    {
        return table ? scrolledTo(table->cellForRow({section, row})) : nullptr;
    }

private:
    int m_writes = 0;
};

} // namespace kerav::test

TEST_F(OpenerButtonsTest, EveryOpenerSiteHasARowOrIsNamedLeftOut)
{
    const QStringList sites = openerSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList rowed;
    for (const Opener &row : openers())
        rowed << row.site;
    const SiteRowFaults faults = siteRowFaults(sites, rowed, openerRowsLeftOut());
    EXPECT_EQ(faults.missing, QStringList()) << "opener sites without a row";
    EXPECT_EQ(faults.stale, QStringList()) << "rows that are no opener site";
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
    // One row at one moment; a row that fails leaves the others to run.
    const auto drive = [this](const Opener &row, double share) {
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
        EXPECT_EQ(ViewController::topScreen(navigation), opened) << "the screen opened is no longer on top";
    };
    for (const Opener &row : openers()) {
        for (const auto &[share, when] : moments) {
            SCOPED_TRACE(std::string(row.name) + ", " + when);
            drive(row, share);
            ViewController::setTransitionDurationMs(0);
        }
    }
}
