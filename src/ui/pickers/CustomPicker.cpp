/*
 * Lays out a wheel of rows under a bar with two buttons and passes the button taps to a delegate.
 * That same delegate also supplies the wheel's rows, so it is handed to the wheel as both data
 * source and delegate. On a tap it can read the choice with getSelectedRowNum(); hiding the panel
 * is left to it.
 */
#include "ui/pickers/CustomPicker.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "ui/pickers/PickerBar.h"

namespace kerav {

namespace {

// The panel spans the screen; the frame's width counts only while the global screen width is not
// positive.
double panelWidth(const QRectF &frame)
{
    return kScreenWidth > 0 ? kScreenWidth : frame.width();
}

} // namespace

CustomPicker::CustomPicker(const QRectF &frame)
{
    Views::setFrame(this, frame);
}

CustomPicker::CustomPicker(const QRectF &frame, CustomPickerDelegate *delegate, QWidget *parent)
    : QWidget(parent)
{
    Views::setFrame(this, frame);
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    // Tells a delegate that never was a QObject from one destroyed since, as both leave the
    // QPointer null.
    m_delegateIsObject = m_delegateObject != nullptr;
    Views::setBackgroundColor(this, Qt::white);

    const double w = panelWidth(frame);
    pickerView = new PickerView(this);
    Views::setFrame(pickerView, QRectF(0, 44, w, 216));
    pickerView->setAutoFillBackground(true);
    Views::setBackgroundColor(pickerView, SkinManage::colorNamed(QStringLiteral("other_other_color")));
    // The rows must stay readable on the night skin's dark wheel.
    pickerView->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    pickerView->setDataSource(delegate);
    pickerView->setDelegate(delegate);

    // The half point outside the panel hides the bar's side borders.
    barView = new PickerBar(this);
    Views::setFrame(barView, QRectF(-0.5, 0, w + 1, 44));
    barView->setBackground(SkinManage::colorNamed(QStringLiteral("other_other_color")));
    barView->setBorder(0.5, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));

    // The buttons sit at x W - 70 and 0 of the panel; the bar starts left of it.
    btnDone = barView->addBarButton(QStringLiteral("完成"), qRound(w - 70) - barView->x());
    connect(btnDone, &Button::clicked, this, &CustomPicker::doneAction);
    btnCacnel = barView->addBarButton(QStringLiteral("取消"), -barView->x());
    connect(btnCacnel, &Button::clicked, this, &CustomPicker::cancelAction);
}

CustomPickerDelegate *CustomPicker::delegate() const
{
    // Only a QObject delegate can be noticed as gone; any other must outlive the picker, since
    // this class has no setter to clear it.
    return (m_delegateIsObject && !m_delegateObject) ? nullptr : m_delegate;
}

int CustomPicker::getSelectedRowNum() const
{
    // Reads the first component only, so further columns must be read from the wheel itself. A
    // bare view has no wheel and gives -1.
    return pickerView ? pickerView->selectedRowInComponent(0) : -1;
}

void CustomPicker::hideCancelButton()
{
    if (btnCacnel)
        btnCacnel->hide();
}

void CustomPicker::doneAction()
{
    // Asked for at the tap, not kept from construction, so a destroyed QObject delegate makes the
    // tap do nothing.
    if (CustomPickerDelegate *d = delegate())
        d->donePickerButtonClick(this);
}

void CustomPicker::cancelAction()
{
    if (CustomPickerDelegate *d = delegate())
        d->cancelPickerButtonClick(this);
}

} // namespace kerav
