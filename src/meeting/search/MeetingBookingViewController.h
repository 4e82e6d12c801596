/*
 * Declares the screen that gathers the search terms and holds one pointer to the search model and
 * one to the place model. It is also the delegate of a CustomPicker, which asks it for components,
 * rows and titles and hands back the done and cancel clicks. The calendar and the device chooser
 * are overlay widgets of their own, reached through guarded pointers.
 */
#pragma once

#include "meeting/search/MeetingChoosers.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>

namespace kerav {

class Button;
class Label;
class MeetingBookingModel;
class MeetingPlaceModel;

// The booking search: a place, a day, a head count and the devices, then
// the rooms found. The right item opens the user's bookings.
class MeetingBookingViewController : public CommonViewController, public CustomPickerDelegate
{
    Q_OBJECT
public:
    explicit MeetingBookingViewController(QWidget *parent = nullptr);
    ~MeetingBookingViewController() override;

    MeetingBookingModel *model() const { return m_model; }
    // By tag: 101 place, 103 day, 104 head count, 105 devices, 106 search.
    void buttonAction(int tag);
    void righBarClick() override;

    int numberOfComponentsInPickerView(PickerView *pickerView) override;
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;
    void donePickerButtonClick(CustomPicker *picker) override;
    void cancelPickerButtonClick(CustomPicker *picker) override;

    MeetingDeviceView *deviceView() const { return m_devices; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshPlaceView();
    void setPickerHidden(bool hidden);
    void place();

    MeetingBookingModel *m_model;
    MeetingPlaceModel *m_places;
    // Both choosers reparent themselves to the window they are shown over, so that window may
    // delete them before this screen goes. The QPointer then turns null, and callers of
    // deviceView() have to reckon with that.
    QPointer<MeetingCalendarView> m_calendar;
    QPointer<MeetingDeviceView> m_devices;
    CustomPicker *m_picker = nullptr;
    bool m_pickerShown = false;
    QList<QWidget *> m_rows;
    Label *m_lblPlace = nullptr;
    Label *m_lblPlaceDesc = nullptr;
    Label *m_lblMeetingTime = nullptr;
    Label *m_lblPersonNum = nullptr;
    Label *m_lblDeviceDesc = nullptr;
    Button *m_btnDone = nullptr;
};

} // namespace kerav
