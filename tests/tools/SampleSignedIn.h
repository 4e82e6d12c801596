/*
 * Gives each test a freshly loaded sample server and signs in through the app's own login call
 * before the test body starts. The address overrides and the session are shared by the whole
 * process, so SetUp() installs them and TearDown() puts them back for the next test. Between the
 * two, run() turns a callback-style call into a plain return value by waiting for its answer.
 */
#pragma once

#include "SampleServer.h"

#include "core/Common.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kerav::test {

// The sample server with the shipped data, the sample account signed in.
class SampleSignedIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
        // Both overrides go in before initServerURL(), and the login comes after it, so the login
        // already goes to this server.
        AppConfig::setOverride(QStringLiteral("rest_base"), server.baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server.baseUrl());
        ServerURL::initServerURL();
        Common::resetSession();
        VNetworkFramework::deleteCookies();
        InfoAnswers login;
        ServerProvider::loginToRestServer(server.loginName(), server.password(), login.block());
        ASSERT_TRUE(login.wait());
        ASSERT_TRUE(login.info->bSuccess);
        auto user = std::make_shared<UserVo>();
        user->strUserID = login.info->data2.toString();
        Common::setCurrentUserVo(user);
    }

    void TearDown() override
    {
        drainEvents();
        Common::resetSession();
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    // One call, answered once.
    std::shared_ptr<ServerReturnInfo> run(const std::function<void(ServerResultBlock)> &call)
    {
        InfoAnswers answers;
        call(answers.block());
        EXPECT_TRUE(answers.wait());
        // A missing answer has already failed the test; the empty record lets callers dereference
        // the result anyway.
        return answers.info ? answers.info : std::make_shared<ServerReturnInfo>();
    }

    sample::SampleServer server;
};

} // namespace kerav::test
