/*
 * Sends the login, logout, department list and upload requests and turns each reply into a
 * ServerReturnInfo for the caller's block. Every operation takes its address from ServerURL,
 * starts a VNetworkFramework request and passes the outcome to answer, together with a fill
 * function when there is data to read. answer runs fill only when there is no error, and calls the
 * block last. Login is the one operation here whose fill also writes shared state, in Common and
 * ServerURL, so that state is already set when the caller's block runs.
 */
#include "net/ServerProvider.h"

#include "core/Common.h"
#include "core/model/DepartmentVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace kerav {

// A failure leaves the data fields invalid and carries only the error's text. A reply of an
// unexpected shape is still a success, since fill has no way to report one.
void ServerProvider::answer(const ServerResultBlock &result, const QJsonValue &json,
                            const OptionalNetworkError &error,
                            const std::function<void(ServerReturnInfo &, const QJsonValue &)> &fill)
{
    auto info = std::make_shared<ServerReturnInfo>();
    if (error) {
        info->bSuccess = false;
        info->strErrorMsg = error->localizedDescription;
    } else {
        info->bSuccess = true;
        // Logout passes no fill, and calling an empty std::function would throw.
        if (fill)
            fill(*info, json);
    }
    result(info);
}

void ServerProvider::loginToRestServer(const QString &account, const QString &password,
                                       ServerResultBlock result)
{
    const QJsonObject body{
        {QStringLiteral("username"), account},
        {QStringLiteral("password"), password},
        {QStringLiteral("client_flag"), QStringLiteral("ios")},
        {QStringLiteral("model"), Common::getDevicePlatform()},
    };
    VNetworkFramework::create(ServerURL::getLoginToRESTServerURL())
        ->loginToRestServer(body, [password, result](const QJsonValue &json,
                                                     const OptionalNetworkError &error) {
            // The outer lambda holds its own copy of the password because the reply can come after
            // loginToRestServer has returned. This inner one may refer to that copy, since answer
            // runs it before returning.
            answer(result, json, error, [&password](ServerReturnInfo &info, const QJsonValue &reply) {
                const QJsonObject obj = reply.toObject();
                const QJsonValue version = Common::checkStrValue(obj.value(QStringLiteral("version")));
                info.data = version.toVariant();
                Common::setServerAppVersion(ReplyValue::text(version));
                info.data2 = Common::checkStrValue(obj.value(QStringLiteral("id"))).toVariant();
                ServerURL::setVersionUpdateURL(ReplyValue::text(obj.value(QStringLiteral("iospath"))));
                Common::setUserPwd(password);
                // Only the exact text "false" marks the information as incomplete; "False" or any
                // other text counts as complete.
                Common::setInfoCompleteState(ReplyValue::text(obj.value(QStringLiteral("trueNameCheck"))) !=
                                             QLatin1String("false"));
            });
        });
}

void ServerProvider::logoutAction(ServerResultBlock result)
{
    VNetworkFramework::create(ServerURL::getLogoutActionURL())
        ->startRequestToServer(QStringLiteral("GET"), QJsonValue(),
                               [result](const QJsonValue &json, const OptionalNetworkError &error) {
                                   answer(result, json, error);
                               });
}

void ServerProvider::getAllCompanyList(ServerResultBlock result)
{
    VNetworkFramework::create(ServerURL::getAllCompanyListURL())
        ->startRequestToServer(
            QStringLiteral("GET"), QJsonValue(),
            [result](const QJsonValue &json, const OptionalNetworkError &error) {
                answer(result, json, error, [](ServerReturnInfo &info, const QJsonValue &reply) {
                    QList<std::shared_ptr<DepartmentVo>> list;
                    // A reply that is not an array gives an empty array, so the caller gets a
                    // success with an empty list.
                    for (const QJsonValue &item : reply.toArray()) {
                        // An item that is not an object is not skipped: it becomes a record whose
                        // id is "".
                        const QJsonObject obj = item.toObject();
                        auto vo = std::make_shared<DepartmentVo>();
                        vo->strDepartmentID = ReplyValue::numberText(obj.value(QStringLiteral("id")));
                        vo->strDepartmentName = ReplyValue::text(obj.value(QStringLiteral("departmentName")));
                        list.append(vo);
                    }
                    // The list must be stored as exactly this type, because listOf compares the
                    // stored type with QList<std::shared_ptr<DepartmentVo>> before it reads.
                    info.data = QVariant::fromValue(list);
                });
            });
}

void ServerProvider::uploadAttachment(const QString &path, ServerResultBlock result)
{
    // The name is encoded because a character such as & or # in it would otherwise end the fn
    // value early.
    const QString url = ServerURL::getUploadFileURL() + QStringLiteral("?fn=") +
                        ServerURL::encodeURLValue(Common::getFileNameFromPath(path));
    VNetworkFramework::create(url)->uploadSingleFileWithBinary(
        path, [result](const QJsonValue &json, const OptionalNetworkError &error) {
            answer(result, json, error, [](ServerReturnInfo &info, const QJsonValue &reply) {
                // Keeps the QJsonValue itself inside the QVariant, so the caller unpacks it as
                // JSON and not as a converted map or list.
                info.data = QVariant::fromValue(reply);
            });
        });
}

} // namespace kerav
