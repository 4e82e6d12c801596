// A chat draft across a quit: typed with the keys into an open conversation,
// the app quit without leaving it, started again on the same folders and
// logged in, the conversation's box holds the text.
#include "AppWalkCase.h"

#include "app/AppStart.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/sessions/ChatListModel.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/model/ChatObjectVo.h"
#include "login/signin/FirstStartViewController.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/ResetRegistry.h"
#include "ui/views/GrowingTextView.h"

#include <QTest>

namespace kerav::test {

namespace {

class ChatDraftWalk : public AppWalkCase
{
protected:
    // The walk's own settings, which a new run is given again.
    static constexpr const char *kSettings[] = {
        "rest_base",       "chat_base", "static_base",          "analytics/enabled",
        "secrets/service", "net/host",  "net/download_stall_ms"};

    // Opens the conversation of that key (the first when empty) from the
    // sessions list on top, once the list shows it.
    ChatContentViewController *openChat(const QString &key)
    {
        auto *chats = qobject_cast<ChatListViewController *>(topScreen());
        if (!chats)
            return nullptr;
        int row = -1;
        const auto found = [&] {
            const ChatListModel::Sessions &sessions = chats->model()->sessions();
            if (sessions.isEmpty() || rowCount(shownTable(chats)) != sessions.size())
                return false;
            for (int i = 0; i < sessions.size() && row < 0; ++i)
                if (key.isEmpty() || keyOf(*sessions.at(i)) == key)
                    row = i;
            return row >= 0;
        };
        if (!waitUntil(found))
            return nullptr;
        clickRow(shownTable(chats), {0, row});
        if (!waitForNewTop(chats))
            return nullptr;
        auto *chat = qobject_cast<ChatContentViewController *>(topScreen());
        if (chat && !waitUntil([chat] { return rowCount(chat->messageTable()) > 0; }))
            return nullptr;
        drainEvents();
        return chat;
    }
    static QString keyOf(const ChatObjectVo &session)
    {
        return session.nType == ChatSessionTypeSingle ? QStringLiteral("vest_") + session.strVestID
                                                      : QStringLiteral("group_") + session.strGroupNodeID;
    }

    // The app quits as it stands (no screen is left first) and starts again
    // on the same folders, with nothing of the run in memory.
    void quitAndStartAgain()
    {
        QHash<QString, QVariant> settings;
        for (const char *key : kSettings)
            settings.insert(QString::fromLatin1(key), AppConfig::value(QString::fromLatin1(key)));
        window.reset();
        start.reset();
        drainEvents();
        ResetRegistry::resetAll();
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            if (it.value().isValid())
                AppConfig::setOverride(it.key(), it.value());
        ServerURL::initServerURL();
        startTheApp();
    }
};

TEST_F(ChatDraftWalk, AChatDraftSurvivesQuittingAndStartingAgain)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    // "聊天" is the fourth row.
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(3));
    ChatContentViewController *chat = openChat(QString());
    ASSERT_NE(chat, nullptr);
    const QString key = chat->model()->unreadKey();
    GrowingTextView *box = chat->chatFaceToolBar()->textView;
    click(box);
    WAIT_FOR(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("see you"));

    ASSERT_NO_FATAL_FAILURE(quitAndStartAgain());
    // The login is remembered where the secret service keeps the password.
    WAIT_FOR((home() && home()->isAppeared()) ||
             (qobject_cast<FirstStartViewController *>(topScreen()) &&
              qobject_cast<FirstStartViewController *>(topScreen())->isShowingButtons()));
    if (!home())
        ASSERT_NO_FATAL_FAILURE(logIn());
    WAIT_FOR(rowCount(shownTable(topScreen())) > 0);
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(3));
    chat = openChat(key);
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->model()->unreadKey(), key);
    EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(chat->chatFaceToolBar()->textView->document()),
              QStringLiteral("see you"));
    EXPECT_EQ(countOf("POST", "/api/smessage") + countOf("POST", "/api/gmessage"), 0) << "nothing sent";
}

} // namespace

} // namespace kerav::test
