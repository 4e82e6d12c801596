// How the user picker's choice starts a chat, against the fake chat server.
#include "support/NetTest.h"

#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "people/PeopleNotices.h"
#include "people/chooser/ChooseUserModel.h"
#include "platform/NotificationCenter.h"
#include "support/LeftWritesTold.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QVariantMap>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

std::shared_ptr<UserVo> person(const QString &id)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = id;
    return vo;
}

class ChooseUserChatTest : public NetTest
{};

// startChat tells at once which kind of chat it chose. Oneself and one other user need no server
// and leave the model idle. Several users, or even one user added to an open discussion, post to
// /api/invite and keep the model busy until discussionReady.
TEST_F(ChooseUserChatTest, OneOtherUserChatsAtOnceSeveralMakeADiscussion)
{
    logIn("13900000000", "pwd"); // user 1234
    server->on("POST", "/api/invite", Reply::json(QJsonObject{{"_id", "team-9"}, {"name", "讨论组"}}));
    auto open = std::make_shared<ChatObjectVo>();
    open->strGroupNodeID = QStringLiteral("team-5");
    open->bDiscussion = true;
    const struct
    {
        const char *what;
        QList<std::shared_ptr<UserVo>> users;
        std::shared_ptr<ChatObjectVo> chat;
        ChooseUserModel::ChatStart start;
    } cases[] = {
        {"oneself", {person("1234")}, nullptr, ChooseUserModel::ChatStart::ToSelf},
        {"one other", {person("7")}, nullptr, ChooseUserModel::ChatStart::Single},
        {"several", {person("7"), person("8")}, nullptr, ChooseUserModel::ChatStart::Discussion},
        {"one more member", {person("7")}, open, ChooseUserModel::ChatStart::Discussion},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The server lives through all the cases and its list of requests grows, so a case without
        // a call is compared with the count before it.
        const int before = int(server->requests().size());
        ChooseUserModel model;
        // The spy must exist before startChat, or a signal could pass unseen.
        QSignalSpy ready(&model, &ChooseUserModel::discussionReady);
        EXPECT_EQ(model.startChat(c.users, c.chat), c.start);
        if (c.start != ChooseUserModel::ChatStart::Discussion) {
            EXPECT_FALSE(model.isBusy());
            EXPECT_EQ(int(server->requests().size()), before);
            continue;
        }
        EXPECT_TRUE(model.isBusy());
        WAIT_FOR(ready.count() == 1);
        EXPECT_FALSE(model.isBusy());
        const QJsonObject body = server->requests().last().json.toObject();
        // The members sent are just the users picked; the one logged in is not added to them.
        EXPECT_EQ(body.value("members").toArray().size(), c.users.size());
        // The id of the open discussion tells the server to extend it. A missing id also reads as
        // an empty string, so for a new discussion this fixes only that no id text is sent.
        EXPECT_EQ(body.value("id").toString(), c.chat ? QStringLiteral("team-5") : QString());
        const auto group = ready.first().at(1).value<std::shared_ptr<GroupVo>>();
        ASSERT_TRUE(group);
        // The group comes from the reply: team-9 even when team-5 was asked to grow.
        EXPECT_EQ(group->strGroupNodeID, QStringLiteral("team-9"));
    }
}

// A refused invite ends in one tip with the server's own text. The model must also leave its busy
// state, and discussionReady must stay silent.
TEST_F(ChooseUserChatTest, AFailedDiscussionIsTippedAndStartsNothing)
{
    logIn("13900000000", "pwd");
    server->on("POST", "/api/invite", Reply::json(QJsonObject{{"msg", "建群失败"}}, 201));
    ChooseUserModel model;
    QSignalSpy ready(&model, &ChooseUserModel::discussionReady);
    QSignalSpy tips(&model, &ChooseUserModel::tipRequested);
    model.startChat({person("7"), person("8")}, nullptr);
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(tips.first().first().toString(), QStringLiteral("建群失败"));
    EXPECT_EQ(ready.count(), 0);
    EXPECT_FALSE(model.isBusy());
}

// Destroying the model does not lose the answer to its request. The result then goes out as a
// notification holding the chat and the new group, and the user is told which write succeeded. A
// model that is still there emits its signal and posts nothing.
TEST_F(ChooseUserChatTest, APickerLeftBeforeItsDiscussionIsAnsweredHandsItOnAndSaysWhichWrite)
{
    logIn("13900000000", "pwd");
    server->on("POST", "/api/invite", Reply::json(QJsonObject{{"_id", "team-9"}, {"name", "讨论组"}}));
    auto open = std::make_shared<ChatObjectVo>();
    open->strGroupNodeID = QStringLiteral("team-5");
    open->bDiscussion = true;
    LeftWritesTold told;
    QObject observer;
    QList<QVariantMap> handed;
    NotificationCenter::defaultCenter().addObserver(
        PeopleNotices::kDiscussionReadyLeft, &observer,
        [&](const Notification &n) { handed << n.object.toMap(); });
    const struct
    {
        const char *what;
        std::shared_ptr<ChatObjectVo> chat;
        bool left;
        QString told;
    } cases[] = {
        {"members added, left", open, true, QStringLiteral("成员已添加")},
        {"a new discussion, left", nullptr, true, QStringLiteral("讨论组已创建")},
        {"members added, staying", open, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both records outlive a case, so they are emptied before each one.
        told.told.clear();
        handed.clear();
        // Held by pointer so that a case can destroy the model while its request is under way.
        auto model = std::make_unique<ChooseUserModel>();
        QSignalSpy ready(model.get(), &ChooseUserModel::discussionReady);
        model->startChat({person("7"), person("8")}, c.chat);
        if (c.left)
            model.reset();
        // A destroyed model can't emit discussionReady, so the wait is for the request itself to
        // finish.
        WAIT_FOR(nothingInFlight());
        drainEvents();
        if (!c.left) {
            // The picker that stays hands it on itself.
            EXPECT_EQ(ready.count(), 1);
            EXPECT_TRUE(handed.isEmpty());
            continue;
        }
        // The whole list is compared: exactly one message, marked as a success. Its text depends
        // on whether a chat was passed.
        EXPECT_EQ(told.told, (LeftWritesTold::Told{{true, c.told}}));
        ASSERT_EQ(handed.size(), 1);
        // Compared by pointer, so the receiver gets the very chat object the picker was started
        // with, or null for a new discussion.
        EXPECT_EQ(handed.first().value("chat").value<std::shared_ptr<ChatObjectVo>>(), c.chat);
        const auto group = handed.first().value("group").value<std::shared_ptr<GroupVo>>();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->strGroupNodeID, QStringLiteral("team-9"));
    }
}

} // namespace
