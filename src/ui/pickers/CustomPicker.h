#pragma once

#include "platform/ui/PickerView.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace kerav {

class Button;
class CustomPicker;
class PickerBar;

// A screen that offers a CustomPicker: it supplies the wheel's rows and hears
// the bar's buttons. The button operations do nothing unless overridden.
class CustomPickerDelegate : public PickerViewDataSource, public PickerViewDelegate
{
public:
    virtual void donePickerButtonClick(CustomPicker *picker) {}
    virtual void cancelPickerButtonClick(CustomPicker *picker) {}
};

// A bottom panel with a wheel of rows and a bar with "取消" and "完成".
// Screens place it at (0, screen height, width, 260) and slide it up by its
// own height to show it; the panel itself never moves.
class CustomPicker : public QWidget
{
    Q_OBJECT
public:
    // The full panel; the wheel's data source and delegate are the delegate.
    CustomPicker(const QRectF &frame, CustomPickerDelegate *delegate, QWidget *parent = nullptr);
    // The bare view: no wheel, bar or buttons.
    explicit CustomPicker(const QRectF &frame);

    // Null when the delegate (a QObject) is gone.
    CustomPickerDelegate *delegate() const;

    // The selected row of component 0; -1 without rows.
    int getSelectedRowNum() const;
    void hideCancelButton();

    PickerView *pickerView = nullptr;
    Button *btnDone = nullptr;
    Button *btnCacnel = nullptr;
    PickerBar *barView = nullptr;

private:
    void doneAction();
    void cancelAction();

    CustomPickerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace kerav
