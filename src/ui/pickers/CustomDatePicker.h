#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace kerav {

class Button;
class CustomDatePicker;
class DatePicker;
class PickerBar;

// A screen that offers a CustomDatePicker. The button operations do nothing
// unless overridden.
class CustomDatePickerDelegate
{
public:
    virtual ~CustomDatePickerDelegate() = default;
    virtual void doneDatePickerButtonClick(CustomDatePicker *picker) {}
    virtual void cancelDatePickerButtonClick(CustomDatePicker *picker) {}
};

// A bottom panel with a date wheel (date only) and a bar with "取消" and
// "完成"; laid out and shown like CustomPicker.
class CustomDatePicker : public QWidget
{
    Q_OBJECT
public:
    CustomDatePicker(const QRectF &frame, CustomDatePickerDelegate *delegate, QWidget *parent = nullptr);
    // The bare view: no wheel, bar or buttons.
    explicit CustomDatePicker(const QRectF &frame);

    // Null when the delegate (a QObject) is gone.
    CustomDatePickerDelegate *delegate() const;
    void setDelegate(CustomDatePickerDelegate *delegate);

    void hideCancelButton();

    DatePicker *pickerView = nullptr;
    Button *btnDone = nullptr;
    Button *btnCacnel = nullptr;
    PickerBar *barView = nullptr;

private:
    CustomDatePickerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace kerav
