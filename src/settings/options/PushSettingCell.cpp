/*
 * Shows one reminder kind as a title with a switch, and keeps the switch in step with the record
 * it was given. A flip changes the shared record first and is then signalled, so whoever listens
 * finds the new value already in place.
 */
#include "settings/options/PushSettingCell.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyVo.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/SwitchControl.h"

namespace kerav {

const QString PushSettingCell::kReuseIdentifier = QStringLiteral("PushSettingCell");

PushSettingCell::PushSettingCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    lblTitle = new Label(contentView());
    QPalette palette = lblTitle->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblTitle->setPalette(palette);
    QFont font = lblTitle->font();
    font.setPixelSize(16);
    lblTitle->setFont(font);
    switchControl = new SwitchControl(contentView());
    connect(switchControl, &SwitchControl::valueChanged, this, [this] { switchChanged(); });
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

void PushSettingCell::setEntity(const std::shared_ptr<NotifyVo> &entity)
{
    m_entity = entity;
    // A null record clears the title and turns the switch off, so a reused cell keeps nothing of
    // its former row.
    lblTitle->setText(entity ? entity->title : QString());
    switchControl->setOn(entity && entity->nPush == 1);
    layoutSubviews();
}

void PushSettingCell::switchChanged()
{
    if (!m_entity)
        return;
    // The record decides, not the switch's position.
    m_entity->nPush = m_entity->nPush == 1 ? 0 : 1;
    // Sets the switch from the record again, in case its position and the record had drifted
    // apart.
    switchControl->setOn(m_entity->nPush == 1);
    // Comes after the change to nPush, because saving collects the values from the records
    // themselves.
    emit pushChanged(m_entity);
}

void PushSettingCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // Margins of 15, a switch of 51 by 31 and a gap of 10: at a width of 375 the title runs from
    // 15 to 299 and the switch from 309 to 360; at a height of 44 the switch starts at 6.5.
    Views::setFrame(lblTitle, QRectF(15, 0, w - 15 - 15 - 51 - 10, h));
    Views::setFrame(switchControl, QRectF(w - 15 - 51, (h - 31) / 2, 51, 31));
}

} // namespace kerav
