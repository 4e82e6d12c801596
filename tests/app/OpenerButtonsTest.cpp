// The first table of openers: meetings, the inbox, suggestions, albums, the
// chat list, settings, points and profiles; the table's scan and its check
// against the sites found. The double click itself is OpenerButtons.h's.
#include "OpenerButtons.h"

#include "WriteSites.h"
#include "album/AlbumFolderListViewController.h"
#include "app/FeatureScreens.h"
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
#include "settings/menu/DiscoveryViewController.h"
#include "settings/menu/PersonalViewController.h"
#include "settings/options/AccountViewController.h"
#include "settings/options/SettingViewCell.h"
#include "settings/options/SettingViewController.h"
#include "share/feed/ShareListViewController.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "support/EndpointKinds.h"
#include "support/FakeWebView.h"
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

// Opens screens of many features with canned replies, takes from each the button or row that leads
// on, and double clicks it. The table from openers() names the source site of each, and those
// names are compared both ways with a scan of the sources, so a new opener without a row and a row
// without an opener both fail. A derived fixture does the same for menus and settings, whose
// entries are found by the id in their records. There too the tables are held against what the
// screens list. A planted source file shows that the scan finds what it should.
class OpenerButtonsTest : public OpenerButtonsKit
{
public:
    // The site strings are compared as text, so they must follow the sources to the letter,
    // spelling included: righBarClick changed here alone would match no site. In a site split over
    // two literals the space that ends the first one parts the path from the function.
    static QList<Opener<OpenerButtonsTest>> openers()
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

    QWidget *bookingFormDone()
    {
        // The form comes from the kit already set up, so only its right bar item has to be picked.
        MeetingBookingFormViewController *form = bookingForm();
        return rightItem(form);
    }

    // The place button is found by its view tag, while the bookings button of the same screen is
    // taken from its bar.
    QWidget *meetingPlace() { return Views::viewWithTag(push(new MeetingBookingViewController), 101); }

    QWidget *myBookings() { return rightItem(push(new MeetingBookingViewController)); }

