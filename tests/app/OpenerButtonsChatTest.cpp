// The openers of chat, meetings, notifications, people and points, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

#include "chat/ChatInfoFixture.h"
#include "chat/ChatModule.h"
#include "chat/conversation/ChatContentCell.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/HoldButton.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/group/ChatMemberCollectionCell.h"
#include "chat/group/MemberListViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"
#include "meeting/MeetingWheel.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "net/provider/ProviderSupport.h"
#include "notify/NotifyListViewController.h"
#include "people/GroupAndUserDao.h"
#include "people/chooser/ChooseUserViewController.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/ui/AlertView.h"
#include "points/PointsModule.h"
#include "points/football/FootballCells.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/ranking/TopRangkingManageViewController.h"
#include "publish/PublishModule.h"
#include "share/ShareModule.h"
#include "users/UserModule.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <memory>
#include <string>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Methods named in the tables each bring one button up and return it; the protected ones build the
// states several of them share, such as a conversation, the details of a chat or the contacts'
// picker. A null result means the state was not reached, and it is passed up unchanged.
class ChatOpenerButtonsTest : public OpenerButtonsKit
{
public:
    // The place in a row is where the screen is opened, which need not be where the button is: the
    // picker's link to the joined groups is handled in ChatModule. The last string is the class
    // expected on top after the click.
    static QList<Opener<ChatOpenerButtonsTest>> openers()
    {
        return {
            {"the chat list's row",
             "chat/sessions/ChatListViewController.cpp ChatListViewController::didSelectRow",
             &ChatOpenerButtonsTest::sessionRow, "kerav::ChatContentViewController"},
            {"the new chat's 完成, one colleague chosen",
             "chat/sessions/ChatListViewController.cpp ChatListViewController::completeChooseAndStartChat",
             &ChatOpenerButtonsTest::newChatDone, "kerav::ChatContentViewController"},
            {"the new chat's 选择一个已有的群聊", "chat/ChatModule.cpp ChatModule::openJoinedGroupPicker",
             &ChatOpenerButtonsTest::joinedGroups, "kerav::ChooseChatGroupViewController"},
            {"a conversation's details",
             "chat/conversation/ChatContentViewController.cpp ChatContentViewController::makeRightButton",
             &ChatOpenerButtonsTest::conversationDetails, "kerav::ChatInfoViewController"},
            {"a conversation's picture",
             "chat/conversation/ChatContentViewController.cpp ChatContentViewController::openChatPicture",
             &ChatOpenerButtonsTest::chatPicture, "kerav::PhotoPagerViewController"},
            {"a conversation's file",
             "chat/conversation/ChatContentViewController.cpp ChatContentViewController::openChatFile",
             &ChatOpenerButtonsTest::chatFile, "kerav::FileBrowserViewController"},
            {"a conversation's document",
             "chat/conversation/ChatContentViewController.cpp ChatContentViewController::openChatDocument",
             &ChatOpenerButtonsTest::chatDocument, "kerav::DocViewController"},
            {"the chat details' +",
             "chat/group/ChatInfoViewController.cpp ChatInfoViewController::clickMemberAction",
             &ChatOpenerButtonsTest::detailsAdd, "kerav::ChooseUserViewController"},
            {"the chat details' 群聊名称",
             "chat/group/ChatInfoViewController.cpp ChatInfoViewController::didSelectRow",
             &ChatOpenerButtonsTest::discussionName, "kerav::ChatDiscussionNameViewController"},
            {"the chat details' 全部群成员",
             "chat/group/ChatInfoViewController.cpp ChatInfoViewController::getAllChatMember",
             &ChatOpenerButtonsTest::allMembers, "kerav::MemberListViewController"},
            {"the chat details' +, then 完成 with a colleague",
             "chat/group/ChatInfoViewController.cpp ChatInfoViewController::openNewDiscussion",
             &ChatOpenerButtonsTest::newDiscussionDone, "kerav::ChatContentViewController"},
            {"the members' 添加",
             "chat/group/MemberListViewController.cpp MemberListViewController::righBarClick",
             &ChatOpenerButtonsTest::membersAdd, "kerav::ChooseUserViewController"},
            {"the dial's 完成",
             "meeting/dial/MeetingDialViewController.cpp MeetingDialViewController::righBarClick",
             &ChatOpenerButtonsTest::dialDone, "kerav::MeetingBookingFormViewController"},
            {"the dial's other room",
             "meeting/dial/MeetingDialViewController.cpp MeetingDialViewController::openOtherRoom",
             &ChatOpenerButtonsTest::otherRoom, "kerav::MeetingDialViewController"},
            {"a notification's row",
             "notify/NotifyListViewController.cpp NotifyListViewController::openTarget",
             &ChatOpenerButtonsTest::notifyRow, "kerav::UserProfileViewController"},
            {"a user list's row",
             "people/list/CommonUserListViewController.cpp CommonUserListViewController::didSelectRow",
             &ChatOpenerButtonsTest::userRow, "kerav::UserProfileViewController"},
            {"the guessing's 确定",
             "points/football/FootballLotteryViewController.cpp "
             "FootballLotteryViewController::openConfirmation",
             &ChatOpenerButtonsTest::betConfirm, "kerav::LotteryCommitViewController"},
            {"the rankings' row",
             "points/ranking/TopRankingViewController.cpp TopRankingViewController::didSelectRow",
             &ChatOpenerButtonsTest::rankingRow, "kerav::ShareDetailViewController"},
        };
    }

