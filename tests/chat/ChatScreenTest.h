#pragma once

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "support/FakeServer.h"
#include "support/ScreenTest.h"

#include <memory>

namespace kerav::test {

// Chat screens with the fake server as both the REST and the chat server.
class ChatScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppConfig::setOverride(QStringLiteral("rest_base"), server.baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server.baseUrl());
        ServerURL::initServerURL();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    // The current user, with the id; the record can be adjusted.
    static std::shared_ptr<UserVo> signIn(const QString &userID)
    {
        auto me = std::make_shared<UserVo>();
        me->strUserID = userID;
        Common::setCurrentUserVo(me);
        return me;
    }

    FakeServer server;
};

} // namespace kerav::test
