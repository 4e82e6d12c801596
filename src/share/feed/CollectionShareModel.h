#pragma once

#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;

// The current user's collected posts without views, a page at a time; a
// post collected again moves up (a later page repeats it), and one no
// longer collected leaves.
class CollectionShareModel : public ServerModel
{
    Q_OBJECT
public:
    explicit CollectionShareModel(QObject *parent = nullptr);
    ~CollectionShareModel() override;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<BlogVo>> shares() const;
    // A post whose collection was cancelled leaves the list.
    bool removeShare(const std::shared_ptr<BlogVo> &uncollected);

private:
    PagedList *m_list = nullptr;
};

} // namespace kerav
