#pragma once

#include "core/model/KeyValueVo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace kerav {

class MeetingBookVo;

// The confirmation: the request's seven rows and the reservation, sent once
// at a time.
class MeetingBookDetailModel : public ServerModel
{
    Q_OBJECT
public:
    explicit MeetingBookDetailModel(QObject *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book);
    std::shared_ptr<MeetingBookVo> book() const { return m_book; }
    const QList<KeyValueVo> &rows() const { return m_rows; }

    // Ignored while one of the request is in flight (sending, "预定中...").
    void reserve();

    // Whether a booking of this request is in flight, whatever became of the
    // screen that sent it; its end is posted as MeetingNotices::kReservationEnded.
    static bool isReserving(const MeetingBookVo *book);
    // Whether the notice's object tells the end of the booking of book, and
    // then whether it succeeded.
    static bool endedReservationOf(const QVariant &notice, const MeetingBookVo *book, bool *success);

signals:
    void reserved();

private:
    std::shared_ptr<MeetingBookVo> m_book;
    QList<KeyValueVo> m_rows;
};

} // namespace kerav
