#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class Label;
class NotifyVo;
class SwitchControl;

// One kind of push reminder with its switch; a flip is told by pushChanged.
class PushSettingCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "PushSettingCell"

    explicit PushSettingCell(QWidget *parent = nullptr);

    // The switch is on exactly when nPush is 1.
    void setEntity(const std::shared_ptr<NotifyVo> &entity);
    std::shared_ptr<NotifyVo> entity() const { return m_entity; }
    // Flips the record's nPush (1 to 0, anything else to 1) for the screen
    // to save.
    void switchChanged();

    Label *lblTitle = nullptr;
    SwitchControl *switchControl = nullptr;

signals:
    void pushChanged(const std::shared_ptr<NotifyVo> &entity);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<NotifyVo> m_entity;
};

} // namespace kerav
