#pragma once

#include "ui/models/ServerModel.h"

#include <QJsonArray>
#include <QList>

#include <memory>

namespace kerav {

class NotifyVo;

// The kinds of reminders the server may push, in groups, without views;
// every change sends the whole set of kinds that are on.
class PushSettingModel : public ServerModel
{
    Q_OBJECT
public:
    using Groups = QList<QList<std::shared_ptr<NotifyVo>>>;

    explicit PushSettingModel(QObject *parent = nullptr);
    ~PushSettingModel() override;

    // {"subclassId": n} for every switch that is on, groups and rows in order.
    static QJsonArray switchedOn(const Groups &groups);

    // The kinds shown, by group.
    const Groups &groups() const { return m_groups; }

    // Asks for the kinds (busy until answered, a failure tipped).
    void load();
    // Saves after the record changed (busy); a failure turns that record
    // back and is tipped.
    void save(const std::shared_ptr<NotifyVo> &changed);

signals:
    void groupsChanged();

private:
    Groups m_groups;
};

} // namespace kerav
