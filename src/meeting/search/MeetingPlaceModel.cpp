/*
 * Fetches the places from the server, keeps them for the model's lifetime and holds the check mark
 * on them. The views redraw on rowsChanged, which also answers a refresh() that needs no load.
 */
#include "meeting/search/MeetingPlaceModel.h"

#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"

namespace kerav {

MeetingPlaceModel::MeetingPlaceModel(QObject *parent) : ServerModel(parent)
{}

void MeetingPlaceModel::refresh()
{
    // An empty reply leaves the list empty, so the next refresh() asks the server again.
    if (!m_places.isEmpty()) {
        emit rowsChanged();
        return;
    }
    // The load is its only call.
    if (isBusy())
        return;
    MeetingRoomService::getMeetingPlaceList(
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_places = listOf<MeetingPlaceVo>(info->data);
            if (const auto remembered = MeetingPlaceDao::getMeetingPlaceVo()) {
                for (const auto &place : std::as_const(m_places)) {
                    if (place->strID == remembered->strID) {
                        place->bCheck = true;
                        break;
                    }
                }
            }
            emit rowsChanged();
        }));
}

std::shared_ptr<MeetingPlaceVo> MeetingPlaceModel::choose(int row)
{
    if (row < 0 || row >= m_places.size())
        return nullptr;
    // Clearing all marks first leaves exactly one place checked. The objects are shared, so a
    // place handed out earlier loses its mark too.
    for (const auto &place : std::as_const(m_places))
        place->bCheck = false;
    m_places.at(row)->bCheck = true;
    emit rowsChanged();
    return m_places.at(row);
}

} // namespace kerav
