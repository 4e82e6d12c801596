#pragma once

#include <QLabel>

namespace kerav {

// A count label whose natural size is 5 points larger than its text each way.
class TipNumLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TipNumLabel(QWidget *parent = nullptr) : TipNumLabel(QString(), parent) {}
    explicit TipNumLabel(const QString &text, QWidget *parent = nullptr) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
    }

    QSize sizeHint() const override { return QLabel::sizeHint() + QSize(5, 5); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace kerav
