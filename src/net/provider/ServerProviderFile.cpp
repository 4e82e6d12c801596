#include "net/provider/ServerProviderFile.h"

#include "core/CommonFile.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ProviderSupport.h"

namespace kerav::ServerProvider {

void uploadAttachment(const QString &path, WriteBlock result)
{
    const QString url = ServerURL::getUploadFileURL() + QStringLiteral("?fn=") +
                        ServerURL::encodeURLValue(Common::getFileNameFromPath(path));
    const StatedCall call = writing(std::move(result));
    newRequest(url, call)->uploadSingleFileWithBinary(
        path, answering(call, [](ServerReturnInfo &info, const QJsonValue &reply) {
            info.data = QVariant::fromValue(reply);
        }));
}

} // namespace kerav::ServerProvider
