#pragma once

#include "platform/ui/PickerView.h"

#include <QTime>

namespace kerav {

// Hours and minutes on two wheels, for a date wheel beside it.
class TimeWheel : public PickerView, private PickerViewDataSource, private PickerViewDelegate
{
    Q_OBJECT
public:
    explicit TimeWheel(QWidget *parent = nullptr);

    QTime time() const;
    void setTime(const QTime &time, bool animated = false);

private:
    int numberOfComponentsInPickerView(PickerView *) override { return 2; }
    int numberOfRowsInComponent(PickerView *, int component) override { return component == 0 ? 24 : 60; }
    QString titleForRow(PickerView *, int row, int component) override;
};

} // namespace kerav
