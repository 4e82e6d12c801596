#pragma once

#include "net/NetworkError.h"
#include "net/ServerReturnInfo.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// The catalogue of server calls: one static operation per call. Each builds
// its URL from ServerURL (values through ServerURL::appendPath /
// appendQueryValue), sends it through one VNetworkFramework, reads the reply
// into records and answers its ServerResultBlock exactly once, on the main
// thread. Only the request layer decides success; no member of the reply's
// JSON is read for it.
class ServerProvider
{
public:
    ServerProvider() = delete;

    // ---- Session ------------------------------------------------------------
    // POST "mobilelogin". data: the server's app version; data2: the user's id.
    // Stores the password, the server version, the update URL, the
    // info-complete flag and (through the request layer) the chat session id;
    // stores nothing when it fails.
    static void loginToRestServer(const QString &account, const QString &password, ServerResultBlock result);
    // GET "mobilelogout"; no data. Touches no stored value.
    static void logoutAction(ServerResultBlock result);
    // GET "register/deptList". data: QList<std::shared_ptr<DepartmentVo>>.
    static void getAllCompanyList(ServerResultBlock result);
    // The file's bytes as the body of "mobile/attachment/fileUpload?fn=<name>".
    // data: the parsed reply as it came (a QJsonValue).
    static void uploadAttachment(const QString &path, ServerResultBlock result);

    // ---- The convention shared by every call --------------------------------
    // Builds the answer of a request: on error bSuccess NO and the error's
    // text (a reply handed with the error is not read); otherwise bSuccess
    // YES and fill reads the reply into the data fields. Then calls result.
    static void answer(const ServerResultBlock &result, const QJsonValue &json,
                       const OptionalNetworkError &error,
                       const std::function<void(ServerReturnInfo &, const QJsonValue &)> &fill = {});
};

} // namespace kerav
