#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

class QCalendarWidget;

namespace kerav {

class Button;
class Label;

// The date chooser: a month calendar from today to a month ahead in a panel
// that slides up over the window. Its day changes on "确定" only.
class MeetingCalendarView : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingCalendarView(QWidget *parent = nullptr);

    // Over `window`, sliding up.
    void showWithAnimation(QWidget *window);
    void dismissWithAnimation();
    QDateTime dateChoosed() const { return m_dateChoosed; }
    QCalendarWidget *calendar() const { return m_calendar; }
    Button *doneButton() const { return m_done; }
    Button *cancelButton() const { return m_cancel; }
    // A day's number in the month's grid: today in the accent, a day that
    // may be booked (today to a month ahead, whichever month's page shows
    // it) in the dates' text colour, any other greyed.
    static QColor dayColor(const QDate &day, const QDate &today);

signals:
    void completedChooseDate(const QDateTime &date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr double kHeaderHeight = 44;

    void place(bool shown);
    // The header's month and its turners (today's month to next month).
    void showMonth();

    QWidget *m_panel;
    QWidget *m_header;
    Label *m_month;
    Button *m_previous;
    Button *m_next;
    QCalendarWidget *m_calendar;
    Button *m_cancel;
    Button *m_done;
    QDateTime m_dateChoosed;
};

// The device chooser: five toggles in mask order; "确定" reports the mask
// and the names, "取消" drops the toggles made since.
class MeetingDeviceView : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingDeviceView(QWidget *parent = nullptr);

    // The toggles back to the last confirmed choice.
    void refreshView();
    void showWithAnimation(QWidget *window);
    void dismissWithAnimation();
    // By tag: 100 cancel, 101 ... 105 a device, 106 confirm.
    void buttonAction(int tag);
    QString getDeviceString() const;
    Button *button(int tag) const;
    QString deviceLabelText() const;

signals:
    void completedChooseDevice(const QString &mask, const QString &names);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<bool> selected() const;
    void place(bool shown);

    QList<bool> m_checked;
    QList<Button *> m_buttons;
    QWidget *m_panel;
    Label *m_lblDevice;
    Button *m_cancel;
    Button *m_confirm;
};

} // namespace kerav
