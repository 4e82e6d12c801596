#pragma once

#include <QLabel>

namespace kerav {

// A count label whose natural size is 5 points larger than its text each way.
class TipNumLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return QLabel::sizeHint() + QSize(5, 5); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace kerav
