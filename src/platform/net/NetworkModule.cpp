#include "platform/net/NetworkModule.h"

#include "platform/LoadableModule.h"
#include "platform/Log.h"
#include "platform/net/NetworkBackend.h"

namespace kerav {

NetworkBackend *NetworkModule::backend()
{
    static NetworkBackend *const instance = [] {
        auto *entry = LoadableModule::function<KeravNetworkBackend>(QStringLiteral("kerav_network"),
                                                                    KERAV_NETWORK_BACKEND);
        if (!entry)
            qCWarning(lcPlatform) << "the network module did not load: no request can be sent";
        return entry ? entry() : nullptr;
    }();
    return instance;
}

} // namespace kerav