    // Actions of sheets: the sheet is up, its button given.
    static QList<Opener<ChatOpenerButtonsTest>> sheetOpeners()
    {
        // Kept apart from openers() because the button sits on a sheet, which is itself among the
        // visible alerts. These rows are run with Alerts::Keep, so the sheet is still up when it
        // is clicked.
        return {
            {"a fixture's share sheet's 复制",
             "points/football/FootballLotteryViewController.cpp "
             "FootballLotteryViewController::copyLinkSharing",
             &ChatOpenerButtonsTest::fixtureShare, "kerav::PublishShareViewController"},
        };
    }

    // The chat list with one discussion in it.
    QWidget *sessionRow()
    {
        // One group session, so the list has a single row, and the conversation it opens is a
        // group's.
        server->on("GET", "/api/historySession",
                   Reply::json(QJsonArray{QJsonObject{{"isGroup", true},
                                                      {"toRefId", 5},
                                                      {"to", "team-5"},
                                                      {"toNickName", "研发部"},
                                                      {"fromRefId", 88},
                                                      {"fromNickName", "赵六"},
                                                      {"contentText", "开会"},
                                                      {"dateFmt", "2016-03-01 09:00:00"}}}));
        // Asked for by the conversation after the click, not by the list. A group reads
        // findGMessage; the one-to-one chats below read findSMessage.
        server->on("POST", "/api/findGMessage", Reply::json(QJsonArray{}));
        return firstRow(push(new ChatListViewController));
    }

    QWidget *newChatDone()
    {
        ChooseUserViewController *picker = newChatPicker();
        // The tap chooses the first contact, which colleague() has put there. Without a choice 完成
        // would have nobody to start a chat with.
        if (!picker || !tapped(picker->userTable()->cellForRow(IndexPath{0, 0})))
            return nullptr;
        // One colleague makes a one-to-one chat, hence the single-chat history. It is set up
        // before the button is returned, because the click comes after this method ends.
        server->on("POST", "/api/findSMessage", Reply::json(QJsonArray{}));
        return rightItem(picker);
    }

    QWidget *joinedGroups()
    {
        ChooseUserViewController *picker = newChatPicker();
        // Read by the screen that the click opens; an empty list is enough, as only its arrival
        // matters.
        server->on("GET", "/api/findMyGroup", Reply::json(QJsonArray{}));
        const auto buttons = picker ? picker->findChildren<QPushButton *>() : QList<QPushButton *>();
        // Found by its text, for want of a name. A picker that did not come leaves the list empty
        // and the result null.
        for (QPushButton *button : buttons)
            if (button->text() == QStringLiteral("选择一个已有的群聊"))
                return button;
        return nullptr;
    }

    QWidget *conversationDetails()
    {
        // For the details screen, which reads the settings of the one-to-one chat when it opens.
        // The conversation itself is content with an empty history.
        server->on("POST", "/api/getWhisperSet", Reply::json(QJsonObject{{"_id", "node-77"}}));
        ChatContentViewController *screen = conversation(QJsonArray{});
        return screen ? ownBarRight(screen) : nullptr;
    }

    QWidget *chatPicture()
    {
        // Type 1 is the picture: the same bubble and the same click as for a file, but
        // openChatPicture takes it.
        return messageCover(
            QJsonObject{{"type", 1}, {"filePathUri", "img/chat.png"}, {"filePathMidUri", "img/chat_m.png"}});
    }

