/*
 * Holds the choices for a room search and turns them into a request. Each chooser method stores
 * its value and emits changed(), from which a screen can redraw. A chosen place also goes through
 * MeetingPlaceDao, where load() looks for it.
 */
#include "meeting/search/MeetingBookingModel.h"

#include "core/CommonDate.h"
#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTime.h"

namespace kerav {

// The texts say 不限 while the matching request values stay empty; display and request are kept
// apart.
MeetingBookingModel::MeetingBookingModel(QObject *parent)
    : QObject(parent), m_personText(QStringLiteral("不限")), m_deviceText(QStringLiteral("不限"))
{}

void MeetingBookingModel::load()
{
    m_place = MeetingPlaceDao::getMeetingPlaceVo();
    m_date = QDateTime::currentDateTime();
    emit changed();
}

void MeetingBookingModel::choosePlace(const std::shared_ptr<MeetingPlaceVo> &place)
{
    m_place = place;
    MeetingPlaceDao::setMeetingPlaceVo(place);
    emit changed();
}

void MeetingBookingModel::chooseDate(const QDateTime &date)
{
    m_date = date;
    emit changed();
}

QString MeetingBookingModel::dateText() const
{
    return monthDayWeek(m_date);
}

QString MeetingBookingModel::monthDayWeek(const QDateTime &date)
{
    static const char *const days[] = {"一", "二", "三", "四", "五", "六", "日"};
    const QDate day = date.date();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Sunday takes index 6. An invalid date
    // gives 0, which the bound lifts to 1 to stay inside the table.
    return QStringLiteral("%1月%2日 周%3")
        .arg(day.month())
        .arg(day.day())
        .arg(QString::fromUtf8(days[qBound(1, day.dayOfWeek(), 7) - 1]));
}

void MeetingBookingModel::choosePersonRow(int row)
{
    const QStringList counts = MeetingTime::headCounts();
    if (row < 0 || row >= counts.size())
        return;
    m_personText = counts.at(row);
    // Row 0 shows its wording but sends an empty head count.
    m_personNum = row == 0 ? QString() : counts.at(row);
    emit changed();
}

void MeetingBookingModel::chooseDevices(const QString &mask, const QString &names)
{
    m_deviceMask = mask;
    m_deviceText = names.isEmpty() ? QStringLiteral("不限") : names;
    emit changed();
}

// Null without a place. The object is new at each call, so later screens can write to it without
// touching the model or an earlier request.
std::shared_ptr<MeetingBookVo> MeetingBookingModel::makeRequest() const
{
    if (!m_place)
        return nullptr;
    auto book = std::make_shared<MeetingBookVo>();
    book->strPlaceID = m_place->strID;
    book->strPlaceName = m_place->strName;
    book->strPlaceDesc = m_place->strDesc;
    book->strBookDate = Common::getDateTimeStrFromDate(m_date, QStringLiteral("yyyy-MM-dd"));
    book->dateBook = m_date;
    book->strPersonNum = m_personNum;
    book->strDevice = m_deviceMask;
    return book;
}

} // namespace kerav
