/*
 * Keeps the dial's state as one wheel angle, a start and an end segment, and a status that press()
 * moves from choosing the start to choosing the end, to done and round again. A drag goes through
 * rotate(), which accepts or refuses each step; a release asks releaseSwing(), applies swingBy()
 * and must finish with snap(), which alone turns the resting angle into a segment. The texts and
 * the button are worked out from that state in centre(), so they are not stored. Functions that
 * change the state emit changed() after the new values are in place.
 */
#include "meeting/dial/MeetingDialWheelModel.h"

#include "meeting/MeetingTime.h"

#include <QtMath>

#include <cmath>

namespace kerav {

namespace {

// One degree in radians: the wheel's angles are radians, the limits below are written in degrees.
constexpr double kDegree = M_PI / 180;

} // namespace

MeetingDialWheelModel::MeetingDialWheelModel(QObject *parent)
    : QObject(parent), m_now([] { return QDateTime::currentDateTime(); })
{
    for (int i = 0; i < MeetingTime::kSegments; ++i) {
        MeetingSegmentVo segment;
        segment.nIndex = i;
        m_segments << segment;
    }
}

int MeetingDialWheelModel::currentTimeIndex() const
{
    return MeetingTime::currentTimeIndex(m_bookDate, m_now());
}

// Rewrites every segment, so nothing of an earlier day is left. The order of the tests sets the
// priority: a booking keeps its booker's texts even when its time is past, and the evening limit
// beats the past. With no bookings and a current index of 5, segments 0 to 4 become Past and 5 is
// Free, if it lies before kLastStartSegment.
void MeetingDialWheelModel::refreshBookRecord(
    const QHash<QString, std::shared_ptr<MeetingBookVo>> &bookedSlots)
{
    const int now = currentTimeIndex();
    for (int i = 0; i < m_segments.size(); ++i) {
        MeetingSegmentVo &segment = m_segments[i];
        segment.strTitle.clear();
        segment.strUserName.clear();
        segment.strContact.clear();
        const auto slot = bookedSlots.value(QString::number(MeetingTime::timeIdOfSegment(i)));
        if (slot) {
            segment.nReserveState = MeetingSegmentVo::Booked;
            segment.strTitle = slot->strTitle;
            segment.strUserName = slot->strUserName;
            segment.strContact = slot->strContact;
        } else if (i >= MeetingTime::kLastStartSegment) {
            segment.nReserveState = MeetingSegmentVo::NotBookable;
        } else if (i < now) {
            segment.nReserveState = MeetingSegmentVo::Past;
        } else {
            segment.nReserveState = MeetingSegmentVo::Free;
        }
    }
    emit changed();
}

QList<int> MeetingDialWheelModel::reservedSegments() const
{
    QList<int> out;
    for (const MeetingSegmentVo &segment : m_segments)
        if (segment.nReserveState == MeetingSegmentVo::Booked ||
            segment.nReserveState == MeetingSegmentVo::Past)
            out << int(segment.nIndex);
    return out;
}

// m_transformStart is 0 while the start is chosen and the start's angle afterwards. rotate()
// counts on this value growing by as much as the wheel's angle falls.
double MeetingDialWheelModel::turn() const
{
    return CDCircleGeometry::turnFrom(m_transformStart, m_wheel);
}

std::optional<double> MeetingDialWheelModel::selectionArc() const
{
    if (m_status == ChoosingStart)
        return std::nullopt;
    const double b = turn();
    // Above 305 degrees the arc is empty instead of nearly full: 310 gives 0, while 300 stays 300.
    return b > 305 * kDegree ? 0.0 : b;
}

void MeetingDialWheelModel::setSegmentIndex(int segment)
{
    // The angle is set first, because didMoveToSegment reads it through turn().
    m_wheel = CDCircleGeometry::angleOfSegment(segment);
    didMoveToSegment(segment);
    emit changed();
}

bool MeetingDialWheelModel::rotate(double step)
{
    if (m_status == ChoosingStart) {
        // The turn this step would lead to. It must stay within 0 to 300 degrees, with a little
        // slack for rounding: from 295, five degrees more is applied, six is refused whole.
        const double next = m_beforeAngle - step;
        if (next < -1e-9 || next > 300 * kDegree + 1e-9)
            return false;
        m_wheel = CDCircleGeometry::normalised(m_wheel + step);
        m_beforeAngle = turn();
        emit changed();
        return true;
    }
    if (m_status != ChoosingEnd)
        return false;
    // The arc from start to end after this step. It may not fall below zero, which would put the
    // end before the start.
    const double e = m_rotateAngle - step;
    if (e < -1e-9)
        return false;
    const bool later = step < 0;
    // The upper limits hold for steps towards a later end, so an arc that is already too long can
    // still be dragged back.
    if (later && e > 315 * kDegree)
        return false;
    // The segment the arc's end would lie in: from start 4, an arc of two and a half steps gives
    // 6.
    const int h = m_start + int(std::floor(e / CDCircleGeometry::step()));
    if (h >= m_segments.size()) {
        if (later)
            return false;
    } else if (h == 0) {
        // Reached with start 0 and an arc under one step. Unlike the other segments, this one must
        // be free for a drag in either direction.
        if (m_segments.at(0).nReserveState != MeetingSegmentVo::Free)
            return false;
    } else if (later && m_segments.at(h).nReserveState != MeetingSegmentVo::Free) {
        return false;
    }
    m_wheel = CDCircleGeometry::normalised(m_wheel + step);
    m_rotateAngle = turn();
    emit changed();
    return true;
}

CDCircleGeometry::Owner MeetingDialWheelModel::owner() const
{
    // Holds a pointer to m_segments, not a copy, so it is for use during the call.
    return {m_status, &m_segments, m_rotateAngle};
}

CDCircleGeometry::Swing MeetingDialWheelModel::releaseSwing(double speed) const
{
    return CDCircleGeometry::releaseSwing(speed, CDCircleGeometry::turnFrom(0, m_wheel), owner());
}

// Checks no limits, so the angle should come from releaseSwing(). While the end is chosen,
// m_rotateAngle stays at its old value until snap() renews it.
void MeetingDialWheelModel::swingBy(double angle)
{
    m_wheel = CDCircleGeometry::normalised(m_wheel + angle);
    if (m_status == ChoosingStart)
        m_beforeAngle = turn();
    emit changed();
}

int MeetingDialWheelModel::snap()
{
    const int segment = CDCircleGeometry::segmentUnderMarker(m_wheel);
    m_wheel = CDCircleGeometry::angleOfSegment(segment);
    if (m_status == ChoosingEnd)
        m_rotateAngle = turn();
    didMoveToSegment(segment);
    emit changed();
    return segment;
}

// While the start is chosen the end moves with it, so the two are equal when "开始" is pressed. In
// Done neither changes. Emitting changed() is left to the callers.
void MeetingDialWheelModel::didMoveToSegment(int segment)
{
    if (m_status == ChoosingStart) {
        m_start = m_end = segment;
        m_beforeAngle = turn();
    } else if (m_status == ChoosingEnd) {
        m_end = segment;
        // Brought back onto the start: choose the start again.
        if (m_start == m_end)
            changeStateToNotStart();
    }
}

// m_transformStart must be cleared before turn() is read, or m_beforeAngle would still be measured
// from the old start. m_start and m_end are left to the caller.
void MeetingDialWheelModel::changeStateToNotStart()
{
    m_status = ChoosingStart;
    m_rotateAngle = 0;
    m_transformStart = 0;
    m_beforeAngle = turn();
}

void MeetingDialWheelModel::press()
{
    // Whether a press counts is decided in centre(), so the button's look and its effect follow
    // one rule.
    const Centre now = centre();
    if (!now.buttonEnabled)
        return;
    QList<qint64> ids;
    switch (m_status) {
    case ChoosingStart:
        m_status = ChoosingEnd;
        m_rotateAngle = 0;
        // Makes turn() zero at this position, so the arc grows from the start.
        m_transformStart = m_wheel;
        break;
    case ChoosingEnd:
        m_status = Done;
        ids = chosenTimeIds();
        break;
    default: {
        // Start and end follow the wheel back to the current half hour.
        const int current = currentTimeIndex();
        m_wheel = CDCircleGeometry::angleOfSegment(current);
        changeStateToNotStart();
        m_start = m_end = current;
        break;
    }
    }
    // The ids are empty except on entering Done. Listeners see the new status and angle already
    // set, and the texts are refreshed afterwards.
    emit dialViewStateChanged(m_status, ids);
    emit changed();
}

MeetingDialWheelModel::Centre MeetingDialWheelModel::centre() const
{
    Centre c;
    const QString startText = MeetingTime::segmentClockText(m_start);
    const QString endText = MeetingTime::segmentClockText(m_end);
    switch (m_status) {
    case ChoosingStart: {
        c.button = QStringLiteral("开始");
        const MeetingSegmentVo &segment = m_segments.at(qBound(0, m_start, int(m_segments.size()) - 1));
        switch (segment.nReserveState) {
        case MeetingSegmentVo::Booked:
            c.status = QStringLiteral("被预订");
            c.time = segment.strUserName;
            c.tip = segment.strContact;
            c.tipMore = segment.strTitle;
            c.booked = true;
            c.buttonEnabled = false;
            break;
        case MeetingSegmentVo::NotBookable:
            c.status = QStringLiteral("不可预订");
            c.time = startText;
            c.tip = QStringLiteral("请选择有效的会议开始时间");
            c.buttonEnabled = false;
            break;
        case MeetingSegmentVo::Past:
            c.status = QStringLiteral("不可预订");
            c.time = startText;
            c.tip = QStringLiteral("预订今日会议，开始时间已过期");
            c.buttonEnabled = false;
            break;
        default:
            c.status = QStringLiteral("可预订");
            c.time = startText;
            c.tip = QStringLiteral("旋转时间表选择会议开始时间");
            break;
        }
        break;
    }
    case ChoosingEnd: {
        c.button = QStringLiteral("完成");
        c.status = QStringLiteral("正在预订");
        c.timeHighlighted = true;
        c.time = startText == endText ? startText : startText + QLatin1Char('-') + endText;
        bool free = true;
        // Checks the segments strictly between start and end: 4 to 7 looks at 5 and 6. The end is
        // left out because the meeting stops as that half hour begins. The check is repeated here
        // since refreshBookRecord may change the states after a drag.
        for (int i = m_start + 1; i < m_end && i < m_segments.size(); ++i) {
            if (m_segments.at(i).nReserveState != MeetingSegmentVo::Free) {
                free = false;
                break;
            }
        }
        if (free && m_start <= m_end) {
            c.tip = QStringLiteral("旋转时间表选择会议结束时间");
            c.tipMore = QStringLiteral("并点击完成按钮");
            // With start and end equal the hint is shown, but there is no length to book yet.
            c.buttonEnabled = m_start != m_end;
        } else {
            c.status = QStringLiteral("不可预订");
            c.tip = QStringLiteral("所选择会议时间段不可预订");
            c.tipMore = QStringLiteral("请选择正确时间段");
            c.buttonEnabled = false;
        }
        break;
    }
    default:
        c.button = QStringLiteral("重置");
        c.status = QStringLiteral("已预订");
        c.time = startText + QLatin1Char('-') + endText;
        c.timeHighlighted = true;
        c.tip = QStringLiteral("点击重置按钮可重新选择会议时间");
        break;
    }
    return c;
}

// The keys must match the tips in centre() character for character; a reworded tip loses its
// emphasis, and an unknown text gets no runs. In "并点击完成按钮" the pair 3, 2 skips three characters
// and marks "完成".
QList<QPair<int, int>> MeetingDialWheelModel::emphasis(const QString &tip)
{
    static const QList<QPair<QString, QPair<int, int>>> runs{
        {QStringLiteral("旋转时间表选择会议开始时间"), {9, 4}},
        {QStringLiteral("旋转时间表选择会议结束时间"), {9, 4}},
        {QStringLiteral("请选择有效的会议开始时间"), {8, 4}},
        {QStringLiteral("预订今日会议，开始时间已过期"), {7, 7}},
        {QStringLiteral("所选择会议时间段不可预订"), {8, 4}},
        {QStringLiteral("请选择正确时间段"), {3, 5}},
        {QStringLiteral("并点击完成按钮"), {3, 2}},
        {QStringLiteral("点击重置按钮可重新选择会议时间"), {2, 2}},
    };
    for (const auto &run : runs)
        if (run.first == tip)
            return {run.second};
    return {};
}

QString MeetingDialWheelModel::startText() const
{
    return MeetingTime::segmentClockText(m_start);
}

QString MeetingDialWheelModel::endText() const
{
    return MeetingTime::segmentClockText(m_end);
}

QList<qint64> MeetingDialWheelModel::chosenTimeIds() const
{
    return MeetingTime::timeIdsOfSegments(m_start, m_end);
}

// m_rotateDelta is the number of whole steps at the last click. From 3, a turn of 3.9 steps gives
// no click; 4.2 gives one and stores 4. Going back from there, 3.2 is still silent and 2.9 clicks
// and stores 2. The call changes the count, so ask once a tick.
bool MeetingDialWheelModel::clickDue()
{
    const double a = turn();
    const double radians = CDCircleGeometry::step();
    if (std::abs(a - m_rotateDelta * radians) < radians)
        return false;
    m_rotateDelta = qint64(a / radians);
    return true;
}

} // namespace kerav
