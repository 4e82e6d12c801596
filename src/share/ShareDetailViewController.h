#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class BlogVo;

// The share detail until its own screen is built: it shows the post's title.
class ShareDetailViewController : public CommonViewController
{
    Q_OBJECT
public:
    ShareDetailViewController() = default;

    // A detail screen of the post, or null (after the tip "数据异常，请求失败")
    // when the post has no id to ask for.
    static ShareDetailViewController *makeFor(const std::shared_ptr<BlogVo> &blog);

    void setM_originalBlogVo(const std::shared_ptr<BlogVo> &blog) { m_originalBlogVo = blog; }
    std::shared_ptr<BlogVo> m_originalBlogVo;

protected:
    void viewDidLoad() override;
};

} // namespace kerav
