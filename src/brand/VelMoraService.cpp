/*
 * Talks to the server about the brand account, the user's jobs and photo uploads. Most calls pick
 * a URL, wrap the caller's block with writing or reading, and give ServerProvider a function that
 * copies the reply's fields into the generic data, data2 and data3 of ServerReturnInfo, so callers
 * must know which slot holds what. The certificate upload goes its own way: it signs its URL,
 * builds its own ServerReturnInfo and judges success from the reply itself.
 */
#include "brand/VelMoraService.h"

#include "activity/card/CardPhotoService.h"
#include "brand/JobVo.h"
#include "core/crypto/StringMD5.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "platform/AppConfig.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

namespace {

// A reply that is not a JSON object becomes an empty one, so its fields are read as missing.
ReplyFields fieldsOf(const QJsonValue &reply)
{
    return ReplyFields(reply.toObject());
}

// Marks a verify that the server answered with an unbound account.
const QString kUnbound = QStringLiteral("unbound");

} // namespace

void VelMoraService::loginToVelMoraServer(const QString &account, const QString &password, WriteBlock result)
{
    const QJsonObject body{{QStringLiteral("userAccount"), account}, {QStringLiteral("userPsw"), password}};
    // The reply's three fields land in data, data2 and data3 in this order; verifyVelMoraAccount
    // uses data and data3 the same way, so the two must change together.
    ServerProvider::postToServer(ServerURL::getLoginToVelMoraServerURL(), body, writing(result),
                                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                                     const ReplyFields fields = fieldsOf(reply);
                                     info.data = fields.text("velmoraAccount");
                                     info.data2 = fields.text("repeatUserId");
                                     info.data3 = fields.text("redirectUrl");
                                 });
}

void VelMoraService::unbindVelMoraAccount(WriteBlock result)
{
    ServerProvider::getFromServer(ServerURL::getUnbindVelMoraAccountURL(), writing(result));
}

void VelMoraService::verifyVelMoraAccount(ServerResultBlock result)
{
    ServerProvider::getFromServer(ServerURL::getVerifyVelMoraAccountURL(), reading(result),
                                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                                      const ReplyFields fields = fieldsOf(reply);
                                      // Overwrites the success of the call with the account's
                                      // state: a reply that arrives in order but has a false
                                      // "result" reaches the caller as a failure.
                                      info.bSuccess = fields.flag("result");
                                      if (info.bSuccess) {
                                          info.data = fields.text("velmoraAccount");
                                          info.data3 = fields.text("redirectUrl");
                                      } else {
                                          info.strErrorMsg = fields.text("msg");
                                          // data2 carries the mark here, where a login would carry
                                          // another user's id. isUnbound reads it.
                                          info.data2 = kUnbound;
                                      }
                                  });
}

bool VelMoraService::isUnbound(const ServerReturnInfo &verify)
{
    // A false bSuccess alone is not enough, as a failed call has it too; only the mark set by the
    // verify's reply handler tells that the server gave the answer.
    return !verify.bSuccess && verify.data2.toString() == kUnbound;
}

void VelMoraService::getMyJobListByType(int type, ServerResultBlock result)
{
    // Only 1 asks for the user's own jobs; 0, 2 or any other value asks for the open ones.
    const ReadURL url = type == 1 ? ServerURL::getMyJobListURL() : ServerURL::getRemainJobListURL();
    ServerProvider::getFromServer(url, reading(result), [](ServerReturnInfo &info, const QJsonValue &reply) {
        info.data = QVariant::fromValue(jobList(reply));
    });
}

void VelMoraService::editVelmoraJob(const QString &jobID, int type, WriteBlock result)
{
    const WriteURL url = type == 1 ? ServerURL::getAddJobURL() : ServerURL::getRemoveJobURL();
    // The job's id travels in the URL's path, and the call has no body, for adding and removing
    // alike.
    ServerProvider::getFromServer(ServerURL::appendPath(url, jobID), writing(result));
}

