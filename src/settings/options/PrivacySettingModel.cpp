#include "settings/options/PrivacySettingModel.h"

#include "core/CommonSession.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"

#include <QJsonObject>

namespace kerav {

PrivacySettingModel::PrivacySettingModel(QObject *parent) : ServerModel(parent)
{}

PrivacySettingModel::~PrivacySettingModel() = default;

void PrivacySettingModel::load()
{
    m_user = Common::getCurrentUserVo();
}

bool PrivacySettingModel::viewPhone() const
{
    return m_user && m_user->bViewPhone;
}

bool PrivacySettingModel::viewFavorite() const
{
    return m_user && m_user->bViewFavorite;
}

void PrivacySettingModel::change(const std::shared_ptr<MenuVo> &menu, bool state)
{
    if (!menu || !m_user)
        return;
    const QString key = menu->strID;
    const QJsonObject dictionary{{QStringLiteral("id"), m_user->strUserID}, {key, state ? 1 : 0}};
    ServerProvider::updateUserInfoByDictionary(
        dictionary, busyAnswer([this](const std::shared_ptr<ServerReturnInfo> &info) {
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
                            if (key == QLatin1String("viewPhone"))
                                user->bViewPhone = state;
                            else if (key == QLatin1String("viewStore"))
                                user->bViewFavorite = state;
                            menu->bBoolValue = state;
                        }));
}

} // namespace kerav
