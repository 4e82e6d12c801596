/*
 * Builds the page for a post, giving null when the post is null or has no id, and titles it on
 * loading.
 */
#include "share/ShareDetailViewController.h"

#include "core/model/BlogVo.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

ShareDetailViewController *ShareDetailViewController::makeFor(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog)
        return nullptr;
    if (blog->streamId.isEmpty()) {
        Common::tipAlert(QStringLiteral("数据异常，请求失败"));
        return nullptr;
    }
    auto *detail = new ShareDetailViewController;
    // viewDidLoad takes the title from this post, so it is set before the page is handed out.
    detail->setM_originalBlogVo(blog);
    return detail;
}

void ShareDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_originalBlogVo ? m_originalBlogVo->strTitle : QString());
}

} // namespace kerav
