/*
 * Keeps one date and shows it on three wheels whose rows are offsets: years from the minimum's
 * year, months and days from 1. Every change of date or limit passes through clamp() and then
 * syncWheels(), so the wheels follow m_date. Only a turned wheel, through didSelectRow(), emits
 * dateChanged().
 */
#include "platform/ui/DatePicker.h"

namespace kerav {

DatePicker::DatePicker(QWidget *parent) : PickerView(parent), m_date(QDate::currentDate())
{
    setDataSource(this);
    setDelegate(this);
    // Clamped here and not in the initializer list, because m_min and m_max are declared after
    // m_date and are not yet set there.
    m_date = clamp(m_date);
    syncWheels();
}

// An invalid date becomes the minimum.
QDate DatePicker::clamp(const QDate &date) const
{
    if (!date.isValid())
        return m_min;
    if (date < m_min)
        return m_min;
    if (date > m_max)
        return m_max;
    return date;
}

void DatePicker::setDate(const QDate &date, bool)
{
    m_date = clamp(date);
    syncWheels();
}

void DatePicker::setMinimumDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_min = date;
    // The newer limit wins and pulls the other along, so m_min never passes m_max.
    if (m_max < m_min)
        m_max = m_min;
    m_date = clamp(m_date);
    syncWheels();
}

void DatePicker::setMaximumDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_max = date;
    if (m_min > m_max)
        m_min = m_max;
    m_date = clamp(m_date);
    syncWheels();
}

int DatePicker::numberOfRowsInComponent(PickerView *, int component)
{
    switch (component) {
    case 0:
        // Both end years count: 1900 to 2100 gives 201 rows.
        return m_max.year() - m_min.year() + 1;
    case 1:
        return 12;
    default:
        return m_date.daysInMonth();
    }
}

QString DatePicker::titleForRow(PickerView *, int row, int component)
{
    switch (component) {
    case 0:
        return QStringLiteral("%1年").arg(m_min.year() + row);
    case 1:
        return QStringLiteral("%1月").arg(row + 1);
    default:
        return QStringLiteral("%1日").arg(row + 1);
    }
}

double DatePicker::widthForComponent(PickerView *, int component)
{
    return component == 0 ? width() * 0.4 : 0;
}

void DatePicker::didSelectRow(PickerView *, int row, int component)
{
    int y = m_date.year();
    int m = m_date.month();
    int d = m_date.day();
    if (component == 0)
        y = m_min.year() + row;
    else if (component == 1)
        m = row + 1;
    else
        d = row + 1;
    // Turning from 31 January 2023 to February gives min(31, 28) = 28. Without this the date would
    // be invalid and clamp() would jump to the minimum.
    d = qMin(d, QDate(y, m, 1).daysInMonth());
    m_date = clamp(QDate(y, m, d));
    // Also turns the wheels back when the pick fell outside the limits, since all twelve months
    // are offered in every year.
    syncWheels();
    emit dateChanged(m_date);
}

void DatePicker::syncWheels()
{
    // The number of day rows depends on the month, so the reload comes before the rows are
    // selected.
    reloadAllComponents();
    selectRow(m_date.year() - m_min.year(), 0);
    selectRow(m_date.month() - 1, 1);
    selectRow(m_date.day() - 1, 2);
}

} // namespace kerav
