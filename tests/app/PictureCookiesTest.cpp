// Pictures as the launched app loads them never carry the user's session to
// the app's servers: a picture address comes from outside, and with the
// session's cookies a GET to an endpoint acts as the user (follow, delete).
#include "app/AppDelegate.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/AppConfig.h"
#include "platform/net/NetCookie.h"
#include "platform/ui/ImageLoader.h"
#include "support/FakeServer.h"
#include "support/Pictures.h"
#include "support/Wait.h"

#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Loads url through the app's loader; whether a picture came.
bool picture(const QUrl &url)
{
    QObject key;
    bool answered = false;
    QImage image;
    ImageLoader::shared().load(&key, url, [&](const QImage &answer) {
        answered = true;
        image = answer;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; })) << url.toString().toStdString();
    return !image.isNull();
}

} // namespace

TEST(PictureCookies, APictureReachesTheAppsServersWithoutTheSession)
{
    FakeServer rest, chat, other;
    AppDelegate::reset();
    AppConfig::setOverride("analytics/enabled", false);
    AppConfig::setOverride("rest_base", rest.baseUrl("kvr/"));
    AppConfig::setOverride("chat_base", chat.baseUrl());
    AppDelegate *app = AppDelegate::getKeravAppDelegate();
    app->didFinishLaunchingWithOptions();
    // The session as a login leaves it.
    NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("JSESSIONID", "s3cr3t")}, QUrl(rest.baseUrl()));
    NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("nsid", "chat-s3cr3t")}, QUrl(chat.baseUrl()));

    other.on("GET", "/to-rest", Reply::redirect(302, rest.baseUrl("kvr/mobile/blog/delete/42")));
    other.on("GET", "/to-chat", Reply::redirect(302, chat.baseUrl("api/exitGroup")));
    const struct
    {
        const char *name;
        QUrl address;
        bool reaches; // a redirect from another host into the app's servers is refused
    } cases[] = {
        {"a REST endpoint named", QUrl(rest.baseUrl("kvr/mobile/relation/addRelation/666")), true},
        {"a chat endpoint named", QUrl(chat.baseUrl("api/smessage")), true},
        {"a REST endpoint through another host", QUrl(other.baseUrl("to-rest")), false},
        {"a chat endpoint through another host", QUrl(other.baseUrl("to-chat")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rest.clearRequests();
        chat.clearRequests();
        EXPECT_FALSE(picture(c.address));
        const QList<HttpRequest> reached = rest.requests() + chat.requests();
        EXPECT_EQ(reached.size(), c.reaches ? 1 : 0);
        for (const HttpRequest &request : reached)
            EXPECT_EQ(request.header("Cookie"), "") << request.path.toStdString();
    }

    // The app's own pictures need no session.
    rest.on("GET", "/kvr/upload/img/a.png", Reply::text(pngOf(Qt::red), 200, "image/png"));
    EXPECT_TRUE(picture(QUrl(rest.baseUrl("kvr/upload/img/a.png"))));

    delete app->window.data();
    drainEvents();
    other.settleClient();
    AppConfig::clearOverrides();
    AppDelegate::reset();
}
