/*
 * Draws one settings row, either with a switch or with an arrow, depending on the id of its
 * entity. dequeue() hands out a reused or new cell, already filled and without a delegate; the
 * screen then sets the delegate if it wants to hear about flips. A flip is only reported, with the
 * row and the new position, and the entity itself is left unchanged here.
 */
#include "settings/options/SettingViewCell.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/views/SwitchControl.h"

namespace kerav {

const QString SettingViewCell::kReuseIdentifier = QStringLiteral("SettingViewCell");

namespace {

void colour(QLabel *label, const QColor &color, int pixels)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
}

// These ids get a switch and all others an arrow, so a new switch row needs its id added here as
// well as in its screen.
bool isSwitchKey(const QString &key)
{
    return key == QLatin1String("audio") || key == QLatin1String("viewPhone") ||
           key == QLatin1String("viewStore");
}

} // namespace

SettingViewCell::SettingViewCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    lblTitle = new Label(contentView());
    lblTip = new Label(contentView());
    lblTip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    switchControl = new SwitchControl(contentView());
    connect(switchControl, &SwitchControl::valueChanged, this, [this] { switchChanged(); });
    imgViewArrow = new ImageView(contentView());
    imgViewArrow->setContentMode(ImageView::ScaleAspectFit);
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    colour(lblTitle, skin("Menu_Title_Color"), 16);
    colour(lblTip, skin("Tab_Item_Color"), 14);
    imgViewArrow->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
}

SettingViewCell *SettingViewCell::dequeue(TableView *table, const std::shared_ptr<MenuVo> &entity)
{
    auto *cell = static_cast<SettingViewCell *>(table->dequeueReusableCell(kReuseIdentifier));
    if (!cell)
        cell = new SettingViewCell;
    // A reused cell may still point to the delegate it had before, so this is cleared, and a
    // screen that wants flips has to set it after each dequeue.
    cell->delegate = nullptr;
    cell->setEntity(entity);
    return cell;
}

void SettingViewCell::setEntity(const std::shared_ptr<MenuVo> &entity)
{
    m_entity = entity;
    lblTitle->setText(entity ? entity->strName : QString());
    // Decides the whole look of the row: exactly one of switch and arrow is visible. A null entity
    // gives an empty title and the arrow.
    const bool hasSwitch = entity && isSwitchKey(entity->strID);
    switchControl->setVisible(hasSwitch);
    // Without a switch the hidden control is set to off, so no position is carried over from an
    // earlier row.
    switchControl->setOn(hasSwitch && entity->bBoolValue);
    imgViewArrow->setVisible(!hasSwitch);
    lblTip->setText(entity && !entity->strRemark.isEmpty() ? entity->strRemark : QString());
    layoutSubviews();
}

void SettingViewCell::switchChanged()
{
    // Without a delegate or an entity the flip moves the control and is told to nobody.
    if (delegate && m_entity)
        delegate->switchControlChanged(m_entity, switchControl->isOn());
}

void SettingViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(lblTitle, QRectF(15, 0, w * 0.55, h));
    Views::setFrame(switchControl, QRectF(w - 15 - SwitchControl::kWidth, (h - SwitchControl::kHeight) / 2,
                                          SwitchControl::kWidth, SwitchControl::kHeight));
    Views::setFrame(imgViewArrow, QRectF(w - 15 - 9, (h - 14) / 2, 9, 14));
    // The tip ends 32 before the right edge: 15 margin, 9 arrow and 8 gap. At a width of 375 it
    // spans 150 to 343, and the arrow 351 to 360. Its text is right-aligned, so it grows
    // leftwards, towards the title.
    Views::setFrame(lblTip, QRectF(w * 0.4, 0, w * 0.6 - 15 - 9 - 8, h));
}

} // namespace kerav
