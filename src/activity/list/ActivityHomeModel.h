#pragma once

#include "core/model/BlogVo.h"
#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

// The activity home without views: the latest activities, newest first, and
// the past ones whose first three show as posters. Loaded once.
class ActivityHomeModel : public ServerModel
{
    Q_OBJECT
public:
    using Activities = QList<std::shared_ptr<BlogVo>>;

    explicit ActivityHomeModel(QObject *parent = nullptr);

    void load();

    const Activities &latest() const { return m_latest; }
    const Activities &reviews() const { return m_reviews; }
    // The review activities shown as posters: the first three.
    Activities posters() const { return m_reviews.mid(0, 3); }

    // The text that stops opening an activity; empty when it opens.
    static QString openRefusal(const std::shared_ptr<BlogVo> &activity);

signals:
    void loaded();

private:
    Activities m_latest;
    Activities m_reviews;
};

// Newest strCreateDate first (the times compare as text).
bool newerActivity(const BlogVo &a, const BlogVo &b);

} // namespace kerav
