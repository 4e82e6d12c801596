#pragma once

#include "meeting/MeetingRoomService.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class MeetingBookVo;

// The rooms a search found.
class MeetingRoomModel : public ServerModel
{
    Q_OBJECT
public:
    explicit MeetingRoomModel(QObject *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book) { m_book = book; }
    std::shared_ptr<MeetingBookVo> book() const { return m_book; }
    // Once; without a request nothing is asked.
    void search();
    // Every room found, whatever its bEnable: the server decides what can be
    // booked.
    const MeetingRooms &rooms() const { return m_rooms; }

signals:
    void rowsChanged();

private:
    std::shared_ptr<MeetingBookVo> m_book;
    MeetingRooms m_rooms;
    bool m_searched = false;
};

} // namespace kerav
