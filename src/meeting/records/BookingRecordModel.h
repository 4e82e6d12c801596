#pragma once

#include "ui/models/ServerModel.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class MeetingBookVo;

// The user's bookings: loaded, cancelled one at a time; the rows stay
// until a reply replaces them.
class BookingRecordModel : public ServerModel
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
    void rowsChanged();

private:
    QList<std::shared_ptr<MeetingBookVo>> m_records;
    bool m_loadedOnce = false;
};

} // namespace kerav
