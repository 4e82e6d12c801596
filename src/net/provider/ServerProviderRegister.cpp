/*
 * Sends the calls for registering, checking a phone number, validating a code and changing a
 * password. Apart from the company list they all fill their result with fillCodeAndMessage, so a
 * refusal stated inside a successful reply reaches the screen as data and data2, not as a failed
 * call. The GETs pass that filler themselves, while the POSTs go through postWithCode.
 */
#include "net/provider/ServerProviderRegister.h"

#include "core/model/DepartmentVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace kerav::ServerProvider {

namespace {

// Missing and null are treated alike, so unset data means that no code came. The code keeps its
// JSON type: true arrives as a bool and "true" as a string, which a caller that compares it has to
// allow for.
void fillCodeAndMessage(ServerReturnInfo &info, const QJsonValue &reply)
{
    const QJsonObject obj = reply.toObject();
    const QJsonValue code = obj.value(QLatin1String("code"));
    if (!code.isUndefined() && !code.isNull())
        info.data = code.toVariant();
    const QJsonValue msg = obj.value(QLatin1String("msg"));
    if (!msg.isUndefined() && !msg.isNull())
        info.data2 = ReplyValue::text(msg);
}

// K ties the URL to the call, so a URL of one kind is paired with a result of the same kind.
// validatePhoneAndCode uses it with a reading call, the other callers with a writing one.
template <CallKind K>
void postWithCode(const EndpointURL<K> &url, const QJsonObject &body, const StatedCallOf<K> &result)
{
    postToServer(url, body, result, fillCodeAndMessage);
}

} // namespace

void getAllCompanyList(ServerResultBlock result)
{
    getFromServer(ServerURL::getAllCompanyListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      QList<std::shared_ptr<DepartmentVo>> list;
                      // A reply that is not an array converts to an empty one, so data is then an
                      // empty list, not unset. An entry that is not an object still adds a record.
                      for (const QJsonValue &item : reply.toArray()) {
                          const QJsonObject obj = item.toObject();
                          auto vo = std::make_shared<DepartmentVo>();
                          vo->strDepartmentID = ReplyValue::numberText(obj.value(QStringLiteral("id")));
                          vo->strDepartmentName =
                              ReplyValue::text(obj.value(QStringLiteral("departmentName")));
                          list.append(vo);
                      }
                      info.data = QVariant::fromValue(list);
                  });
}

void checkPhone(const QString &phoneNumber, ServerResultBlock result)
{
    getFromServer(ServerURL::appendQueryValue(ServerURL::getCheckLoginPhoneServerURL(), phoneNumber),
                  reading(result), fillCodeAndMessage);
}

void sendIdentifyingCode(const QString &phoneNumber, WriteBlock result)
{
    getFromServer(ServerURL::appendQueryValue(ServerURL::getSendIdentifyingCodeURL(), phoneNumber),
                  writing(result), fillCodeAndMessage);
}

void sendChangePwdIdentifyingCode(const QString &phoneNumber, WriteBlock result)
{
    // The block is moved on as it came, because sendIdentifyingCode does the wrapping.
    sendIdentifyingCode(phoneNumber, std::move(result));
}

void validatePhoneAndCode(const QString &phoneNumber, const QString &code, ServerResultBlock result)
{
    postWithCode(
        ServerURL::getPhoneCodeServerURL(),
        QJsonObject{{QStringLiteral("phoneNumber"), phoneNumber}, {QStringLiteral("validateCode"), code}},
        reading(result));
}

// user must not be null, as its fields are read without a test. They are copied into the body
// here, so later edits to the record do not change the request.
void registerUserAction(const std::shared_ptr<UserVo> &user, WriteBlock result)
{
    QJsonObject body{
        {QStringLiteral("loginName"), user->strLoginAccount},
        {QStringLiteral("phoneNumber"), user->strPhoneNumber},
        {QStringLiteral("plainPassword"), user->strPassword},
        {QStringLiteral("aliasName"), user->strUserName},
        {QStringLiteral("validateCode"), user->strIdentifyCode},
        {QStringLiteral("trueName"), user->strRealName},
        {QStringLiteral("departmentId"), user->strDepartmentId},
    };
    // The seven fields above go out even when empty, whereas an empty value here leaves its key
    // out of the body altogether.
    const std::pair<const char *, QString> optional[] = {
        {"birthday", user->strBirthday},
        {"address", user->strAddress},
        {"email", user->strEmail},
    };
    for (const auto &[key, value] : optional) {
        if (!value.isEmpty())
            body.insert(QLatin1String(key), value);
    }
    postWithCode(ServerURL::getRegisterUserURL(), body, writing(result));
}

void resetLoginPwd(const QString &loginName, const QString &newPassword, const QString &code,
                   WriteBlock result)
{
    postWithCode(ServerURL::getChangePasswordURL(),
                 QJsonObject{{QStringLiteral("loginName"), loginName},
                             {QStringLiteral("plainPassword"), newPassword},
                             {QStringLiteral("validateCode"), code}},
                 writing(result));
}

void editUserPassword(const QString &userID, const QString &newPassword, const QString &oldPassword,
                      WriteBlock result)
{
    // The new password travels as "plainPassword" and the current one as "password". All
    // parameters are strings, so swapped arguments would still compile.
    postWithCode(ServerURL::getEditUserPasswordURL(),
                 QJsonObject{{QStringLiteral("id"), userID},
                             {QStringLiteral("plainPassword"), newPassword},
                             {QStringLiteral("password"), oldPassword}},
                 writing(result));
}

} // namespace kerav::ServerProvider
