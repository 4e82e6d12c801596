#include "share/ShareDetailViewController.h"

#include "core/model/BlogVo.h"

namespace kerav {

void ShareDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_originalBlogVo ? m_originalBlogVo->strTitle : QString());
}

} // namespace kerav
