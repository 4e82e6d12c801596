#pragma once

#include "core/model/KeyValueVo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace kerav {

class MeetingBookVo;

// The booking form's rule and what it writes into the request.
namespace MeetingBookingForm {

// "完成" needs a topic, a name and a phone (blanks count).
bool canFinish(const QString &topic, const QString &name, const QString &phone);
void write(MeetingBookVo &book, const QString &topic, const QString &name, const QString &phone,
           const QString &remark);

} // namespace MeetingBookingForm

// The confirmation: the request's seven rows and the reservation, sent once
// at a time.
class MeetingBookDetailModel : public QObject
{
    Q_OBJECT
public:
    explicit MeetingBookDetailModel(QObject *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book);
    std::shared_ptr<MeetingBookVo> book() const { return m_book; }
    const QList<KeyValueVo> &rows() const { return m_rows; }

    // Ignored while one is in flight.
    void reserve();
    bool reserving() const { return m_reserving; }

    // Whether a booking of this request is in flight, whatever became of the
    // screen that sent it; its end is posted as MeetingNotices::kReservationEnded.
    static bool isReserving(const MeetingBookVo *book);
    // Whether the notice's object tells the end of the booking of book, and
    // then whether it succeeded.
    static bool endedReservationOf(const QVariant &notice, const MeetingBookVo *book, bool *success);

signals:
    void reservingChanged(bool reserving);
    void reserved();
    void tipRequested(const QString &text);

private:
    std::shared_ptr<MeetingBookVo> m_book;
    QList<KeyValueVo> m_rows;
    bool m_reserving = false;
};

// The user's bookings: loaded, cancelled one at a time; the rows stay
// until a reply replaces them.
class BookingRecordModel : public QObject
{
    Q_OBJECT
public:
    explicit BookingRecordModel(QObject *parent = nullptr);

    void load(bool afterCancel = false);
    const QList<std::shared_ptr<MeetingBookVo>> &records() const { return m_records; }
    // Whether a load has succeeded (the empty note shows only then).
    bool loadedOnce() const { return m_loadedOnce; }
    // Sends one cancel for the booking; ignored while one is in flight.
    void cancel(const std::shared_ptr<MeetingBookVo> &record);

    // "2026-05-12 今天　上午 08:30-09:30".
    static QString timeText(const MeetingBookVo &record, const QDate &today);

signals:
    void busyChanged(bool busy);
    void tipRequested(const QString &text);
    void rowsChanged();

private:
    QList<std::shared_ptr<MeetingBookVo>> m_records;
    bool m_loadedOnce = false;
    bool m_busy = false;
};

} // namespace kerav
