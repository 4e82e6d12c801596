#pragma once

#include <QAbstractButton>

namespace kerav {

// An on/off switch of the chat settings rows: a rounded track in the accent
// colour when on, grey when off, with a white knob at the chosen end.
class ChatSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChatSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(51, 31); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
