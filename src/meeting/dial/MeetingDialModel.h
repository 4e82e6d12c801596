#pragma once

#include "meeting/MeetingRoomService.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class MeetingBookVo;

// One room's day for the dial, and the other rooms of the search.
class MeetingDialModel : public ServerModel
{
    Q_OBJECT
public:
    explicit MeetingDialModel(QObject *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book) { m_book = book; }
    void setRooms(const MeetingRooms &rooms) { m_rooms = rooms; }
    std::shared_ptr<MeetingBookVo> book() const { return m_book; }
    MeetingRooms rooms() const { return m_rooms; }
    // Every room of the search but this one.
    MeetingRooms otherRooms() const;
    QString title() const;
    // "05月12日 周二".
    QString dateText() const;

    void load();
    bool loaded() const { return m_loaded; }
    // The day's slots by their time ids' texts (a later one wins).
    QHash<QString, std::shared_ptr<MeetingBookVo>> daySlots() const { return m_slots; }

    // The dial's report: "完成" is on while it is done, once the day's
    // request has answered (a failed one leaves every half hour free).
    void dialStateChanged(int status, const QList<qint64> &timeIds);
    bool doneEnabled() const { return m_answered && m_status == 3; }
    // "完成": the start and end texts go into the request.
    void finish(const QString &start, const QString &end);

signals:
    void dayLoaded();
    void doneEnabledChanged(bool enabled);

private:
    std::shared_ptr<MeetingBookVo> m_book;
    MeetingRooms m_rooms;
    QHash<QString, std::shared_ptr<MeetingBookVo>> m_slots;
    bool m_loaded = false;
    bool m_answered = false;
    int m_status = 1;
};

} // namespace kerav
