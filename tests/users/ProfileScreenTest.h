/*
 * Sets up a profile page that talks to a fake server, for the tests that derive from the fixture
 * here. Replies are built as JSON and registered on the server, open() creates the page through
 * the screen registry and shows it, and control returns once the record and the first shares have
 * been waited for. The server address, the session and the buffered users are global state, so
 * they are set before each test and put back after it. The alert helpers read and close whatever
 * alerts are on screen.
 */
#pragma once

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "people/GroupAndUserDao.h"
#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "share/ShareModule.h"
#include "support/FakeServer.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "users/UserModule.h"
#include "users/profile/UserProfileModel.h"
#include "users/profile/UserProfileViewController.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// A profile page on a fake server: replies for the user and share pages, the
// current user "1001".
namespace kerav::test {

using Reply = FakeServer::Reply;

// The id goes out as a number, so it must be numeric text; anything else would be sent as 0. The
// flags travel as 0 or 1, not as JSON booleans.
inline QJsonObject profile(const QString &id, bool follows = false, bool viewStore = true,
                           const QString &cover = {})
{
    return QJsonObject{{"userInfo", QJsonObject{{"id", id.toLongLong()},
                                                {"userName", "用户" + id},
                                                {"signature", "签名" + id},
                                                {"isFollow", follows ? 1 : 0},
                                                {"gender", 0},
                                                {"viewStore", viewStore ? 1 : 0},
                                                {"backPicUrl", cover},
                                                {"fansCount", 48},
                                                {"attentionCount", 36},
                                                {"integral", 260}}}};
}

// Ids count up from firstId, while titles restart at 分享0 on each page. With 100 and 8 the ids are
// 100 to 107, so a following page needs a firstId of at least 108 to avoid repeats.
inline QJsonObject sharePage(int firstId, int count, bool lastPage)
{
    QJsonArray content;
    for (int i = 0; i < count; ++i)
        content.append(QJsonObject{{"id", firstId + i},
                                   {"type", "blog"},
                                   {"titleName", QString("分享%1").arg(i)},
                                   {"streamContent", "一\n二\n三"}});
    return QJsonObject{{"content", content}, {"lastPage", lastPage}};
}

class ProfileScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        server = std::make_unique<FakeServer>();
        // The override must be in place before the server URLs are initialised, or they would be
        // built without the fake server's address.
        AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
        ServerURL::initServerURL();
        // Users buffered by an earlier test would otherwise still be there when a page looks for
        // its record.
        GroupAndUserDao().clearAllBufferDBData();
        auto me = std::make_shared<UserVo>();
        me->strUserID = QStringLiteral("1001");
        me->strUserName = QStringLiteral("我");
        Common::setCurrentUserVo(me);
        // The page is marked as not the last, so the shares can still load more.
        server->on("POST", rest("mobile/blog/blogs"), Reply::json(sharePage(100, 8, false)));
        UserModule::registerScreens();
        // The share rows come from the share feature, as in the app.
        ShareModule::installShareRows();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // Requests still under way are settled and their events run while the server, session and
        // fixture still exist; only then are those taken down.
        server->settleClient();
        drainEvents();
        GroupAndUserDao().clearAllBufferDBData();
        Common::resetSession();
        server.reset();
        AppConfig::clearOverrides();
        // Initialised again after the overrides are cleared, so that no URL keeps pointing at the
        // server that has gone.
        ServerURL::initServerURL();
    }
    static QString rest(const QString &path) { return QStringLiteral("/kvr/") + path; }

    // Opens the profile of the id, made by name as openers do, and waits for
    // its record.
    UserProfileViewController *open(const QString &id, const QJsonObject &reply)
    {
        // Registered before the page exists, because showing it may start the request at once.
        server->on("GET", rest("mobile/webUser/userDetail/" + id), Reply::json(reply));
        auto *page = dynamic_cast<UserProfileViewController *>(ScreenRegistry::instantiate(
            QStringLiteral("UserModule"), QStringLiteral("UserProfileViewController"),
            {{RouteKey::strUserID, id}}));
        EXPECT_NE(page, nullptr);
        show(page);
        EXPECT_TRUE(waitUntil([&] { return page->userVo() != nullptr; }));
        EXPECT_TRUE(waitFor(
            [&] {
                // The request count comes first for a reason: a model that has not yet asked for
                // shares can also look idle, and the wait would end too early.
                return server->countOf(rest("mobile/blog/blogs")) > 0 && !page->model()->isBusy() &&
                       page->model()->pendingLoads() == 0;
            },
            "the record and the shares' first page"));
        return page;
    }

    std::unique_ptr<FakeServer> server;
};

inline QStringList alertMessages()
{
    QStringList texts;
    // An alert without a message is represented by its title, so a title-only alert still leaves a
    // text to compare.
    for (AlertView *alert : AlertView::visibleAlerts())
        texts << (alert->message().isEmpty() ? alert->title() : alert->message());
    return texts;
}

inline void closeAlerts()
{
    // Alerts are answered with their cancel button, so no confirming action is taken; draining
    // then lets the work queued by the dismissal run.
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    drainEvents();
}

} // namespace kerav::test
