#pragma once

#include "notify/MenuRowCell.h"

#include <memory>

namespace kerav {

class NotifyTypeVo;

// A row of the message centre: icon, name, unread count and arrow.
class MenuMessageCell : public MenuRowCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 64;
    static const QString kReuseIdentifier; // "MenuMessageCell"

    explicit MenuMessageCell(QWidget *parent = nullptr);

    // The count shows unless the row is the private messages' or the count
    // is empty or "0"; the server's text as it came, without a bound.
    void setEntity(const std::shared_ptr<NotifyTypeVo> &entity);

    Label *lblTipNum = nullptr;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<NotifyTypeVo> m_entity;
};

} // namespace kerav
