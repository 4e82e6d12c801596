#pragma once

#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class GroupVo;

// The chat groups the user has joined, without views.
class ChooseChatGroupModel : public ServerModel
{
    Q_OBJECT
public:
    explicit ChooseChatGroupModel(QObject *parent = nullptr);
    ~ChooseChatGroupModel() override;

    const QList<std::shared_ptr<GroupVo>> &groups() const { return m_groups; }
    // The group of a row; null past the end.
    std::shared_ptr<GroupVo> groupAt(int row) const;

    // Asks for the groups (busy until answered); a failure is tipped and
    // keeps those shown.
    void load();

signals:
    // A load answered, the groups changed or not.
    void loaded();

private:
    QList<std::shared_ptr<GroupVo>> m_groups;
};

} // namespace kerav
