/*
 * Answers a call with a failure and no request, by posting a lambda that builds the answer and
 * hands it to the block.
 */
#include "net/provider/ProviderRefusal.h"

#include "platform/Dispatch.h"

#include <memory>

namespace kerav::ServerProvider {

void refuseCall(const ServerResultBlock &result, const QString &text)
{
    Dispatch::main([result, text] {
        // Tested when the lambda runs, since the block may be cancelled after posting.
        if (result.isCancelled())
            return;
        auto info = std::make_shared<ServerReturnInfo>();
        info->bSuccess = false;
        info->strErrorMsg = text;
        result(info);
    });
}

} // namespace kerav::ServerProvider
