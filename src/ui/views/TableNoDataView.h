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
    TableNoDataView(const QRectF &frame, const QString &tip, QWidget *parent = nullptr);

    void setTipText(const QString &text);

    QWidget *viewTop = nullptr;
    Label *lblTip = nullptr;
    ImageView *imgViewLogo = nullptr;
};

} // namespace kerav
