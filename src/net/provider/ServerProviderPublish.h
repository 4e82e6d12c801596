#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

#include <memory>

namespace kerav {
class PublishVo;
}

// Publishing a share, deleting one, and the tags a share may carry.
namespace kerav::ServerProvider {

// Uploads the body's pictures (one batch), the video and each vote option's
// picture side by side, then POSTs "mobile/blog/create" once every upload
// has answered. The body's picture runs become image tags (see PublishBody)
// and vote options get their uploaded addresses, in post itself. When any
// upload fails, or the pictures come back in another number than the runs
// ("图片上传失败，请稍后再试"), the call answers that failure and sends no
// create request. data: the points the share earned ("integral", 0 when none).
// Called on the main thread with a post.
void publishShare(std::shared_ptr<PublishVo> post, WriteBlock result);
// GET "mobile/blog/delete/<id>"; no data.
void deleteShareArticle(const QString &postId, WriteBlock result);
// GET "mobile/tag/query/<type>". data: QList<std::shared_ptr<TagVo>> of
// "content" in order (empty without it).
void getTagVoListByType(const QString &type, ServerResultBlock result);

} // namespace kerav::ServerProvider
