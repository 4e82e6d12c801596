#pragma once

#include "settings/options/SettingViewCell.h"
#include "settings/options/SettingsTableViewController.h"

namespace kerav {

class PrivacySettingModel;

// Whether anybody may see the user's phone number and favourites
// (PrivacySettingModel); each change is saved at once.
class PrivacySettingViewController : public SettingsTableViewController, public SettingViewDelegate
{
    Q_OBJECT
public:
    explicit PrivacySettingViewController(QWidget *parent = nullptr);

    void switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state) override;

protected:
    void viewDidLoad() override;
    void configureCell(SettingViewCell *cell) override { cell->delegate = this; }

private:
    PrivacySettingModel *m_model;
};

} // namespace kerav
