#pragma once

#include "platform/ui/TableViewCell.h"

namespace kerav {

class ImageView;
class Label;
class TableView;

// A business-card menu row: a title and a disclosure arrow.
class BusinessCardCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "BusinessCardCell"

    explicit BusinessCardCell(QWidget *parent = nullptr);

    // A free cell of the table as it stands, or a new one in the skin's
    // colours.
    static BusinessCardCell *businessCardCellWithTableView(TableView *tableView);

    Label *titleLabel = nullptr;
    ImageView *accessoryImageVIew = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
