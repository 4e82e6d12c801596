#include "share/rows/ShareRowHeights.h"

#include "core/model/BlogVo.h"
#include "share/rows/ShareListCell.h"

#include <QSet>

namespace kerav {

double ShareRowHeights::heightFor(const std::shared_ptr<BlogVo> &blog, double width)
{
    if (!blog)
        return 0;
    // A record freed and another made at its address is measured again.
    auto it = m_heights.find(blog.get());
    if (it != m_heights.end() && it->record.lock() == blog && it->width == width)
        return it->height;
    const double height = ShareListCell::heightFor(*blog, width);
    ++m_measured;
    m_heights.insert(blog.get(), Height{blog, width, height});
    return height;
}

void ShareRowHeights::keepOnly(const QList<std::shared_ptr<BlogVo>> &shown)
{
    QSet<const BlogVo *> kept;
    for (const auto &blog : shown)
        kept.insert(blog.get());
    for (auto it = m_heights.begin(); it != m_heights.end();) {
        if (!kept.contains(it.key()) || it->record.expired())
            it = m_heights.erase(it);
        else
            ++it;
    }
}

} // namespace kerav
