/*
 * Loads the groups of reminder kinds and saves them as one list of those that are on. The records
 * are shared with the caller, so a flip made outside is already in the groups when save() gathers
 * them.
 */
#include "settings/options/PushSettingModel.h"

#include "notify/NotifyService.h"
#include "notify/NotifyVo.h"

#include <QJsonObject>

namespace kerav {

PushSettingModel::PushSettingModel(QObject *parent) : ServerModel(parent)
{}

PushSettingModel::~PushSettingModel() = default;

QJsonArray PushSettingModel::switchedOn(const Groups &groups)
{
    // With subtypes 3 on, 4 off and 7 on, the result holds 3 and 7; with everything off it is an
    // empty array.
    QJsonArray on;
    for (const auto &group : groups)
        for (const auto &row : group)
            if (row->nPush == 1)
                on.append(QJsonObject{{QStringLiteral("subclassId"), row->notifySubType}});
    return on;
}

void PushSettingModel::load()
{
    m_groups.clear();
    NotifyService::getPushSwitchSettingList(
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_groups += info->data.value<Groups>();
            emit groupsChanged();
        }));
}

void PushSettingModel::save(const std::shared_ptr<NotifyVo> &changed)
{
    NotifyService::updatePushSwitchSetting(
        switchedOn(m_groups),
        serverAnswer(Wait::overlay(), [this, changed](const std::shared_ptr<ServerReturnInfo> &info) {
            if (info->bSuccess)
                return;
            // Only the row this request was for goes back.
            changed->nPush = changed->nPush == 1 ? 0 : 1;
            // Makes the table read the record again, so the switch returns to its old position.
            emit groupsChanged();
            tip(info->strErrorMsg);
        }).whenLeft(QStringLiteral("设置推送"), nothingToTell));
}

} // namespace kerav
