// Around the conversation: the sessions list with badges and pinned rows,
// chat details of a one-to-one chat and of a discussion, the member list
// and discussion naming, the joined groups to choose from, on the chats of
// the sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"
#include "chat/ChatCountDao.h"
#include "chat/ChatModule.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/group/ChooseChatGroupViewController.h"
#include "chat/group/MemberListViewController.h"
#include "chat/sessions/ChatListModel.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLineEdit>

#include <functional>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The sample server behind both bases, its sample user, and a few unread
// counts, for each sample (the run clears the counts between samples).
void ensureSampleChats()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        ChatModule::registerScreens();
    }
    screens::useSampleServer();
    auto me = screens::signInSampleUser(QStringLiteral("小禾"));
    me->strHeadImageURL = ServerURL::getWholeURL(QStringLiteral("upload/img/avatar-1001.png"));
    me->strCompanyID = QStringLiteral("1");
    ChatCountDao::initChatParaSetting();
    ChatCountDao::clearUnseenChatNum();
    for (int i = 0; i < 3; ++i)
        ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_1002"));
    for (int i = 0; i < 12; ++i)
        ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("group_team-31"));
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_1007"));
}

// Waits for the load, then lets pictures and layout settle.
void loaded(const std::function<bool()> &done)
{
    waitFor(done, 5000);
    waitIdle();
}

std::shared_ptr<ChatObjectVo> discussion()
{
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    chat->strGroupID = QStringLiteral("31");
    chat->strGroupNodeID = QStringLiteral("team-31");
    chat->strGroupName = QStringLiteral("周会讨论组");
    chat->bDiscussion = true;
    return chat;
}

ViewController *details(const std::shared_ptr<ChatObjectVo> &chat)
{
    ensureSampleChats();
    auto *screen = new ChatInfoViewController;
    screen->setM_chatObjectVo(chat);
    return new CommonNavigationController(screen);
}

void detailsLoaded(ViewController *root)
{
    if (auto *screen = topOf<ChatInfoViewController>(root))
        loaded([screen] { return !screen->m_chatObjectVo()->aryMember.isEmpty(); });
}

} // namespace

KERAV_SCREEN(
    "chat_sessions",
    [] {
        ensureSampleChats();
        return new CommonNavigationController(new ChatListViewController);
    },
    [](ViewController *root) {
        if (auto *screen = topOf<ChatListViewController>(root))
            loaded([screen] { return !screen->model()->sessions().isEmpty(); });
    });

KERAV_SCREEN(
    "chat_details_single",
    [] {
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = QStringLiteral("1002");
        chat->strVestNodeID = QStringLiteral("node-1002");
        return details(chat);
    },
    detailsLoaded);

KERAV_SCREEN(
    "chat_details_discussion", [] { return details(discussion()); }, detailsLoaded);

// The discussion's members as the sample server lists them, as the chat
// details hand them over.
KERAV_SCREEN("chat_members", [] {
    ensureSampleChats();
    auto *screen = new MemberListViewController;
    const auto chat = discussion();
    screen->setM_chatObjectVo(chat);
    auto members = std::make_shared<QList<std::shared_ptr<UserVo>>>();
    auto answered = std::make_shared<bool>(false);
    ServerProvider::getChatGroupInfo(*chat, ServerResultBlock::detached([members, answered](auto info) {
        if (const auto group = info->data.template value<std::shared_ptr<ChatObjectVo>>())
            *members = group->aryMember;
        *answered = true;
    }));
    waitFor([answered] { return *answered; }, 5000);
    screen->setAryOrignData(*members);
    return new CommonNavigationController(screen);
});

KERAV_SCREEN("chat_discussion_name", [] {
    ensureSampleChats();
    auto *screen = new ChatDiscussionNameViewController;
    screen->setM_chatObjectVo(discussion());
    return new CommonNavigationController(screen);
});

// The joined chat groups to pick from (a chat forwarded to a group).
KERAV_SCREEN(
    "chat_choose_group",
    [] {
        ensureSampleChats();
        return new CommonNavigationController(new ChooseChatGroupViewController);
    },
    [](ViewController *root) {
        if (auto *screen = topOf<ChooseChatGroupViewController>(root))
            loaded([screen] { return !screen->groups().isEmpty(); });
    });
