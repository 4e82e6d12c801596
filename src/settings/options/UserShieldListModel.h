#pragma once

#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class PagedList;
class UserVo;

// The users the current user has shielded, without views: fifteen a page
// (an empty page keeps the rows), and lifting a shield.
class UserShieldListModel : public ServerModel
{
    Q_OBJECT
public:
    explicit UserShieldListModel(QObject *parent = nullptr);
    ~UserShieldListModel() override;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<UserVo>> users() const;

    // Lifts the user's shield (busy until answered, a failure tipped); the
    // user leaves the list.
    void restore(const std::shared_ptr<UserVo> &user);

signals:
    void restored();

private:
    PagedList *m_list;
};

} // namespace kerav
