#pragma once

#include <memory>

class QWidget;

namespace kerav {

class BlogVo;

// The list that shows share rows.
class ShareListCellDelegate
{
public:
    virtual ~ShareListCellDelegate() = default;
    // Action 0: the author of the record was shielded.
    virtual void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) = 0;
    // The screen whose view carries the row's overlays and tips.
    virtual QWidget *cellActionView() = 0;
};

} // namespace kerav