    QWidget *chatFile()
    {
        // Type 2 with a file number and a length goes to the file browser. chatDocument sends the
        // same type without those two and ends in another screen, so dropping either here would
        // blur the difference between the rows.
        return messageCover(QJsonObject{{"type", 2},
                                        {"fileName", "纪要.pdf"},
                                        {"filePathUri", "files/f1.pdf"},
                                        {"fileId", "31"},
                                        {"fileLength", 2048}});
    }

    // A file with an address alone shows in the document viewer.
    QWidget *chatDocument()
    {
        return messageCover(
            QJsonObject{{"type", 2}, {"fileName", "纪要.pdf"}, {"filePathUri", "files/f2.pdf"}});
    }

    QWidget *detailsAdd()
    {
        // A one-to-one chat is enough for the picker to open; newDiscussionDone goes on from the
        // same place to the choice itself.
        ChatInfoViewController *details = singleChatDetails();
        return details ? addMemberItem(details) : nullptr;
    }

    QWidget *discussionName()
    {
        ChatInfoViewController *details = discussionDetails();
        // The first row of the settings is the name, and it is a discussion's details that offer
        // it, not those of a one-to-one chat.
        return details ? rowAt(details->settingsTable(), 0, 0) : nullptr;
    }

    QWidget *allMembers()
    {
        ChatInfoViewController *details = discussionDetails();
        // The row is a container; the button inside it is what takes the click.
        return details ? details->allMembersRow()->findChild<QPushButton *>() : nullptr;
    }

    // The details of a one-to-one chat opened from its conversation, not from
    // the sessions: the discussion the picker makes opens over them.
    QWidget *newDiscussionDone()
    {
        // Stored first, so that the picker finds the contact in the local data when it opens.
        colleague();
        ChatInfoViewController *details = singleChatDetails();
        if (!details || !tapped(addMemberItem(details)))
            return nullptr;
        // The tap has pushed the picker, so it is taken from the top of the navigation. The cast
        // gives null if something else is there, and the row then fails cleanly instead of reading
        // a wrong screen.
        auto *picker = qobject_cast<ChooseUserViewController *>(navigation->topViewController());
        if (!picker || !tapped(picker->userTable()->cellForRow(IndexPath{0, 0})))
            return nullptr;
        // The two answers follow each other in use: the invitation yields discussion 6, and the
        // conversation opened for it asks for its messages.
        server->on("POST", "/api/invite", Reply::json(QJsonObject{{"refId", 6}, {"_id", "d-6"}}));
        server->on("POST", "/api/findGMessage", Reply::json(QJsonArray{}));
        return rightItem(picker);
    }

    QWidget *membersAdd()
    {
        // The members' screen is pushed on its own, without the details before it, so the chat is
        // described by hand: a group, marked as a discussion, with both its number and its node's
        // name.
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = QStringLiteral("5");
        chat->strGroupNodeID = QStringLiteral("team-5");
        chat->bDiscussion = true;
        auto *members = new MemberListViewController;
        members->setM_chatObjectVo(chat);
        return ownBarRight(push(members));
    }

    // The dial of tomorrow's A厅, a free hour chosen on its wheel.
    QWidget *dialDone()
    {
        MeetingDialViewController *screen = dial();
        // The room's bookings have to be in before an hour is chosen, or their late arrival could
        // rebuild the dial under the choice.
        if (!waitUntil([] { return nothingInFlight(); }))
            return nullptr;
        chooseHourOnWheel(screen->dial()->model(), 2);
        QWidget *done = rightItem(screen);
        // The button exists from the start but can be pressed only once the choice has been taken
        // in. A click on it while disabled would open nothing.
        return done && waitUntil([done] { return done->isEnabled(); }) ? done : nullptr;
    }

    QWidget *otherRoom()
    {
        // The other rooms' list starts below the dial: scrolled to, as a user
        // scrolls the page.
        auto *page = dial()->findChild<TableView *>(QStringLiteral("MeetingOtherRooms"));
        // The rooms come with setBook, not from the server; what is waited for here is the
        // bookings' request, so that no reload moves the list after the scroll.
        if (!page || !waitUntil([] { return nothingInFlight(); }))
            return nullptr;
        page->scrollToRow(IndexPath{0, 0}, TableView::PositionBottom, false);
        // Lets the table make the cells that the scroll brought into view, so that the cell asked
        // for next is there.
        drainEvents();
        return page->cellForRow(IndexPath{0, 0});
    }

