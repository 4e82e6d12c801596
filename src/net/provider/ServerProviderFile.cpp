/*
 * Sends one file as the raw body of a request that carries its name only in the query, and hands
 * the parsed reply to the caller unconverted.
 */
#include "net/provider/ServerProviderFile.h"

#include "core/CommonFile.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ProviderSupport.h"

namespace kerav::ServerProvider {

void uploadAttachment(const QString &path, WriteBlock result)
{
    const WriteURL url = ServerURL::appendQuery(ServerURL::getUploadFileURL(), QStringLiteral("fn"),
                                                Common::getFileNameFromPath(path));
    // Both the request and its answer use this one call, so result can be moved away here.
    const WritingCall call = writing(std::move(result));
    newRequest(url, call)->uploadSingleFileWithBinary(
        path, answering(call, [](ServerReturnInfo &info, const QJsonValue &reply) {
            info.data = QVariant::fromValue(reply);
        }));
}

} // namespace kerav::ServerProvider
