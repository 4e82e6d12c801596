#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class Label;
class MenuVo;

// A row of the points menu: its title, and the points on the first row.
class IntegrationViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "IntegrationViewCell"

    explicit IntegrationViewCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<MenuVo> &entity);

    Label *lblTitle = nullptr;
    Label *lblValue = nullptr;
    ImageView *imgViewAccessory = nullptr;

protected:
    void layoutSubviews() override;
};

// A level of the ladder: icon, name and lower bound, rows alternating.
class MyIntegrationCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "MyIntegrationCell"

    explicit MyIntegrationCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<MenuVo> &entity, int row);

    ImageView *imgViewIcon = nullptr;
    Label *lblName = nullptr;
    Label *lblValue = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
