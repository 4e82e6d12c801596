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

    void setM_originalBlogVo(const std::shared_ptr<BlogVo> &blog) { m_originalBlogVo = blog; }
    std::shared_ptr<BlogVo> m_originalBlogVo;

protected:
    void viewDidLoad() override;
};

} // namespace kerav
