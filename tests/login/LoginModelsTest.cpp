// The login road's checks through its models, without a window.
#include "login/password/ChangePasswordModel.h"
#include "login/password/ResetPwdModel.h"
#include "login/register/RegisterCodeModel.h"
#include "login/register/RegisterPhoneModel.h"
#include "login/register/RegisterPwdModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;

namespace {

TEST(LoginModelsTest, EachCheckGivesTheMessageItsScreenShows)
{
    struct Case
    {
        const char *name;
        std::function<QString()> check;
        QString message; // empty: the step goes on
    };
    const auto change = [](const char *phone, const char *code, const char *pwd, const char *again) {
        return [=] { return ChangePasswordModel::check(phone, code, pwd, again); };
    };
    const auto reset = [](const char *pwd, const char *again) {
        return [=] { return ResetPwdModel::check(pwd, again); };
    };
    const Case cases[] = {
        {"register: no password", [] { return RegisterPwdModel::check(""); }, "密码不可以为空"},
        {"register: a password", [] { return RegisterPwdModel::check(" "); }, ""},
        {"reset: nothing typed", reset("", ""), "请输入新密码"},
        {"reset: no new password", reset("", "a"), "请输入新密码"},
        {"reset: no repeat", reset("a", ""), "请输入重复密码"},
        {"reset: case differs", reset("Abc", "abc"), "重置密码与重复密码不一致"},
        {"reset: same", reset("Abc", "Abc"), ""},
        {"change: nothing typed", change("", "", "", ""), "请输入手机号码"},
        {"change: no code", change("139", "", "a", "a"), "请输入验证码"},
        {"change: no password", change("139", "1", "", "a"), "请输入重置密码"},
        {"change: no repeat", change("139", "1", "a", ""), "请输入重复密码"},
        {"change: case differs", change("139", "1", "Abc", "abc"), "重置密码与重复密码不一致"},
        {"change: all there", change(" ", "1", "a", "a"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check(), c.message);
    }
}

TEST(LoginModelsTest, ThePhoneStepGoesOnByRoadAndTheServersCode)
{
    struct Case
    {
        const char *name;
        quint64 viewType;
        QVariant code;
        QString refusal;
    };
    const Case cases[] = {
        {"register a new number", 0, QStringLiteral("true"), {}},
        {"register a new number, JSON true", 0, true, {}},
        {"register a known number", 0, QStringLiteral("false"), QStringLiteral("手机号存在")},
        {"register, JSON false", 0, false, QStringLiteral("手机号存在")},
        {"register, upper case", 0, QStringLiteral("TRUE"), QStringLiteral("手机号存在")},
        {"register, no code", 0, QVariant(), QStringLiteral("手机号存在")},
        {"reset a known number", 1, QStringLiteral("false"), {}},
        {"reset an unknown number", 1, QStringLiteral("true"), QStringLiteral("手机号不存在")},
        {"reset an unknown number, JSON true", 1, true, QStringLiteral("手机号不存在")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegisterPhoneModel::refusalOf(c.viewType, c.code), c.refusal);
    }
}

TEST(LoginModelsTest, TheCodeIsKeptToSixCharacters)
{
    RegisterCodeModel model;
    EXPECT_TRUE(model.takeCode(QStringLiteral("12345")));
    EXPECT_FALSE(model.isComplete());
    EXPECT_TRUE(model.takeCode(QStringLiteral("123456")));
    EXPECT_TRUE(model.isComplete());
    EXPECT_FALSE(model.takeCode(QStringLiteral("1234567")));
    EXPECT_EQ(model.code(), "123456");
    EXPECT_TRUE(model.canResend()) << "nothing sent, no countdown";
}

} // namespace
