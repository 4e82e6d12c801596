// The app's side of the network module: what each use does without it.
#include "platform/net/NetworkModule.h"
#include "platform/DeviceInfo.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetCookieJar.h"
#include "platform/net/NetReply.h"
#include "platform/ui/ImageLoader.h"
#include "support/Wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;
using namespace kerav::test;

// With no backend the manager, the cookie jar, the device query and the image loader must still
// answer: an ended reply, a refused cookie, an empty list, a null picture. None may crash or leave
// a caller waiting.
TEST(NetworkModuleTest, WithoutTheModuleEveryRequestFailsOnceAndNothingIsKept)
{
    NetworkModule::setLoader([]() -> NetworkBackend * { return nullptr; });
    {
        NetAccessManager manager;
        QSignalSpy told(&manager, &NetAccessManager::finished);
        NetRequest request(QUrl(QStringLiteral("http://127.0.0.1:9/")));
        // Kept as functions so each request is sent inside the loop, after the one before it has
        // ended.
        const QList<std::function<NetReply *()>> sends = {
            [&] { return manager.get(request); },
            [&] { return manager.post(request, QByteArray("{}")); },
        };
        for (const auto &send : sends) {
            NetReply *reply = send();
            // The spy is attached after the send returns, so a signal emitted inside the send
            // would be missed and the wait below would never see its count of one.
            QSignalSpy finished(reply, &NetReply::finished);
            // Told on a later turn, as a transfer's end is.
            EXPECT_EQ(finished.count(), 0);
            WAIT_FOR(reply->isFinished() && finished.count() == 1);
            EXPECT_NE(reply->error(), NetReply::NoError);
            EXPECT_EQ(reply->status(), 0);
            EXPECT_FALSE(reply->errorString().isEmpty());
            EXPECT_FALSE(reply->isOpen()) << "nothing to read";
        }
        // One for the get and one for the post.
        EXPECT_EQ(told.count(), 2);

        NetCookieJar jar;
        EXPECT_FALSE(
            jar.setCookiesFromUrl({NetCookie("nsid", "1")}, QUrl(QStringLiteral("http://a.example/"))));
        EXPECT_TRUE(jar.allCookies().isEmpty());
        EXPECT_TRUE(DeviceInfo::interfaceAddresses().isEmpty());

        // A picture is no picture, and the disk keeps none.
        QTemporaryDir cache;
        ImageLoader loader(cache.path());
        // A separate flag is needed because a null picture is both the starting value and the
        // expected answer.
        bool answered = false;
        QImage picture;
        loader.load(nullptr, QUrl(QStringLiteral("http://127.0.0.1:9/a.png")), [&](const QImage &image) {
            answered = true;
            picture = image;
        });
        WAIT_FOR(answered);
        EXPECT_TRUE(picture.isNull());
        EXPECT_EQ(loader.diskCacheSize(), 0);
        // Nothing is checked afterwards; the call only has to return when there is no disk cache.
        loader.clearDisk();
    }
    // The loader is static state, so it is cleared for later tests, after the block above has
    // destroyed the objects that used it.
    NetworkModule::setLoader({});
}
