#pragma once

#include <QWidget>

namespace kerav {

class ImageView;
class Label;

// The panel under an empty list: a tip and the small bottom logo, in the
// skin's colours of the moment it is built.
class TableNoDataView : public QWidget
{
    Q_OBJECT
public:
    // The tip's white panel; the logo lies below it, on a view tall enough.
    static constexpr double kPanelHeight = 150;

    TableNoDataView(const QRectF &frame, const QString &tip, QWidget *parent = nullptr);

    void setTipText(const QString &text);

    QWidget *viewTop = nullptr;
    Label *lblTip = nullptr;
    ImageView *imgViewLogo = nullptr;
};

} // namespace kerav
