/*
 * Shows a time on two wheels whose row numbers are the hour and the minute themselves, so row 7
 * reads as 07 and needs no conversion either way.
 */
#include "message/compose/TimeWheel.h"

namespace kerav {

TimeWheel::TimeWheel(QWidget *parent) : PickerView(parent)
{
    setDataSource(this);
    setDelegate(this);
    reloadAllComponents();
}

QTime TimeWheel::time() const
{
    // A negative row counts as 0.
    return QTime(qMax(0, selectedRowInComponent(0)), qMax(0, selectedRowInComponent(1)));
}

void TimeWheel::setTime(const QTime &time, bool animated)
{
    selectRow(time.hour(), 0, animated);
    selectRow(time.minute(), 1, animated);
}

QString TimeWheel::titleForRow(PickerView *, int row, int component)
{
    return QStringLiteral("%1%2")
        .arg(row, 2, 10, QLatin1Char('0'))
        .arg(component == 0 ? QStringLiteral("时") : QStringLiteral("分"));
}

} // namespace kerav
