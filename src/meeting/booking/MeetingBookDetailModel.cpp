#include "meeting/booking/MeetingBookDetailModel.h"

#include "core/CommonDate.h"
#include "meeting/MeetingNotices.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"

#include <QSet>
#include <QVariantMap>

namespace kerav {

namespace {

// The requests whose booking is in flight.
QSet<const MeetingBookVo *> &reservingBooks()
{
    static QSet<const MeetingBookVo *> books;
    return books;
}

const ResetRegistry::Entry reservingBooksReset("MeetingBookDetailModel", [] { reservingBooks().clear(); });

} // namespace

MeetingBookDetailModel::MeetingBookDetailModel(QObject *parent) : ServerModel(parent)
{}

void MeetingBookDetailModel::setBook(const std::shared_ptr<MeetingBookVo> &book)
{
    m_book = book;
    m_rows.clear();
    if (!book)
        return;
    const auto row = [this](const char *key, const QString &value, const QString &remark = {}) {
        m_rows << KeyValueVo{QString::fromUtf8(key), value, remark};
    };
    const QString day = Common::getDateTimeStrFromDate(book->dateBook, QStringLiteral("MM月dd日"));
    row("会议时间",
        QStringLiteral("%1 %2    %3-%4")
            .arg(day, Common::getDateWeekStrFromDate(book->dateBook), book->strStartTime, book->strEndTime));
    row("会议地点", book->strPlaceName, book->strPlaceDesc);
    row("会议室", book->roomVo ? book->roomVo->strName : QString(),
        book->roomVo ? book->roomVo->strDesc : QString());
    row("预约人", book->strUserName);
    row("预约人联系电话", book->strContact);
    row("会议主题", book->strTitle);
    row("备注", book->strRemark);
}

void MeetingBookDetailModel::reserve()
{
    if (!m_book || reserving())
        return;
    reservingBooks().insert(m_book.get());
    const std::shared_ptr<MeetingBookVo> book = m_book;
    MeetingRoomService::reserveMeetingRoomByBookVo(
        *m_book, busyCall(QStringLiteral("预定中..."), [this](const auto &) { emit reserved(); })
                     .sayingWhenLeft(QStringLiteral("会议预订成功"))
                     .afterwards([book](const ServerReturnInfo &info) {
                         // The form of the request hears it, whatever became of this screen.
                         reservingBooks().remove(book.get());
                         NotificationCenter::defaultCenter().postNotification(
                             MeetingNotices::kReservationEnded,
                             QVariantMap{{QStringLiteral("book"), QVariant::fromValue(quintptr(book.get()))},
                                         {QStringLiteral("success"), info.bSuccess}});
                     }));
}

bool MeetingBookDetailModel::isReserving(const MeetingBookVo *book)
{
    return book && reservingBooks().contains(book);
}

bool MeetingBookDetailModel::endedReservationOf(const QVariant &notice, const MeetingBookVo *book,
                                                bool *success)
{
    const QVariantMap values = notice.toMap();
    if (!book || values.value(QStringLiteral("book")).value<quintptr>() != quintptr(book))
        return false;
    if (success)
        *success = values.value(QStringLiteral("success")).toBool();
    return true;
}

} // namespace kerav
