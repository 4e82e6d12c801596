#pragma once

#include <QAbstractButton>

namespace kerav {

// An on/off switch drawn as a pill with a knob, 51 x 31 points. A tap flips
// it and emits valueChanged(); setOn() from code emits nothing.
class SwitchControl : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 51;
    static constexpr int kHeight = 31;

    explicit SwitchControl(QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

signals:
    // The user turned it; isOn() is the new state.
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
