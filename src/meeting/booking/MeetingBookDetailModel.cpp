/*
 * Turns a booking request into the rows of the confirmation and sends its reservation. setBook
 * comes first: it stores the request and builds the rows, and reserve sends that same object.
 * Bookings under way are tracked through kBookings by the request's address rather than by model,
 * so code that holds the request can ask isReserving and recognise the end in the posted notice.
 */
#include "meeting/booking/MeetingBookDetailModel.h"

#include "core/CommonDate.h"
#include "meeting/MeetingNotices.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

constexpr WritesInFlight kBookings{MeetingNotices::kReservationEnded};

// A booking in flight is known by its request.
QString bookKey(const MeetingBookVo *book)
{
    // The key is the address, not the content: two equal requests in separate objects count as
    // separate bookings.
    return QString::number(quintptr(book));
}

} // namespace

MeetingBookDetailModel::MeetingBookDetailModel(QObject *parent) : ServerModel(parent)
{
    // The function reads m_book when it is called, so it follows later setBook calls and answers
    // false without a book.
    sendsKnownAs(kBookings.notice(), [this] { return isReserving(m_book.get()); });
}

void MeetingBookDetailModel::setBook(const std::shared_ptr<MeetingBookVo> &book)
{
    m_book = book;
    m_rows.clear();
    // A null book leaves no rows, and reserve() then does nothing.
    if (!book)
        return;
    const auto row = [this](const char *key, const QString &value, const QString &remark = {}) {
        m_rows << KeyValueVo{QString::fromUtf8(key), value, remark};
    };
    const QString day = Common::getDateTimeStrFromDate(book->dateBook, QStringLiteral("MM月dd日"));
    // All four places are filled in one pass, so a percent sign inside a value is not taken for a
    // place.
    row("会议时间",
        QStringLiteral("%1 %2    %3-%4")
            .arg(day, Common::getDateWeekStrFromDate(book->dateBook), book->strStartTime, book->strEndTime));
    row("会议地点", book->strPlaceName, book->strPlaceDesc);
    // A request without a room keeps this row with empty texts, so the row count does not change.
    row("会议室", book->roomVo ? book->roomVo->strName : QString(),
        book->roomVo ? book->roomVo->strDesc : QString());
    row("预约人", book->strUserName);
    row("预约人联系电话", book->strContact);
    row("会议主题", book->strTitle);
    row("备注", book->strRemark);
}

void MeetingBookDetailModel::reserve()
{
    if (!m_book || isSending())
        return;
    // The closure below holds this copy, because setBook may replace m_book before the reply
    // comes.
    const std::shared_ptr<MeetingBookVo> book = m_book;
    // The form of the request hears the end, whatever became of this screen;
    // the request stays while its booking is out, so its address names no other.
    MeetingRoomService::reserveMeetingRoomByBookVo(
        *m_book, kBookings.out(bookKey(book.get()),
                               serverCall(Wait::send(QStringLiteral("预定中...")),
                                          [this](const auto &) { emit reserved(); })
                                   .whenLeft(QStringLiteral("预订"), QStringLiteral("会议预订成功"))
                                   .afterwards([book](const ServerReturnInfo &) {})));
}

bool MeetingBookDetailModel::isReserving(const MeetingBookVo *book)
{
    return book && kBookings.contains(bookKey(book));
}

bool MeetingBookDetailModel::endedReservationOf(const QVariant &notice, const MeetingBookVo *book,
                                                bool *success)
{
    // A null book matches no notice and leaves success untouched.
    return book && WritesInFlight::endOf(notice, bookKey(book), success);
}

} // namespace kerav