    QWidget *inboxNew()
    {
        // An empty inbox is enough, as the button for a new message does not hang on any row; the
        // total agrees with the empty content.
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"totalElements", 0}}));
        auto *list = new MainMessageListViewController;
        // The type is set before the push. With type 1 both inbox builders answer the same path,
        // mobile/search/stream/toMe.
        list->setMainMessageType(1);
        push(list);
        return shownButton(QStringLiteral("新建"));
    }

    QWidget *suggestionWrite()
    {
        auto *list = push(new SuggestionListViewController);
        // Looked up by object name, so renaming the button in the screen makes this null. No list
        // reply is registered, since the button does not depend on the suggestions.
        return list->findChild<QWidget *>(QStringLiteral("SuggestionWriteButton"));
    }

    QWidget *createAlbum()
    {
        // The button is there without any folder, so unlike albumItem() this registers no reply.
        auto *albums = push(new AlbumFolderListViewController(0));
        return albums->findChild<QWidget *>(QStringLiteral("btnCreateAlbum"));
    }

    QWidget *newChat() { return ownBarRight(push(new ChatListViewController)); }

    QWidget *mineSettings()
    {
        // Registered before the row is handed back, because its click leads to a screen of the
        // settings module.
        SettingsModule::registerScreens();
        auto *mine = push(new PersonalViewController);
        const auto sections = mine->menuSections();
        // The entry is looked for by id and not at a fixed place, so the menu may be put in
        // another order without a change here. The section and row found in the records serve as
        // the table's own position.
        for (int section = 0; section < sections.size(); ++section)
            for (int row = 0; row < sections.at(section).size(); ++row)
                if (sections.at(section).at(row)->strID == QLatin1String("Personal6"))
                    return rowAt(mine->menuTable(), section, row);
        return nullptr;
    }

    QWidget *settingsAccount()
    {
        SettingsModule::registerScreens();
        // The position is fixed: the account entry is expected first in the second section. If the
        // list is put in another order this must follow, whereas settingEntry() finds its row by
        // id.
        return rowAt(push(new SettingViewController)->settingTable(), 1, 0);
    }

    QWidget *editPassword()
    {
        SettingsModule::registerScreens();
        // The button sits on the account screen itself, so that screen is pushed directly and not
        // reached through the settings list.
        return push(new AccountViewController)->findChild<QWidget *>(QStringLiteral("btnEditPassword"));
    }

    QWidget *myBets()
    {
        // The screen is made with new, but the one its bar item leads to belongs to the points
        // module, which therefore has to be registered before the click.
        PointsModule::registerScreens();
        return rightItem(push(new FootballLotteryViewController));
    }

    QWidget *inboxRow()
    {
        // The single message makes the first row the one to click, and totalElements is 1 to agree
        // with it.
        const QJsonObject message{{"id", 5}, {"titleName", "周报"}, {"titleId", 100}, {"streamType", "M"}};
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{message}}, {"totalElements", 1}}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        return firstRow(push(list));
    }

    QWidget *shareRow()
    {
        // The top list stays empty, so the blog in the list reply is the only share there is and
        // the first row is its row.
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
        // One suggestion is enough, since firstRow() takes the top of the list.
        const QJsonObject suggestion{{"id", 3}, {"applySuggestSubject", "食堂加个窗口"}, {"status", 1}};
        server->on("POST", rest("mobile/suggestion/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{suggestion}}, {"lastPage", true}}));
        return firstRow(push(new SuggestionListViewController));
    }

    QWidget *currentPoints()
    {
        PointsModule::registerScreens();
        // No reply is registered: the row of current points is the first one whatever the server
        // has to say.
        return firstRow(push(new IntegrationViewController));
    }

    QWidget *nicknameRow()
    {
        auto *settings = push(new UserSettingViewController);
        // Takes the first table found within the screen, and in it the first row of the second
        // section. Both are fixed places that must follow a change of the layout.
        return rowAt(settings->findChild<TableView *>(), 1, 0);
    }

    // This button needs no module registered here, unlike the chat button below.
    QWidget *profileFans() { return profileButton("profileFans"); }

    QWidget *profileChat()
    {
        // The chat module is registered before the profile's button is fetched, so that the
        // conversation can be opened by the click.
        ChatModule::registerScreens();
        return profileButton("profileChat");
    }

    QWidget *roomRow()
    {
        // The room's id 1 is the place that the booking below names as "1", so the two belong
        // together.
        server->on("POST", rest("mobile/3.0/meetingRoom/quick/search"),
                   Reply::json(QJsonArray{
                       QJsonObject{{"id", 1}, {"room", "A厅"}, {"roomDesc", "一楼"}, {"disabled", 0}}}));
        server->on("POST", rest("mobile/meetingRoom/booklist"), Reply::json(QJsonArray{}));
        auto book = std::make_shared<MeetingBookVo>();
        book->strPlaceID = QStringLiteral("1");
        // Tomorrow at nine is ahead of the clock whenever the test runs: started at 23:50, it
        // still lies 9 hours and 10 minutes off. A fixed date would pass one day and leave a
        // booking in the past.
        book->dateBook = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
        // The text is derived from the date, so the two cannot disagree. Run on 31 December 2026
        // it reads 2027-01-01.
        book->strBookDate = book->dateBook.toString(QStringLiteral("yyyy-MM-dd"));
        auto *rooms = new MeetingRoomViewController;
        // The booking is handed over before the push, so the screen has its place and day when it
        // loads the rooms.
        rooms->setBook(book);
        return firstRow(push(rooms));
    }

    QWidget *albumItem()
    {
        // The one folder is what makes item 0 exist; the wait below is for its cell, which can
        // come only after this reply.
        server->on("GET", rest("mobile/imageFolder/myfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 2}, {"folderName", "旅行"}}}}}));
        auto *grid = push(new AlbumFolderListViewController(0))->findChild<CollectionView *>();
        QWidget *item = nullptr;
        // A grid that was not found skips the wait, and a wait that runs out leaves the item null,
        // so the caller gets null either way.
        const bool came = grid && waitUntil([&] {
                              item = grid->cellForItem(0);
                              return item != nullptr;
                          });
        return came ? item : nullptr;
    }
};

// The entries of a list screen (发现's and 我's menus, 设置's list), each a row of its
// own: its record's id, and the screen its click opens or, for one that
// opens none, what it does instead.
struct EntryRow
{
    // The id in the screen's own record, by which the row is found and against which the table is
    // checked.
    QString id;
    // Null marks an entry that the double click test passes over; it still counts as a row when
    // the table is held against the screen.
    const char *opens;
    // Filled in just for the rows whose opens is null, so that each entry left out of the clicking
    // says why.
    const char *otherwise = nullptr;
};

// The ids are those of the menu's records and not a count, so the step from 4 to 6 must stay as it
// is. The list is built on the first call and lives until the program ends, so the reference stays
// good.
const QList<EntryRow> &discoveryEntryRows()
{
    static const QList<EntryRow> rows{
        {"0", "kerav::ActivityHomeViewController"},      {"1", "kerav::FootballLotteryViewController"},
        {"2", "kerav::TopRangkingManageViewController"}, {"3", "kerav::BarCodeScanViewController"},
        {"4", "kerav::MeetingBookingViewController"},    {"6", "kerav::SuggestionListViewController"},
    };
    return rows;
}

// Personal5 is kept though it opens no screen: without its row the check against the menu would
// report it as listed without one.
const QList<EntryRow> &mineEntryRows()
{
    static const QList<EntryRow> rows{
        {"Personal0", "kerav::MyJobListViewController"},
        {"Personal1", "kerav::CardWebViewController"},
        {"Personal2", "kerav::IntegrationViewController"},
        {"Personal3", "kerav::ActivityListViewController"},
        {"Personal4", "kerav::SuggestionListViewController"},
        {"Personal5", nullptr, "turns the night skin on or off where it stands"},
        {"Personal6", "kerav::SettingViewController"},
    };
    return rows;
}

// Two of the eight entries, clear and audio, open nothing, so six are double clicked while all
// eight are checked against the list.
const QList<EntryRow> &settingEntryRows()
{
    static const QList<EntryRow> rows{
        {"personal", "kerav::UserSettingViewController"},
        {"shield", "kerav::UserShieldListViewController"},
        {"password", "kerav::AccountViewController"},
        {"privacy", "kerav::PrivacySettingViewController"},
        {"push", "kerav::PushSettingViewController"},
        {"clear", nullptr, "asks in a sheet raised at once, without a slide, before it clears"},
        {"about", "kerav::AboutViewController"},
        {"audio", nullptr, "a switch, which opens nothing"},
    };
    return rows;
}

// The ids a table names that its screen lists not, and those it lists that
// the table names not.
QStringList entryRowFaults(const QStringList &listed, const QList<EntryRow> &rows)
{
    // An empty result means that both sides name the same ids. With a and b listed and rows for b
    // and c, it holds "listed without a row: a" and "a row not listed: c". Order is not compared,
    // and an id listed twice that has a row goes unnoticed.
    QStringList faults;
    QStringList named;
    for (const EntryRow &row : rows)
        named << row.id;
    for (const QString &id : listed)
        if (!named.contains(id))
            faults << QStringLiteral("listed without a row: ") + id;
    for (const QString &id : named)
        if (!listed.contains(id))
            faults << QStringLiteral("a row not listed: ") + id;
    return faults;
}

// Inherits the kit and the builders of the first fixture, but not its tests: those are bound to
// OpenerButtonsTest and do not run again here.
class EntryOpenerButtonsTest : public OpenerButtonsTest
{
public:
    // A menu's entries' ids in order.
    static QStringList menuIds(const MenuRootViewController *menu)
    {
        // The sections are run together into one list, so an entry moved from one section to
        // another changes the order at most, which entryRowFaults() does not look at.
        QStringList ids;
        for (const auto &section : menu->menuSections())
            for (const auto &entry : section)
                ids << entry->strID;
        return ids;
    }

    // The menu shown, and the row of its entry.
    QWidget *menuEntry(MenuRootViewController *menu, const QString &id)
    {
        // One copy of the sections is used for the whole search, so the indexes that lead to the
        // table come from the same list in which the id was found.
        const auto sections = menu->menuSections();
        for (int section = 0; section < sections.size(); ++section)
            for (int row = 0; row < sections.at(section).size(); ++row)
                if (sections.at(section).at(row)->strID == id)
                    return rowAt(menu->menuTable(), section, row);
        return nullptr;
    }

    QWidget *discoveryEntry(const QString &id)
    {
        // The entries lead into many features, so the screens of all of them are loaded and not
        // those of a single module.
        loadFeatureScreens();
        return menuEntry(push(new DiscoveryViewController), id);
    }

    QWidget *mineEntry(const QString &id)
    {
        loadFeatureScreens();
        // The menu is pushed anew at each call, so each double click starts from a fresh screen.
        return menuEntry(push(new PersonalViewController), id);
    }

    // 设置's list, shown; each entry's row by its id.
    QList<std::pair<QString, QWidget *>> settingEntries()
    {
        loadFeatureScreens();
        // A missing table ends the loop below at once and gives an empty list, which the check
        // then reports as every row of the table not being listed.
        TableView *table = push(new SettingViewController)->settingTable();
        QList<std::pair<QString, QWidget *>> entries;
        for (int section = 0; table && section < table->numberOfSections(); ++section)
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                // The ids are read from the cells themselves. A cell of another class, or one
                // without a record, is passed over, and its entry would then be reported as a row
                // not listed.
                auto *cell = qobject_cast<SettingViewCell *>(rowAt(table, section, row));
                if (cell && cell->entity())
                    entries.append({cell->entity()->strID, cell});
            }
        return entries;
    }

    QWidget *settingEntry(const QString &id)
    {
        // Each call pushes a new settings screen and walks through all its rows, even for the
        // first id, so the cell returned belongs to the screen just pushed.
        const auto entries = settingEntries();
        for (const auto &[entry, cell] : entries)
            if (entry == id)
                return cell;
        return nullptr;
    }

protected:
    // Each row that opens a screen at the three moments of its slide.
    void doubleClickEachEntry(const QList<EntryRow> &rows,
                              QWidget *(EntryOpenerButtonsTest::*entry)(const QString &))
    {
        // Counting starts once, ahead of the first screen, and covers the rows and moments that
        // follow.
        countWrites();
        for (const EntryRow &row : rows) {
            // Entries without a screen have no slide in which a second click could fall.
            if (!row.opens)
                continue;
            // Six rows with a screen at three moments each make 18 double clicks for any one of
            // the three tables.
            for (const auto &[share, when] : kMoments) {
                // The trace joins id and moment, so a failure inside the loop can be put down to
                // one entry at one point of the slide.
                SCOPED_TRACE(row.id.toStdString() + ", " + when);
                // The finder is passed as a function and not as a ready widget, so the screen is
                // built within doubleClickOnce() and anew for each moment.
                doubleClickOnce([&] { return (this->*entry)(row.id); }, row.opens, share);
                // The slide is switched off again, so that the next entry's screen is pushed
                // without waiting for one.
                ViewController::setTransitionDurationMs(0);
            }
        }
    }

    // A member, so it exists from before the test's body until after it, and covers every screen
    // pushed in between.
    FakeWebViews webs;
};

QStringList firstOpenerRowSites()
{
    // openers() is static, so the sites can be read without a fixture being made or any screen
    // being shown.
    return OpenerButtonsTest::sitesOf(OpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(OpenerButtonsTest, EveryOpenerSiteHasARowOrIsNamedLeftOut)
{
    const QStringList sites = openerSites();
    // An empty scan has no site that could lack a row, so the check for missing rows would hold
    // without having looked at anything.
    ASSERT_FALSE(sites.isEmpty());
    // Sites left out on purpose are passed in by name, so leaving one out takes an explicit entry
    // and does not happen silently.
    const SiteRowFaults faults = siteRowFaults(sites, openerRowSites(), openerRowsLeftOut());
    // Compared with an empty list and not merely tested for emptiness, so that a failure has the
    // sites at hand to print.
    EXPECT_EQ(faults.missing, QStringList()) << "opener sites without a row";
    EXPECT_EQ(faults.stale, QStringList()) << "rows that are no opener site";
}

// A screen's button that pushes another, added to the sources, is found.
TEST_F(OpenerButtonsTest, APlantedOpenerIsFound)
{
    // The directory goes away with this object at the end of the test, so the planted file never
    // touches the real sources.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is put one level down because a site begins with its path below the scanned root,
    // here meeting/KnobViewController.cpp.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("meeting")));
    QFile file(dir.filePath(QStringLiteral("meeting/KnobViewController.cpp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three places mention a push or a present: a function that merely bears the name, a call in a
    // comment, and a real call in righBarClick(). Only the last is an opener.
    file.write("#include \"meeting/KnobViewController.h\"\n\n"
               "void KnobViewController::pushViewController(ViewController *screen)\n{\n}\n\n"
               "void KnobViewController::righBarClick()\n{\n"
               "    // navigationController()->presentViewController(old, true);\n"
               "    navigationController()->pushViewController(new KnobDetailViewController, true);\n}\n");
    // Closed before the scan, as text still held in the buffer would not be seen by a reader of
    // the file.
    file.close();
    // The whole list is compared, so the test fails if the site is missed and also if the
    // definition or the commented call is taken for an opener.
    EXPECT_EQ(openerSites(dir.path()),
              QStringList{QStringLiteral("meeting/KnobViewController.cpp KnobViewController::righBarClick")});
}

TEST_F(OpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}

// Each entry of 发现's and 我's menus and of 设置's list is a row of its
// own, drawn from the screen's own list: an entry added without a row fails.
TEST_F(EntryOpenerButtonsTest, EveryEntryOfTheMenusAndOfTheSettingsIsARow)
{
    loadFeatureScreens();
    // For the two menus the ids come from their records, so no row has to be drawn for this check.
    EXPECT_EQ(entryRowFaults(menuIds(push(new DiscoveryViewController)), discoveryEntryRows()), QStringList())
        << "发现's menu";
    EXPECT_EQ(entryRowFaults(menuIds(push(new PersonalViewController)), mineEntryRows()), QStringList())
        << "我's menu";
    // For the settings the ids are gathered from the cells, through the same walk that the double
    // click test uses to find its rows.
    QStringList listed;
    for (const auto &[id, cell] : settingEntries())
        listed << id;
    EXPECT_EQ(entryRowFaults(listed, settingEntryRows()), QStringList()) << "设置's list";
}

TEST_F(EntryOpenerButtonsTest, ASecondClickOnAnEntryActsOnNothingInTheArrivingScreen)
{
    // Each table goes with the finder of its own screen, since an id means something only there:
    // "0" is an entry of the first menu and would be found in neither of the others.
    doubleClickEachEntry(discoveryEntryRows(), &EntryOpenerButtonsTest::discoveryEntry);
    doubleClickEachEntry(mineEntryRows(), &EntryOpenerButtonsTest::mineEntry);
    doubleClickEachEntry(settingEntryRows(), &EntryOpenerButtonsTest::settingEntry);
}
