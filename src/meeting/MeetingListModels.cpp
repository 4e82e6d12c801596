/*
 * Holds the data behind the place list, the room search and the day of one room. Each model sends
 * its request through MeetingRoomService, announces busy around it, and on the reply either asks
 * for a tip with the server's message or stores the records and signals the change. The search and
 * the day work on a shared booking request and do nothing without one.
 */
#include "meeting/MeetingListModels.h"

#include "core/CommonDate.h"
#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"

namespace kerav {

MeetingPlaceListModel::MeetingPlaceListModel(QObject *parent) : QObject(parent)
{}

// Places already loaded are announced again without a request, so the check mark survives. After a
// failure or an empty list the next call asks the server again.
void MeetingPlaceListModel::refresh()
{
    if (!m_places.isEmpty()) {
        emit rowsChanged();
        return;
    }
    if (m_loading)
        return;
    m_loading = true;
    emit busyChanged(true);
    MeetingRoomService::getMeetingPlaceList(
        guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_loading = false;
            emit busyChanged(false);
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                return;
            }
            m_places = listOf<MeetingPlaceVo>(info->data);
            if (const auto remembered = MeetingPlaceDao::getMeetingPlaceVo()) {
                for (const auto &place : std::as_const(m_places)) {
                    // Matched by id, because the remembered place is an object of its own. If it
                    // is no longer in the list, nothing is checked.
                    if (place->strID == remembered->strID) {
                        place->bCheck = true;
                        break;
                    }
                }
            }
            emit rowsChanged();
        }));
}

// Moves the single check mark to row. A row out of range gives null and leaves the mark alone; the
// choice is not stored here.
std::shared_ptr<MeetingPlaceVo> MeetingPlaceListModel::choose(int row)
{
    if (row < 0 || row >= m_places.size())
        return nullptr;
    for (const auto &place : std::as_const(m_places))
        place->bCheck = false;
    m_places.at(row)->bCheck = true;
    emit rowsChanged();
    return m_places.at(row);
}

MeetingRoomListModel::MeetingRoomListModel(QObject *parent) : QObject(parent)
{}

// The flag is set before sending and a failure does not clear it, so a second call sends nothing.
void MeetingRoomListModel::search()
{
    if (!m_book || m_searched)
        return;
    m_searched = true;
    emit busyChanged(true);
    MeetingRoomService::getMeetingRoomListByParameter(
        *m_book, guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            emit busyChanged(false);
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                return;
            }
            m_rooms << info->data.value<MeetingRooms>();
            emit rowsChanged();
        }));
}

MeetingDayModel::MeetingDayModel(QObject *parent) : QObject(parent)
{}

// Compares the objects, not their ids: the current room is left out only if the request holds the
// very object from m_rooms.
MeetingRooms MeetingDayModel::otherRooms() const
{
    MeetingRooms others;
    const auto current = m_book ? m_book->roomVo : nullptr;
    for (const auto &room : m_rooms)
        if (room != current)
            others << room;
    return others;
}

QString MeetingDayModel::title() const
{
    return m_book && m_book->roomVo ? m_book->roomVo->strName : QString();
}

QString MeetingDayModel::dateText() const
{
    if (!m_book)
        return {};
    return Common::getDateTimeStrFromDate(m_book->dateBook, QStringLiteral("MM月dd日")) + QLatin1Char(' ') +
           Common::getDateWeekStrFromDate(m_book->dateBook);
}

// The place id is left empty because dayBody uses it only when there is no room id. m_answered is
// set by either outcome, m_loaded only by success.
void MeetingDayModel::load()
{
    if (!m_book || !m_book->roomVo)
        return;
    emit busyChanged(true);
    const QString date = Common::getDateTimeStrFromDate(m_book->dateBook, QStringLiteral("yyyy-MM-dd"));
    MeetingRoomService::getMeetingRoomDetail(
        {}, m_book->roomVo->strID, date, guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            emit busyChanged(false);
            m_answered = true;
            if (!info->bSuccess) {
                // The dial stays usable with every half hour free.
                emit tipRequested(info->strErrorMsg);
                emit doneEnabledChanged(doneEnabled());
                return;
            }
            const auto rooms = info->data.value<MeetingRooms>();
            // Slots of a day loaded earlier must not stay. The new ones are keyed by the time id
            // as text, so 08:30 is found under "830".
            m_slots.clear();
            if (!rooms.isEmpty() && rooms.first()->aryBookInfo) {
                for (const auto &slot : *rooms.first()->aryBookInfo)
                    m_slots.insert(QString::number(slot->nTimeID), slot);
            }
            m_loaded = true;
            emit dayLoaded();
            emit doneEnabledChanged(doneEnabled());
        }));
}

// Only status 3 writes the time ids; with another status the request keeps those it had.
void MeetingDayModel::dialStateChanged(int status, const QList<qint64> &timeIds)
{
    m_status = status;
    if (status == 3 && m_book)
        m_book->aryTimeSegment = timeIds;
    emit doneEnabledChanged(doneEnabled());
}

// These are texts for display: the reservation sends the time ids, not the start and end.
void MeetingDayModel::finish(const QString &start, const QString &end)
{
    if (!m_book)
        return;
    m_book->strStartTime = start;
    m_book->strEndTime = end;
}

} // namespace kerav
