/*
 * Sets the push tags and alias together through one PushClient call, which the clearing repeats
 * with empty values; without a current user the alias is empty too.
 */
#include "core/BusinessCommon.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/PushClient.h"

namespace kerav {

void BusinessCommon::setJPUSHAliasAndTags()
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    PushClient::setTags({QStringLiteral("1")}, user ? user->strLoginAccount : QString());
}

void BusinessCommon::clearJPUSHAliasAndTags()
{
    PushClient::setTags({}, QString());
}

} // namespace kerav
