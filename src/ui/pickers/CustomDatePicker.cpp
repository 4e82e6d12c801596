/*
 * Lays out a bar 44 points high above a date wheel of 216 and reports taps on the bar's two
 * buttons to a delegate. A tap does not close the panel; that is left to the delegate. The
 * delegate is looked up anew at each tap through delegate(), so one that was destroyed meanwhile
 * is not called if it is a QObject.
 */
#include "ui/pickers/CustomDatePicker.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Views.h"
#include "ui/pickers/PickerBar.h"

namespace kerav {

CustomDatePicker::CustomDatePicker(const QRectF &frame)
{
    Views::setFrame(this, frame);
}

CustomDatePicker::CustomDatePicker(const QRectF &frame, CustomDatePickerDelegate *delegate, QWidget *parent)
    : QWidget(parent)
{
    Views::setFrame(this, frame);
    setDelegate(delegate);
    Views::setBackgroundColor(this, Qt::white);

    // The frame's own width serves only while the global screen width is not positive.
    const double w = kScreenWidth > 0 ? kScreenWidth : frame.width();
    pickerView = new DatePicker(this);
    Views::setFrame(pickerView, QRectF(0, 44, w, 216));
    // The wheel takes the skin's colours, as CustomPicker's does: readable at night.
    pickerView->setAutoFillBackground(true);
    Views::setBackgroundColor(pickerView, SkinManage::colorNamed(QStringLiteral("other_other_color")));
    pickerView->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));

    barView = new PickerBar(this);
    Views::setFrame(barView, QRectF(0, 0, w, 44));
    barView->setBackground(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    barView->setBorder(0.5, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));

    btnDone = barView->addBarButton(QStringLiteral("完成"), qRound(w - 70));
    connect(btnDone, &Button::clicked, this, [this] {
        if (CustomDatePickerDelegate *d = this->delegate())
            d->doneDatePickerButtonClick(this);
    });
    btnCacnel = barView->addBarButton(QStringLiteral("取消"), 0);
    connect(btnCacnel, &Button::clicked, this, [this] {
        if (CustomDatePickerDelegate *d = this->delegate())
            d->cancelDatePickerButtonClick(this);
    });
}

CustomDatePickerDelegate *CustomDatePicker::delegate() const
{
    // A delegate that is not a QObject cannot be tracked, so its owner must keep it alive or clear
    // it with setDelegate(nullptr).
    return (m_delegateIsObject && !m_delegateObject) ? nullptr : m_delegate;
}

void CustomDatePicker::setDelegate(CustomDatePickerDelegate *delegate)
{
    m_delegate = delegate;
    // The interface does not derive from QObject, so the cast has to look at the actual object. It
    // gives null for a null delegate too.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    // Remembered apart, because a null QPointer alone could mean either a destroyed delegate or
    // one that never was a QObject.
    m_delegateIsObject = m_delegateObject != nullptr;
}

void CustomDatePicker::hideCancelButton()
{
    // The bare view has no buttons.
    if (btnCacnel)
        btnCacnel->hide();
}

} // namespace kerav