void VelMoraService::uploadWeixinCardPhoto(const QString &path, WriteBlock result)
{
    CardPhotoService::uploadWeixinCardPhoto(path, std::move(result));
}

void VelMoraService::uploadCertificatePhoto(const QString &path, int type, WriteBlock result)
{
    // The key given to mayGo joins type and path: type 1 with /a.jpg gives "POST certificate 1
    // /a.jpg", so the same file may still go as type 2 at the same time. The call is copied into
    // the reply's function, which runs after this method has returned.
    const WritingCall call = writing(std::move(result));
    // The same picture of the same kind goes once while it is out.
    if (call.isCancelled() || !call.mayGo(QStringLiteral("POST certificate %1 %2").arg(type).arg(path)))
        return;
    const std::optional<WriteURL> url =
        signedCertificateURL(type, quint64(QDateTime::currentSecsSinceEpoch()), accessSalt());
    // A type without an endpoint is answered at once with an error text, and nothing is sent.
    if (!url) {
        auto info = std::make_shared<ServerReturnInfo>();
        info->strErrorMsg = QStringLiteral("不支持的证件类型");
        call(info);
        return;
    }
    ServerProvider::newRequest(*url, call)
        ->uploadSingleFileWithBinary(path, [call](const QJsonValue &json, const OptionalNetworkError &error) {
            // Asked again because the caller may have cancelled while the upload was out; the
            // block is then not called.
            if (call.isCancelled())
                return;
            auto info = std::make_shared<ServerReturnInfo>();
            if (error) {
                info->strErrorMsg = error->localizedDescription;
            } else {
                const ReplyFields fields = fieldsOf(json);
                // Filled on success as well as on failure, so callers must go by bSuccess and not
                // by an empty message. The status is compared with its case: "Success" would count
                // as a failure.
                info->strErrorMsg = fields.text("message");
                info->bSuccess = fields.textAsSent("status") == QLatin1String("success");
            }
            call(info);
        });
}

std::optional<WriteURL> VelMoraService::certificateEndpoint(int type)
{
    switch (type) {
    case 0:
        return ServerURL::getUploadVehicleLicenseURL();
    case 1:
        return ServerURL::getUploadDriveLicenseURL();
    case 2:
        return ServerURL::getUploadIDCardURL();
    default:
        return std::nullopt;
    }
}

std::optional<WriteURL> VelMoraService::signedCertificateURL(int type, quint64 secondsSinceEpoch,
                                                             const QString &salt)
{
    const std::optional<WriteURL> endpoint = certificateEndpoint(type);
    if (!endpoint)
        return std::nullopt;
    // Seconds become milliseconds in 64 bits: 1700000000 gives "1700000000000". The same text is
    // hashed with the salt and sent as the timestamp, so that the server can compute the token
    // again; formatting it differently in one place would break the match.
    const QString timestamp = QString::number(secondsSinceEpoch * 1000);
    const QString token = StringMD5::md5HexDigest(timestamp + salt).toLower();
    return ServerURL::appendQuery(ServerURL::appendQuery(*endpoint, QStringLiteral("timestamp"), timestamp),
                                  QStringLiteral("accessToken"), token);
}

QString VelMoraService::accessSalt()
{
    // Read from the settings at each upload; signedCertificateURL takes it as a parameter, so the
    // signature can be computed for a fixed time and salt.
    return AppConfig::string(QStringLiteral("brand/salt"));
}

QList<std::shared_ptr<JobVo>> VelMoraService::jobList(const QJsonValue &reply)
{
    QList<std::shared_ptr<JobVo>> jobs;
    // A reply that is not an array gives an empty list. Each item adds one job, even one that is
    // not an object, so the list keeps the array's length and order.
    for (const QJsonValue &item : reply.toArray()) {
        const ReplyFields fields(item.toObject());
        auto job = std::make_shared<JobVo>();
        job->strID = fields.id("id");
        job->strSysCode = fields.text("sysCode");
        job->strName = fields.text("sysDesc");
        job->strJobURL = fields.text("htmlUrl");
        jobs.append(job);
    }
    return jobs;
}

} // namespace kerav
