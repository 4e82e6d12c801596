#include "share/ShareModule.h"

#include "core/model/BlogVo.h"
#include "share/ShareDetailViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void ShareModule::registerScreens()
{
    // {"streamId", "strBlogType"}: the post to open.
    ScreenRegistry::add(QStringLiteral("ShareModule"), QStringLiteral("ShareDetailViewController"),
                        [](const QVariantMap &parameters) -> ViewController * {
                            auto blog = std::make_shared<BlogVo>();
                            blog->streamId = parameters.value(QStringLiteral("streamId")).toString();
                            blog->strBlogType = parameters.value(QStringLiteral("strBlogType")).toString();
                            auto *detail = new ShareDetailViewController;
                            detail->setM_originalBlogVo(blog);
                            detail->setStrNotifyCommentID(
                                parameters.value(QStringLiteral("strNotifyCommentID")).toString());
                            return detail;
                        });
    Routes::addPlaceholders();
}

} // namespace kerav
