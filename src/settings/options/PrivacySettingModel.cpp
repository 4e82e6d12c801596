/*
 * Reads the two privacy switches from the current user's record and sends each flip to the server
 * as an update of a single key. A request is registered under its key and value while it is out,
 * and the getters look there first, so a newly opened screen shows the pending position. The
 * answer is handled in two parts: one tells the open screen about a failure, the other writes a
 * success into the record and the row. load() has to run before change(), which does nothing
 * without a record.
 */
#include "settings/options/PrivacySettingModel.h"

#include "core/CommonSession.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "settings/SettingsNotices.h"
#include "ui/models/WritesInFlight.h"

#include <QJsonObject>

namespace kerav {

namespace {

// The switches' changes on their way, by key and value sent.
constexpr WritesInFlight kChanges{SettingsNotices::kPrivacyChangeEnded};

// The value is part of the key, for example "viewPhone=1" for switching on, so that shown() can
// tell which way a pending change goes.
QString changeKey(const QString &key, bool state)
{
    return key + (state ? QStringLiteral("=1") : QStringLiteral("=0"));
}

// What a switch shows: the value its change on its way is making (opened
// again meanwhile), else the one stored.
bool shown(const QString &key, bool stored)
{
    // With false stored and "viewPhone=1" pending, on is true and off is false, so the switch
    // shows true. When neither is pending, or both are at once, the two are equal and give no
    // direction, so the stored value counts.
    const bool on = kChanges.contains(changeKey(key, true));
    const bool off = kChanges.contains(changeKey(key, false));
    return on == off ? stored : on;
}

} // namespace

PrivacySettingModel::PrivacySettingModel(QObject *parent) : ServerModel(parent)
{
    NotificationCenter::defaultCenter().addObserver(kChanges.notice(), this,
                                                    [this](const Notification &) { emit switchesChanged(); });
}

PrivacySettingModel::~PrivacySettingModel() = default;

void PrivacySettingModel::load()
{
    // Shares the session's record instead of copying its fields, so a later success is written
    // into that same object.
    m_user = Common::getCurrentUserVo();
}

bool PrivacySettingModel::viewPhone() const
{
    // Before load(), or with nobody signed in, the stored value counts as false.
    return shown(QStringLiteral("viewPhone"), m_user && m_user->bViewPhone);
}

bool PrivacySettingModel::viewFavorite() const
{
    return shown(QStringLiteral("viewStore"), m_user && m_user->bViewFavorite);
}

void PrivacySettingModel::change(const std::shared_ptr<MenuVo> &menu, bool state)
{
    if (!menu || !m_user)
        return;
    const QString key = menu->strID;
    // Only the id and the flipped key are sent, for example "viewPhone" with 1, so the other
    // switch is not part of the request.
    const QJsonObject dictionary{{QStringLiteral("id"), m_user->strUserID}, {key, state ? 1 : 0}};
    ServerProvider::updateUserInfoByDictionary(
        dictionary,
        kChanges.out(changeKey(key, state),
                     serverAnswer(Wait::overlay(),
                                  [this](const std::shared_ptr<ServerReturnInfo> &info) {
                                      // This handler also receives failed answers, so the outcome
                                      // has to be tested here.
                                      if (!info->bSuccess) {
                                          emit reverted();
                                          tip(info->strErrorMsg);
                                      }
                                  })
                         .whenLeft(QStringLiteral("设置隐私"), nothingToTell)
                         .afterwards([user = m_user, menu, key, state](const ServerReturnInfo &info) {
                             // The own record keeps the switch, whether or not this screen is open.
                             if (!info.bSuccess)
                                 return;
                             // The captured pointers keep the record and the row alive until the
                             // answer, and the record is the one loaded when the change was sent.
                             // A key other than these two changes no field of the record, only the
                             // row.
                             if (key == QLatin1String("viewPhone"))
                                 user->bViewPhone = state;
                             else if (key == QLatin1String("viewStore"))
                                 user->bViewFavorite = state;
                             menu->bBoolValue = state;
                         })));
}

} // namespace kerav
