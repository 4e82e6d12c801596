#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class Label;
class MenuVo;
class SwitchControl;

// Told when the switch of a settings row is turned.
class SettingViewDelegate
{
public:
    virtual ~SettingViewDelegate() = default;
    virtual void switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state) {}
};

// A settings row: title, and either a switch (keys "audio", "viewPhone",
// "viewStore") or an arrow, with an optional tip on the right.
class SettingViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 44;
    static const QString kReuseIdentifier; // "SettingViewCell"

    explicit SettingViewCell(QWidget *parent = nullptr);

    static SettingViewCell *dequeue(class TableView *table, const std::shared_ptr<MenuVo> &entity);

    void setEntity(const std::shared_ptr<MenuVo> &entity);
    std::shared_ptr<MenuVo> entity() const { return m_entity; }
    // Hands the row and the switch's state to the delegate; changes nothing.
    void switchChanged();

    SettingViewDelegate *delegate = nullptr;

    Label *lblTitle = nullptr;
    SwitchControl *switchControl = nullptr;
    ImageView *imgViewArrow = nullptr;
    Label *lblTip = nullptr;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<MenuVo> m_entity;
};

} // namespace kerav
