#include "settings/options/PrivacySettingViewController.h"

#include "core/CommonSession.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"

#include <QJsonObject>

namespace kerav {

PrivacySettingViewController::PrivacySettingViewController(QWidget *parent)
    : SettingsTableViewController(parent)
{}

void PrivacySettingViewController::viewDidLoad()
{
    SettingsTableViewController::viewDidLoad();
    setTitle(QStringLiteral("隐私"));
    userVo = Common::getCurrentUserVo();
    setSettingSections({
        {row("viewPhone", QStringLiteral("手机号对任何人可见"), QString(), userVo && userVo->bViewPhone)},
        {row("viewStore", QStringLiteral("收藏夹对任何人可见"), QString(), userVo && userVo->bViewFavorite)},
    });
    settingTable()->reloadData();
}

void PrivacySettingViewController::switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state)
{
    if (!menu || !userVo)
        return;
    const QString key = menu->strID;
    const QJsonObject dictionary{{QStringLiteral("id"), userVo->strUserID}, {key, state ? 1 : 0}};
    Common::showProgressView(QString(), this, false);
    ServerProvider::updateUserInfoByDictionary(
        dictionary, guarded(this, [this, menu, key, state](const std::shared_ptr<ServerReturnInfo> &info) {
            Common::hideProgressView(this);
            if (!info->bSuccess) {
                // The switch goes back to what is stored.
                settingTable()->reloadData();
                Common::tipAlert(info->strErrorMsg);
                return;
            }
            if (key == QLatin1String("viewPhone"))
                userVo->bViewPhone = state;
            else if (key == QLatin1String("viewStore"))
                userVo->bViewFavorite = state;
            menu->bBoolValue = state;
        }));
}

} // namespace kerav
