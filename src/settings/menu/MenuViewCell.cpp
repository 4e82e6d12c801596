/*
 * Draws one menu row and, for the night-mode id, swaps the arrow for a switch that toggles the
 * app's skin. Changing the switch stores the new skin and then posts a notification, while
 * refreshSkin sets icon and switch from the skin that is current. Cells are reused between rows,
 * so setEntity resets each part that depends on the row.
 */
#include "settings/menu/MenuViewCell.h"

#include "core/Notices.h"
#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/views/SwitchControl.h"

namespace kerav {

const QString MenuViewCell::kReuseIdentifier = QStringLiteral("MenuViewCell");
const QString MenuViewCell::kNightModeID = QStringLiteral("Personal5");

MenuViewCell::MenuViewCell(QWidget *parent) : MenuRowCell(kReuseIdentifier, 22, 50, 80, parent)
{
    switchNight = new SwitchControl(contentView());
    switchNight->hide();
    connect(switchNight, &SwitchControl::valueChanged, this, [this] { switchValueChanged(); });
}

MenuViewCell::~MenuViewCell() = default;

MenuViewCell *MenuViewCell::dequeue(TableView *table, const std::shared_ptr<MenuVo> &entity)
{
    // The cast holds as long as the cells pooled under this identifier are MenuViewCells.
    auto *cell = static_cast<MenuViewCell *>(table->dequeueReusableCell(kReuseIdentifier));
    if (!cell)
        cell = new MenuViewCell;
    cell->setEntity(entity);
    return cell;
}

void MenuViewCell::setEntity(const std::shared_ptr<MenuVo> &entity)
{
    m_entity = entity;
    applyColors();
    const bool night = entity && entity->strID == kNightModeID;
    // Every fill sets both, so a reused night row shows its arrow again.
    imgViewAccessory->setVisible(!night);
    switchNight->setVisible(night);
    switchNight->setOn(night && SkinManage::getCurrentSkin() == SkinManage::kNightSkin);
    // A null row clears icon and name, so nothing of the cell's previous row stays visible.
    imgViewIcon->setImage(entity ? SkinManage::imageNamed(entity->strImageName) : QPixmap());
    lblName->setText(entity ? entity->strName : QString());
    layoutSubviews();
}

void MenuViewCell::switchValueChanged()
{
    // The skin is stored before the notice goes out, so an observer that reads the current skin
    // gets the new one.
    SkinManage::setCurrentSkin(SkinManage::getCurrentSkin() == SkinManage::kDaySkin ? SkinManage::kNightSkin
                                                                                    : SkinManage::kDaySkin);
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
}

void MenuViewCell::refreshSkin()
{
    // The icon is looked up by name through SkinManage, so the picture is fetched again after a
    // skin change.
    if (m_entity)
        imgViewIcon->setImage(SkinManage::imageNamed(m_entity->strImageName));
    if (m_entity && m_entity->strID == kNightModeID)
        switchNight->setOn(SkinManage::getCurrentSkin() == SkinManage::kNightSkin);
    MenuRowCell::refreshSkin();
}

void MenuViewCell::layoutSubviews()
{
    MenuRowCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // The switch ends 15 from the right edge and is centred vertically, so its place has to follow
    // the cell's size.
    Views::setFrame(switchNight, QRectF(w - 15 - SwitchControl::kWidth, (h - SwitchControl::kHeight) / 2,
                                        SwitchControl::kWidth, SwitchControl::kHeight));
}

} // namespace kerav