    // A remind of a new follower, unread.
    QWidget *notifyRow()
    {
        UserModule::registerScreens();
        // The type in the answer is 11, the same as the main type set on the list below. The refId
        // 2002 is the user whose profile is served by profile2002, so the click has somewhere to
        // lead.
        server->on(
            "POST", rest("mobile/remind/query"),
            Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 1},
                                                                       {"sendId", 501},
                                                                       {"userNickname", "李四"},
                                                                       {"description", "关注了你"},
                                                                       {"unread", 1},
                                                                       {"refId", 2002},
                                                                       {"createDate", "2026-03-01 09:00"},
                                                                       {"type", 11},
                                                                       {"subclass", 39}}}},
                                    {"totalElements", 1}}));
        // Opening an unread entry also reports it as read. The 1 at the end of the path is the
        // entry's id, and the star accepts the request whatever its method.
        server->on("*", rest("mobile/remind/setOneRemindHasReaded/1"), Reply::json(QJsonObject{}));
        profile2002();
        auto *list = new NotifyListViewController;
        // Must be set before the push, since the list asks for its entries as it is shown.
        list->setNotifyMainType(11);
        return firstRow(push(list));
    }

    // Someone's followers.
    QWidget *userRow()
    {
        UserModule::registerScreens();
        // The list is of user 2003 and its one entry is user 2002, so the profile that opens is
        // the follower's, not the owner's. With lastPage true no second page is asked for.
        server->on(
            "POST", rest("mobile/webUser/fans"),
            Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 2002}, {"userName", "李四"}}}},
                                    {"lastPage", true}}));
        profile2002();
        auto *list = new CommonUserListViewController;
        list->setStrUserID(QStringLiteral("2003"));
        list->setUserListType(UserListTypeFollowers);
        return firstRow(push(list));
    }

    // One open fixture, 胜 picked.
    QWidget *betConfirm()
    {
        FootballLotteryViewController *lottery = guessing();
        auto *cell = lottery ? qobject_cast<FootballLotteryCell *>(firstRow(lottery)) : nullptr;
        // The pick is made through the cell's own button, because 确定 has nothing to confirm until
        // an outcome is chosen.
        if (!cell || !tapped(cell->btnWin))
            return nullptr;
        // The stakes to choose from, 10 and 50, are read for the confirmation. Set up after the
        // pick but before the click on 确定, which is made once this method has returned.
        server->on("GET", rest("mobile/3.0/football/score/conf/list"),
                   Reply::json(QJsonArray{QJsonObject{{"integral", 10}}, QJsonObject{{"integral", 50}}}));
        return lottery->findChild<QWidget *>(QStringLiteral("btnConfirm"));
    }

    QWidget *fixtureShare()
    {
        // The composer that 复制 opens belongs to another module, so that module's screens are
        // registered here, besides those of the guessing.
        PublishModule::registerScreens();
        FootballLotteryViewController *lottery = guessing();
        auto *cell = lottery ? qobject_cast<FootballLotteryCell *>(firstRow(lottery)) : nullptr;
        if (!cell || !tapped(cell->button))
            return nullptr;
        const QList<AlertView *> sheets = AlertView::visibleAlerts();
        // Exactly one sheet must be up. With a stray alert beside it, index 1 might be a button of
        // the wrong one, so the row is given up instead.
        return sheets.size() == 1 ? sheets.first()->buttonAtIndex(1) : nullptr;
    }

    // The hot shares' board, the first the rankings show.
    QWidget *rankingRow()
    {
        ShareModule::registerScreens();
        // The board's entry and the post served below share the number 1: the first fills the row,
        // the second answers the detail that the click opens. The comments are empty and end with
        // their first page.
        server->on("POST", rest("mobile/blog/fuzzyBlogs"),
                   Reply::json(QJsonObject{
                       {"content",
                        QJsonArray{QJsonObject{
                            {"id", 1}, {"type", "blog"}, {"createBy", "7"}, {"content", "周末去爬山"}}}}}));
        server->on("GET", rest("mobile/blog/1"),
                   Reply::json(QJsonObject{
                       {"id", 1}, {"type", "blog"}, {"createBy", "7"}, {"streamContent", "周末去爬山"}}));
        server->on("*", rest("mobile/blogComment/commentList"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
        return firstRow(push(new TopRangkingManageViewController));
    }

protected:
    // A colleague to choose among the contacts.
    static void colleague()
    {
        // Written to the local contacts' store, where the picker reads, and not served over the
        // network. It therefore has to be called before the picker is opened.
        UserVo anna;
        anna.strUserID = QStringLiteral("5");
        anna.strUserName = QStringLiteral("Anna");
        anna.strJP = QStringLiteral("ANNA");
        anna.strQP = QStringLiteral("ANNA");
        GroupAndUserDao().insertAndUpdateUserData(anna);
    }

    // What the profile of 李四 (2002) reads as it opens, so that no failure
    // shows over it.
    void profile2002()
    {
        // The number is fixed in the path, so both rows that use this must lead to user 2002. The
        // second answer is that user's posts, none.
        server->on("GET", rest("mobile/webUser/userDetail/2002"),
                   Reply::json(QJsonObject{{"userInfo", QJsonObject{{"id", 2002}, {"userName", "李四"}}}}));
        server->on("POST", rest("mobile/blog/blogs"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    }

    // The contacts' picker the chat list's new chat opens.
    ChooseUserViewController *newChatPicker()
    {
        ChatModule::registerScreens();
        // Both this and the empty session list come before the push: the list asks at once, and
        // the picker opened from it reads the contacts.
        colleague();
        server->on("GET", "/api/historySession", Reply::json(QJsonArray{}));
        auto *list = push(new ChatListViewController);
        // The list's own request is left to end first, so that its answer does not land on the
        // tap. The tap on the bar's right button then pushes the picker.
        if (!waitUntil([] { return nothingInFlight(); }) || !tapped(ownBarRight(list)))
            return nullptr;
        // Null if the screen on top is not the picker; both callers check for that.
        return qobject_cast<ChooseUserViewController *>(navigation->topViewController());
    }

    // A one-to-one conversation with 李四 (77), its history come.
    ChatContentViewController *conversation(const QJsonArray &history)
    {
        ChatModule::registerScreens();
        // The history must be in place before the screen is pushed. The caller's array decides
        // which of the two signs below is waited for.
        server->on("POST", "/api/findSMessage", Reply::json(history));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = QStringLiteral("77");
        chat->strNAME = QStringLiteral("李四");
        auto *screen = new ChatContentViewController;
        screen->setM_chatObjectVo(chat);
        push(screen);
        // Its first page is asked for a moment after it shows.
        const bool came = waitUntil([&] {
            // A count of 0 would already be true before the first page is asked for, so an empty
            // history is recognised by the model's word that there is no more. One message, as
            // messageCover gives, is waited for as a count of 1.
            ChatContentModel *model = screen->model();
            return model && !model->isLoadingHistory() &&
                   (history.isEmpty() ? model->bNoMoreHistory() : model->messageCount() == history.size());
        });
        // The messages are in the model by now; this lets the table lay out their cells before a
        // caller looks for one.
        drainEvents();
        return came ? screen : nullptr;
    }

    // The bubble of the one message of the conversation, from 李四.
    QWidget *messageCover(QJsonObject message)
    {
        // The caller gives what makes the message a picture or a file; the sender and the time are
        // added here. The sender is 77, the other side of the chat, so the bubble is one received
        // and not one sent.
        message.insert("id", "1");
        message.insert("fromUserId", 77);
        // Milliseconds, hence the LL: the number does not fit in 32 bits. 1456794000 seconds is
        // 01:00 UTC on 1 March 2016, which is the 09:00 of the formatted date at UTC+8.
        message.insert("createDate", 1456794000000LL);
        message.insert("createDateFmt", "2016-03-01 09:00:00");
        ChatContentViewController *screen = conversation(QJsonArray{message});
        // There is one message, so it is row 0 of section 0. A missing screen or a cell of another
        // class both end in null.
        auto *cell = screen ? qobject_cast<ChatContentCell *>(rowAt(screen->messageTable(), 0, 0)) : nullptr;
        return cell ? cell->btnConCover : nullptr;
    }

    // Shared by the one-to-one and the group details, which differ in the chat given and in the
    // answer set up before the call. The caller must have set that answer, because the push starts
    // the request.
    ChatInfoViewController *details(const std::shared_ptr<ChatObjectVo> &chat)
    {
        ChatModule::registerScreens();
        auto *screen = new ChatInfoViewController;
        screen->setM_chatObjectVo(chat);
        push(screen);
        // Sections appear once the settings have come, so a table without them is taken as still
        // loading.
        return waitUntil([screen] { return screen->settingsTable()->numberOfSections() > 0; }) ? screen
                                                                                               : nullptr;
    }

    ChatInfoViewController *singleChatDetails()
    {
        // A one-to-one chat reads its settings from getWhisperSet, a discussion from getGroup; the
        // nickname here names the other side.
        server->on("POST", "/api/getWhisperSet",
                   Reply::json(QJsonObject{{"_id", "node-77"}, {"nickName", "李四"}}));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = QStringLiteral("77");
        return details(chat);
    }

    // A discussion of three founded by another.
    ChatInfoViewController *discussionDetails()
    {
        // Answered before details() pushes the screen. The chat below carries just the numbers,
        // and what the details show of the members comes from this answer.
        server->on("POST", "/api/getGroup", Reply::json(groupInfo(3, 2, true)));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = QStringLiteral("5");
        chat->strGroupNodeID = QStringLiteral("team-5");
        return details(chat);
    }

    // The "+" of the details' member grid.
    static QWidget *addMemberItem(ChatInfoViewController *details)
    {
        // The grid holds the "+" as one more cell, whose user has the special number kAddMember.
        // Cells without a user are passed over, and the button is scrolled into view so that the
        // click can reach it.
        for (ChatMemberCollectionCell *cell : details->memberCells())
            if (cell->m_userVo && cell->m_userVo->strUserID == ChatInfoModel::kAddMember)
                return scrolledTo(cell->btnMember);
        return nullptr;
    }

    // Tomorrow's A厅 on the dial, every half hour free, B厅 among the others.
    MeetingDialViewController *dial()
    {
        // No bookings at all, which leaves each half hour of the day open to choose.
        server->on("POST", rest("mobile/meetingRoom/booklist"), Reply::json(QJsonArray{}));
        MeetingRooms rooms;
        for (const char *name : {"A厅", "B厅"}) {
            auto room = std::make_shared<MeetingRoomVo>();
            // The size is read before the room is added, so the first gets 1 and the second 2. The
            // numbers must differ for the dial to tell its own room from the others.
            room->strID = QString::number(rooms.size() + 1);
            room->strName = QString::fromUtf8(name);
            room->bEnable = true;
            rooms << room;
        }
        auto book = std::make_shared<MeetingBookVo>();
        // Tomorrow, so that the hours offered do not depend on the time of day at which the test
        // runs; for today, some would already have passed.
        book->dateBook = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
        // The text is made from the date above, so the two cannot name different days.
        book->strBookDate = book->dateBook.toString(QStringLiteral("yyyy-MM-dd"));
        // The dial is opened for the first room but is given both, which leaves the second for the
        // list that otherRoom clicks in.
        book->roomVo = rooms.first();
        auto *screen = new MeetingDialViewController;
        screen->setBook(book, rooms);
        return push(screen);
    }

    FootballLotteryViewController *guessing()
    {
        PointsModule::registerScreens();
        // One fixture, so the first row is the one both callers work on. It is returned as pushed,
        // possibly before the answer has come; the callers wait for the row through firstRow.
        server->on("GET", rest("mobile/3.0/football/fixture/list"),
                   Reply::json(QJsonArray{QJsonObject{{"id", 1},
                                                      {"date", "2016-06-12 20:00"},
                                                      {"team1", "巴西"},
                                                      {"team2", "德国"},
                                                      {"win", 1.5},
                                                      {"draw", 3.2},
                                                      {"lose", 2},
                                                      {"result", 0}}}));
        return push(new FootballLotteryViewController);
    }
};

// Joins both tables, so that the sheet's place is counted as covered along with the ordinary ones.
QStringList chatOpenerRowSites()
{
    return ChatOpenerButtonsTest::sitesOf(ChatOpenerButtonsTest::openers()) +
           ChatOpenerButtonsTest::sitesOf(ChatOpenerButtonsTest::sheetOpeners());
}

} // namespace kerav::test

TEST_F(ChatOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}

TEST_F(ChatOpenerButtonsTest, ASecondClickOnASheetsActionDuringTheSlideActsOnNothing)
{
    // The sheet is the thing to be clicked here. Clearing alerts beforehand, as suits the ordinary
    // rows, would take away the button that fixtureShare has just found.
    doubleClickEach(sheetOpeners(), Alerts::Keep);
}
