#include "share/ShareModule.h"

#include "core/model/BlogVo.h"
#include "share/ShareDetailViewController.h"
#include "ui/screens/PlaceholderViewController.h"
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
    // Screens of later parts that the detail opens: a project's sign-up
    // form {"m_activityProjectVo", "m_blogVo"} and the answer editor
    // {"editShareBodyType", "strRefID", "delegate"}.
    ScreenRegistry::addPlaceholder(QStringLiteral("ActivityModule"),
                                   QStringLiteral("ActivityProjectViewController"),
                                   [] { return new PlaceholderViewController(QStringLiteral("活动报名")); });
    ScreenRegistry::addPlaceholder(QStringLiteral("ShareModule"),
                                   QStringLiteral("EditShareBodyViewController"),
                                   [] { return new PlaceholderViewController(QStringLiteral("添加回答")); });
}

} // namespace kerav
