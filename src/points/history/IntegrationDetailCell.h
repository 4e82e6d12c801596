/*
 * Declares the table cell for one points transaction, filled through setEntity and laid out by its
 * own layoutSubviews.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class IntegrationDetailVo;
class Label;

// A points transaction: title, time, kind and the amount.
class IntegrationDetailCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "IntegrationDetailCell"

    explicit IntegrationDetailCell(QWidget *parent = nullptr);
    // The row number only chooses the background stripe; a null entity gives a blank row.
    void setEntity(const std::shared_ptr<IntegrationDetailVo> &entity, int row);

    Label *lblTitle = nullptr;
    Label *lblDateTime = nullptr;
    Label *lblType = nullptr;
    Label *lblIntegral = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
