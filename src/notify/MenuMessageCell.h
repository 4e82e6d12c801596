#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class Label;
class NotifyTypeVo;

// A row of the message centre: icon, name, unread count and arrow.
class MenuMessageCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 64;
    static const QString kReuseIdentifier; // "MenuMessageCell"

    explicit MenuMessageCell(QWidget *parent = nullptr);

    // The count shows unless the row is the private messages' or the count
    // is empty or "0"; the server's text as it came, without a bound.
    void setEntity(const std::shared_ptr<NotifyTypeVo> &entity);
    void refreshSkin();

    ImageView *imgViewIcon = nullptr;
    Label *lblName = nullptr;
    Label *lblTipNum = nullptr;
    ImageView *imgViewAccessory = nullptr;

protected:
    void layoutSubviews() override;

private:
    void applyColors();

    std::shared_ptr<NotifyTypeVo> m_entity;
};

} // namespace kerav
