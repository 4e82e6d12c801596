/*
 * Answers the app's network backend. An installed loader is asked first, at each call; without
 * one, the kerav_network module is loaded once and its answer kept.
 */
#include "platform/net/NetworkModule.h"

#include "platform/LoadableModule.h"
#include "platform/Log.h"
#include "platform/ResetRegistry.h"
#include "platform/net/NetworkBackend.h"

namespace kerav {

namespace {

NetworkModule::Loader &loader()
{
    static NetworkModule::Loader instance;
    return instance;
}

const ResetRegistry::Entry networkModuleReset("NetworkModule loader", [] { loader() = {}; });

} // namespace

NetworkBackend *NetworkModule::backend()
{
    if (loader())
        return loader()();
    // Set on the first call that finds no loader. A null is kept too, so a failed load is neither
    // tried again nor logged again.
    static NetworkBackend *const instance = [] {
        auto *entry = LoadableModule::function<KeravNetworkBackend>(QStringLiteral("kerav_network"),
                                                                    KERAV_NETWORK_BACKEND);
        if (!entry)
            qCWarning(lcPlatform) << "the network module did not load: no request can be sent";
        return entry ? entry() : nullptr;
    }();
    return instance;
}

void NetworkModule::setLoader(Loader value)
{
    loader() = std::move(value);
}

} // namespace kerav
