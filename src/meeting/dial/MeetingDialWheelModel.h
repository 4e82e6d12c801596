#pragma once

#include "meeting/MeetingRecords.h"
#include "meeting/dial/CDCircleGeometry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kerav {

// The booking dial without its widget: a wheel of 24 half hours from 08:00
// turned to a start ("开始"), on to an end ("完成"), and back ("重置"). It
// decides which drag steps apply, where a release swings and snaps, what the
// centre says, and when a click sounds.
class MeetingDialWheelModel : public QObject
{
    Q_OBJECT
public:
    enum Status { ChoosingStart = 1, ChoosingEnd = 2, Done = 3 };

    // The centre's four lines and its button.
    struct Centre
    {
        QString status;
        QString time;
        QString tip;
        QString tipMore;
        QString button;
        bool buttonEnabled = true;
        // The start lies on a booking: the lines are its booker, phone and
        // topic.
        bool booked = false;
        // The time line in the selection's colour.
        bool timeHighlighted = false;
    };

    explicit MeetingDialWheelModel(QObject *parent = nullptr);

    // Tests fix the clock.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    QDateTime now() const { return m_now(); }

    // "yyyy-MM-dd".
    void setBookDate(const QString &date) { m_bookDate = date; }
    QString bookDate() const { return m_bookDate; }
    int currentTimeIndex() const;

    // The room's slots by the text of their time ids. An empty day still
    // marks the past and the evening.
    void refreshBookRecord(const QHash<QString, std::shared_ptr<MeetingBookVo>> &bookedSlots);

    int status() const { return m_status; }
    int startSegment() const { return m_start; }
    int endSegment() const { return m_end; }
    const QList<MeetingSegmentVo> &segments() const { return m_segments; }
    // The segments drawn as taken: booked or past.
    QList<int> reservedSegments() const;

    double wheelAngle() const { return m_wheel; }
    // The wheel's turn since the start was fixed (choosing the end) or
    // since its first position.
    double turn() const;
    // Once the start is chosen (and after "完成" too), how far the arc runs
    // back from the marker; nothing while choosing the start.
    std::optional<double> selectionArc() const;

    // Turns the wheel to a segment at once (the first show and "重置").
    void setSegmentIndex(int segment);
    // A drag step (positive clockwise): applied, or refused whole.
    bool rotate(double step);
    // Where a release at this speed swings to; then swingBy() and snap().
    CDCircleGeometry::Swing releaseSwing(double speed) const;
    void swingBy(double angle);
    // Puts the segment nearest the marker under it; answers that segment.
    int snap();

    // The centre button.
    void press();
    Centre centre() const;
    // Runs of the tip texts drawn in the medium weight: (first, length).
    static QList<QPair<int, int>> emphasis(const QString &tip);

    QString startText() const;
    QString endText() const;
    QList<qint64> chosenTimeIds() const;

    // The click timer's tick: whether the wheel has moved a step since the
    // last click.
    bool clickDue();

signals:
    // After each press: the status entered and, entering Done, the time ids.
    void dialViewStateChanged(int status, const QList<qint64> &timeSegment);
    // Something shown changed.
    void changed();

private:
    void didMoveToSegment(int segment);
    void changeStateToNotStart();
    CDCircleGeometry::Owner owner() const;

    std::function<QDateTime()> m_now;
    QString m_bookDate;
    QList<MeetingSegmentVo> m_segments;
    int m_status = ChoosingStart;
    int m_start = 0;
    int m_end = 0;
    double m_wheel = 0;
    double m_transformStart = 0;
    double m_beforeAngle = 0;
    double m_rotateAngle = 0;
    qint64 m_rotateDelta = 0;
};

} // namespace kerav
