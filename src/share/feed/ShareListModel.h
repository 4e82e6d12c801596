#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;

// One page of the share home without views: all shares, or the shares of
// the users followed, ten at a time, and what takes rows out of it.
class ShareListModel : public ServerModel
{
    Q_OBJECT
public:
    explicit ShareListModel(bool followedOnly = false, QObject *parent = nullptr);
    ~ShareListModel() override;

    bool followedOnly() const { return m_followedOnly; }
    // All shares show the top shares above them and start again when a
    // share is published; the followed users' do neither.
    bool showsTopShares() const { return !m_followedOnly; }
    bool refreshesOnPublish() const { return !m_followedOnly; }

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<BlogVo>> shares() const;

    // A share deleted on its detail leaves the list; says whether it was
    // there.
    bool removeShare(const std::shared_ptr<BlogVo> &deleted);
    // The author of a shielded share: all their shares leave the list.
    // Returns how many went.
    int removeAuthor(const std::shared_ptr<BlogVo> &shielded);

private:
    bool m_followedOnly = false;
    PagedList *m_list = nullptr;
};

} // namespace kerav
