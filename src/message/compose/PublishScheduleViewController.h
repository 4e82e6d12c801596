#pragma once

#include "message/compose/MessageComposeViewController.h"
#include "message/compose/PublishScheduleModel.h"
#include "ui/pickers/CustomDatePicker.h"

namespace kerav {

class TimeWheel;

// An invitation: the shared form with a start time from a date and time
// picker and a place below the body.
class PublishScheduleViewController : public MessageComposeViewController, public CustomDatePickerDelegate
{
    Q_OBJECT
public:
    explicit PublishScheduleViewController(QWidget *parent = nullptr);

    PublishScheduleModel *model() const { return m_model; }

    // The button over the time field, the picker's buttons, and the send of
    // a draft (which no control offers).
    void doSelectDate();
    void doneDatePickerButtonClick(CustomDatePicker *picker) override;
    void cancelDatePickerButtonClick(CustomDatePicker *picker) override;
    void doSendDraft();
    bool isPickerShown() const { return m_pickerShown; }

    QLineEdit *dateTimeField() const { return txtDateTime; }
    QLineEdit *placeField() const { return txtPlace; }
    Button *dateTimeButton() const { return btnDateTime; }
    CustomDatePicker *datePicker() const { return pickerDateTime; }
    TimeWheel *timePicker() const { return timeWheel; }

protected:
    QString screenTitle() const override { return QStringLiteral("发邀请"); }
    void buildBelowBody(QWidget *content) override;
    double layoutBelowBody(double y) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLineEdit *txtDateTime = nullptr;
    QLineEdit *txtPlace = nullptr;
    Button *btnDateTime = nullptr;
    CustomDatePicker *pickerDateTime = nullptr;
    TimeWheel *timeWheel = nullptr;

    void showPicker(bool shown);
    void keepInView(double rowTop);

    PublishScheduleModel *m_model;
    QWidget *m_timeRow = nullptr;
    QWidget *m_placeRow = nullptr;
    bool m_pickerShown = false;
};

} // namespace kerav
