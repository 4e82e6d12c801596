#include "share/rows/ShareRowHeights.h"

#include "core/model/BlogVo.h"
#include "share/rows/ShareListCell.h"

#include <QSet>

namespace kerav {

double ShareRowHeights::heightFor(const std::shared_ptr<BlogVo> &blog, double width)
{
    if (!blog)
        return 0;
    // A record freed and another made at its address is measured again: it
    // has another owner (compared without taking a reference).
    const auto it = m_heights.constFind(blog.get());
    if (it != m_heights.cend() && it->width == width && !it->record.owner_before(blog) &&
        !blog.owner_before(it->record))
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
