#include "settings/menu/DiscoveryModel.h"

#include "net/provider/ServerProviderQRCode.h"

namespace kerav {

DiscoveryModel::DiscoveryModel(QObject *parent) : ServerModel(parent)
{}

DiscoveryModel::~DiscoveryModel() = default;

void DiscoveryModel::signInWithCode(const QString &code)
{
    // Only a sign-in path goes out; anything else is refused before sending.
    ServerProvider::signInConferenceWithQRCode(
        code, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &) {
                  tip(kSignedInMessage);
              }).whenLeft(QStringLiteral("签到"), kSignedInMessage));
}

} // namespace kerav
