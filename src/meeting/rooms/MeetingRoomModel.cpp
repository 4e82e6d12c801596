#include "meeting/rooms/MeetingRoomModel.h"

#include "meeting/MeetingRecords.h"

namespace kerav {

MeetingRoomModel::MeetingRoomModel(QObject *parent) : QObject(parent)
{}

void MeetingRoomModel::search()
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

} // namespace kerav
