#pragma once

#include "platform/ui/TableViewCell.h"

namespace kerav {

class ImageView;
class Label;

// A row of a home tab's menu: an icon, a name and a disclosure arrow,
// skinned again on "NOTIFY_REFRESH_SKIN".
class MenuRowCell : public TableViewCell
{
    Q_OBJECT
public:
    virtual void refreshSkin();

    ImageView *imgViewIcon = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewAccessory = nullptr;

protected:
    // The icon is a square of iconSize, 15 points in; the name starts at
    // nameLeft and keeps nameRight points free at the right for the row's
    // own marks.
    MenuRowCell(const QString &reuseIdentifier, double iconSize, double nameLeft, double nameRight,
                QWidget *parent);

    // The skin's arrow and colours.
    void applyColors();
    void layoutSubviews() override;

private:
    double m_iconSize;
    double m_nameLeft;
    double m_nameRight;
};

} // namespace kerav
