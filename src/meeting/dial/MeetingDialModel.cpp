/*
 * Fetches the booked slots of the room's day for the dial and carries the dial's choice into the
 * shared booking record. load() needs a record with a room and fills m_slots when the answer
 * comes. dialStateChanged() and finish() then write the chosen half hours and the two times.
 */
#include "meeting/dial/MeetingDialModel.h"

#include "core/CommonDate.h"
#include "meeting/MeetingRecords.h"

namespace kerav {

MeetingDialModel::MeetingDialModel(QObject *parent) : ServerModel(parent)
{}

// Rooms are compared by pointer, not by id. Without a record or a room nothing is left out but
// null entries.
MeetingRooms MeetingDialModel::otherRooms() const
{
    MeetingRooms others;
    const auto current = m_book ? m_book->roomVo : nullptr;
    for (const auto &room : m_rooms)
        if (room != current)
            others << room;
    return others;
}

QString MeetingDialModel::title() const
{
    return m_book && m_book->roomVo ? m_book->roomVo->strName : QString();
}

QString MeetingDialModel::dateText() const
{
    if (!m_book)
        return {};
    return Common::getDateTimeStrFromDate(m_book->dateBook, QStringLiteral("MM月dd日")) + QLatin1Char(' ') +
           Common::getDateWeekStrFromDate(m_book->dateBook);
}

void MeetingDialModel::load()
{
    if (!m_book || !m_book->roomVo)
        return;
    const QString date = Common::getDateTimeStrFromDate(m_book->dateBook, QStringLiteral("yyyy-MM-dd"));
    MeetingRoomService::getMeetingRoomDetail(
        {}, m_book->roomVo->strID, date,
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            // Set for a failure too, while m_loaded is set only by a success.
            m_answered = true;
            if (!info->bSuccess) {
                // The dial stays usable with every half hour free.
                tip(info->strErrorMsg);
                emit doneEnabledChanged(doneEnabled());
                return;
            }
            const auto rooms = info->data.value<MeetingRooms>();
            // Slots of an earlier day must not linger; an answer without rooms or booking info
            // leaves the day empty but loaded.
            m_slots.clear();
            if (!rooms.isEmpty() && rooms.first()->aryBookInfo) {
                for (const auto &slot : *rooms.first()->aryBookInfo)
                    m_slots.insert(QString::number(slot->nTimeID), slot);
            }
            m_loaded = true;
            // Sent once the slots and m_loaded are in place, so that a directly connected receiver
            // reads the new day.
            emit dayLoaded();
            emit doneEnabledChanged(doneEnabled());
        }));
}

void MeetingDialModel::dialStateChanged(int status, const QList<qint64> &timeIds)
{
    m_status = status;
    // Only status 3 writes the half hours; going back to an earlier status leaves the last list in
    // the record.
    if (status == 3 && m_book)
        m_book->aryTimeSegment = timeIds;
    emit doneEnabledChanged(doneEnabled());
}

// Writes the times alone, as given; the half hours must have come through dialStateChanged()
// before.
void MeetingDialModel::finish(const QString &start, const QString &end)
{
    if (!m_book)
        return;
    m_book->strStartTime = start;
    m_book->strEndTime = end;
}

} // namespace kerav
