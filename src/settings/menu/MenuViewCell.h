#pragma once

#include "notify/MenuRowCell.h"

#include <memory>

namespace kerav {

class MenuVo;
class SwitchControl;
class TableView;

// A row of the discovery and personal menus: icon, name and a disclosure
// arrow, or on the night-mode row ("Personal5") a switch that flips the
// skin of the whole app.
class MenuViewCell : public MenuRowCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 44;
    static const QString kReuseIdentifier; // "MenuViewCell"
    static const QString kNightModeID;     // "Personal5"

    explicit MenuViewCell(QWidget *parent = nullptr);
    ~MenuViewCell() override;

    // A cell of the table's pool, or a new one, filled with the row.
    static MenuViewCell *dequeue(TableView *table, const std::shared_ptr<MenuVo> &entity);

    void setEntity(const std::shared_ptr<MenuVo> &entity);
    std::shared_ptr<MenuVo> entity() const { return m_entity; }

    // The switch's action: day becomes night and anything else day; the
    // switch's own position is not read. Posts "NOTIFY_REFRESH_SKIN" once.
    void switchValueChanged();
    void refreshSkin() override;

    SwitchControl *switchNight = nullptr;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<MenuVo> m_entity;
};

} // namespace kerav
