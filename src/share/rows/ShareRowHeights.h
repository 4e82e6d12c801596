#pragma once

#include <QHash>
#include <QList>

#include <memory>

namespace kerav {

class BlogVo;

// The share rows' heights by record and width, for every table of share
// rows: a reload (a detail left, a row removed, the skin changed) measures
// only the rows not measured at that width before.
class ShareRowHeights
{
public:
    double heightFor(const std::shared_ptr<BlogVo> &blog, double width);
    // Forgets the records not among shown, so that removed rows leave no
    // heights behind.
    void keepOnly(const QList<std::shared_ptr<BlogVo>> &shown);

    // Rows whose heights are kept.
    int size() const { return int(m_heights.size()); }
    // Rows measured so far.
    int measured() const { return m_measured; }

private:
    struct Height
    {
        std::weak_ptr<BlogVo> record;
        double width = 0;
        double height = 0;
    };
    QHash<const BlogVo *, Height> m_heights;
    int m_measured = 0;
};

} // namespace kerav
