/*
 * Sends one room search for the stored request, adds the rooms found to the list and signals
 * rowsChanged.
 */
#include "meeting/rooms/MeetingRoomModel.h"

#include "meeting/MeetingRecords.h"

namespace kerav {

MeetingRoomModel::MeetingRoomModel(QObject *parent) : ServerModel(parent)
{}

void MeetingRoomModel::search()
{
    if (!m_book || m_searched)
        return;
    // Set before the request goes out, so a second call is dropped even while the first still
    // waits.
    m_searched = true;
    MeetingRoomService::getMeetingRoomListByParameter(
        *m_book, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_rooms << info->data.value<MeetingRooms>();
            emit rowsChanged();
        }));
}

} // namespace kerav
