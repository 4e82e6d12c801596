#pragma once

#include "platform/ui/TableViewCell.h"

class QUrl;

namespace kerav {

class ImageView;
class Label;

// A row of a chat picker list: a square picture at the left, centred in the
// row, and a name beside it that ends in "…" when too long.
class PictureNameCell : public TableViewCell
{
    Q_OBJECT
public:
    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;

protected:
    PictureNameCell(const QString &reuseIdentifier, double pictureSize, double rowHeight, QWidget *parent);

    // A picture that fails or is missing shows "default_m".
    void showPictureAndName(const QUrl &picture, const QString &name);
};

} // namespace kerav
