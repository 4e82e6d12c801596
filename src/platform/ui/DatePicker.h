#pragma once

#include "platform/ui/PickerView.h"

#include <QDate>

namespace kerav {

// A date wheel in date-only mode: year, month and day components. The date
// stays within the minimum and maximum (1900-01-01 to 2100-12-31 unless set).
class DatePicker : public PickerView, private PickerViewDataSource, private PickerViewDelegate
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &date, bool animated = false);
    QDate minimumDate() const { return m_min; }
    void setMinimumDate(const QDate &date);
    QDate maximumDate() const { return m_max; }
    void setMaximumDate(const QDate &date);

signals:
    // After the user turned a wheel.
    void dateChanged(const QDate &date);

private:
    int numberOfComponentsInPickerView(PickerView *) override { return 3; }
    int numberOfRowsInComponent(PickerView *, int component) override;
    QString titleForRow(PickerView *, int row, int component) override;
    void didSelectRow(PickerView *, int row, int component) override;
    // The year ("2026年") takes 40% of the width, month and day the rest:
    // each chosen row keeps its larger size in a wheel narrower than the
    // window.
    double widthForComponent(PickerView *, int component) override;

    QDate clamp(const QDate &date) const;
    void syncWheels();

    QDate m_date;
    QDate m_min{1900, 1, 1};
    QDate m_max{2100, 12, 31};
};

} // namespace kerav
