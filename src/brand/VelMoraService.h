#pragma once

#include "net/EndpointURL.h"
#include "net/ServerReturnInfo.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

class JobVo;

// The brand account, the user's jobs and the brand's uploads. Every call
// answers its block once, on the main thread.
class VelMoraService
{
public:
    VelMoraService() = delete;

    // Binds the brand account. data: the brand account, data2: another app
    // user already bound to the staff number (or ""), data3: the workbench
    // address.
    static void loginToVelMoraServer(const QString &account, const QString &password, WriteBlock result);
    static void unbindVelMoraAccount(WriteBlock result);
    // Success only while the account is bound ("result"); data: the brand
    // account, data3: the workbench address; otherwise the reply's "msg".
    static void verifyVelMoraAccount(ServerResultBlock result);
    // The verify failed because the server called the account unbound (not
    // for a failed call).
    static bool isUnbound(const ServerReturnInfo &verify);
    // 1: the user's jobs, otherwise the jobs still open to the user.
    // data: QList<std::shared_ptr<JobVo>>.
    static void getMyJobListByType(int type, ServerResultBlock result);
    // 1 adds the job, anything else removes it.
    static void editVelmoraJob(const QString &jobID, int type, WriteBlock result);
    // data: the whole address of the uploaded picture.
    static void uploadWeixinCardPhoto(const QString &path, WriteBlock result);
    // Sends a certificate photo for recognition (type 0 vehicle licence, 1
    // driving licence, 2 identity card). strErrorMsg always holds the
    // service's "message"; success when its "status" is "success".
    static void uploadCertificatePhoto(const QString &path, int type, WriteBlock result);

    // The recognition endpoint of a certificate type; none for another type.
    static std::optional<WriteURL> certificateEndpoint(int type);
    // The endpoint signed for the time given in seconds since 1970 UTC:
    // "?timestamp=<ms>&accessToken=<md5(ms + salt)>".
    static std::optional<WriteURL> signedCertificateURL(int type, quint64 secondsSinceEpoch,
                                                        const QString &salt);
    // The salt of the signature, a setting.
    static QString accessSalt();
    static QList<std::shared_ptr<JobVo>> jobList(const QJsonValue &reply);
};

} // namespace kerav
