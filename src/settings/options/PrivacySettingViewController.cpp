#include "settings/options/PrivacySettingViewController.h"

#include "platform/ui/TableView.h"
#include "settings/options/PrivacySettingModel.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

PrivacySettingViewController::PrivacySettingViewController(QWidget *parent)
    : SettingsTableViewController(parent), m_model(new PrivacySettingModel(this))
{
    followModelCalls(m_model, this);
    // The switch goes back to what is stored.
    connect(m_model, &PrivacySettingModel::reverted, this, [this] { settingTable()->reloadData(); });
}

void PrivacySettingViewController::viewDidLoad()
{
    SettingsTableViewController::viewDidLoad();
    setTitle(QStringLiteral("隐私"));
    m_model->load();
    setSettingSections({
        {row("viewPhone", QStringLiteral("手机号对任何人可见"), QString(), m_model->viewPhone())},
        {row("viewStore", QStringLiteral("收藏夹对任何人可见"), QString(), m_model->viewFavorite())},
    });
    settingTable()->reloadData();
}

void PrivacySettingViewController::switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state)
{
    m_model->change(menu, state);
}

} // namespace kerav
