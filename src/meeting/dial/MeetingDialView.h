#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kerav {

class Button;
class CDCircle;
class MeetingBookVo;
class MeetingDialWheelModel;
class MeetingTipLabel;
class RepeatingTimer;

// The booking dial: the wheel over its face, the four lines of the centre
// and its button ("开始", "完成", "重置"). Its model holds the decisions;
// `model()->dialViewStateChanged` tells the owner of each press.
class MeetingDialView : public QWidget
{
    Q_OBJECT
public:
    // How often the click timer asks whether a step is due its click.
    static constexpr int kClickPollMs = 100;

    // The owner gives it the full width and 424 points.
    explicit MeetingDialView(QWidget *parent = nullptr);
    ~MeetingDialView() override;

    MeetingDialWheelModel *model() const { return m_model; }
    CDCircle *wheel() const { return m_wheel; }
    Button *statusButton() const { return m_button; }

    // Set before the dial is first shown: it turns to the current half hour.
    void setStrBookDate(const QString &date);
    void refreshBookRecord(const QHash<QString, std::shared_ptr<MeetingBookVo>> &bookedSlots);
    QString getStartTimeString() const;
    QString getEndTimeString() const;

    // The click timer.
    void startTimer();
    void closeTimer();

    // The centre's lines as shown.
    QString statusText() const;
    QString timeText() const;
    QString tipText() const;
    QString tipMoreText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshView();
    void place();
    QPointF centre() const;

    MeetingDialWheelModel *m_model;
    CDCircle *m_wheel;
    Button *m_button;
    MeetingTipLabel *m_lblStatus;
    MeetingTipLabel *m_lblTime;
    MeetingTipLabel *m_lblTip;
    MeetingTipLabel *m_lblTipMore;
    RepeatingTimer *m_timer;
};

} // namespace kerav
