/*
 * Shows the two privacy switches as table rows and passes each flip to the model. Rows are filled
 * from the model when the view loads, and the model's signals later correct them: a failed change
 * redraws the table, an answered one first compares each row with the model. The row ids tie the
 * parts together, since the cell, the model and the lookup here all use the same strings.
 */
#include "settings/options/PrivacySettingViewController.h"

#include "core/model/MenuVo.h"
#include "platform/ui/TableView.h"
#include "settings/options/PrivacySettingModel.h"
#include "ui/alerts/ScreenCall.h"

#include <utility>

namespace kerav {

PrivacySettingViewController::PrivacySettingViewController(QWidget *parent)
    : SettingsTableViewController(parent), m_model(new PrivacySettingModel(this))
{
    followModelCalls(m_model, this);
    // The switch goes back to what is stored.
    connect(m_model, &PrivacySettingModel::reverted, this, [this] { settingTable()->reloadData(); });
    // A change answered, from this screen or one left before: a switch
    // that shows another value than the model's takes it.
    connect(m_model, &PrivacySettingModel::switchesChanged, this, [this] {
        // The table is reloaded only if a row really differed, so an answer that confirms what is
        // shown causes no redraw.
        bool changed = false;
        for (const auto &[key, value] : {std::pair{"viewPhone", m_model->viewPhone()},
                                         std::pair{"viewStore", m_model->viewFavorite()}}) {
            // No row may be found yet, as the signal is connected before viewDidLoad() sets the
            // sections.
            const std::shared_ptr<MenuVo> menu = rowWithID(QString::fromLatin1(key));
            if (menu && menu->bBoolValue != value) {
                menu->bBoolValue = value;
                changed = true;
            }
        }
        if (changed)
            settingTable()->reloadData();
    });
}

void PrivacySettingViewController::viewDidLoad()
{
    SettingsTableViewController::viewDidLoad();
    setTitle(QStringLiteral("隐私"));
    // Must come before the rows are made: without the record both getters fall back to false.
    m_model->load();
    setSettingSections({
        {row("viewPhone", QStringLiteral("手机号对任何人可见"), QString(), m_model->viewPhone())},
        {row("viewStore", QStringLiteral("收藏夹对任何人可见"), QString(), m_model->viewFavorite())},
    });
    settingTable()->reloadData();
}

// The row's bBoolValue is not written here; the model does that once the server has accepted the
// change.
void PrivacySettingViewController::switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state)
{
    m_model->change(menu, state);
}

} // namespace kerav
