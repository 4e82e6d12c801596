#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class MeetingBookVo;
class MeetingPlaceVo;

// The booking search: a place (remembered for its user), a day, a head
// count and the devices; each search makes a new request for the road.
class MeetingBookingModel : public QObject
{
    Q_OBJECT
public:
    explicit MeetingBookingModel(QObject *parent = nullptr);

    // The remembered place and today.
    void load();

    std::shared_ptr<MeetingPlaceVo> place() const { return m_place; }
    void choosePlace(const std::shared_ptr<MeetingPlaceVo> &place);
    // A search needs a place.
    bool canSearch() const { return m_place != nullptr; }

    QDateTime date() const { return m_date; }
    void chooseDate(const QDateTime &date);
    // "6月1日 周一".
    QString dateText() const;

    // A row of the head-count choices; the first is no limit.
    void choosePersonRow(int row);
    QString personNum() const { return m_personNum; }
    QString personText() const { return m_personText; }

    // The device chooser's confirmed mask and names.
    void chooseDevices(const QString &mask, const QString &names);
    QString deviceMask() const { return m_deviceMask; }
    QString deviceText() const { return m_deviceText; }

    std::shared_ptr<MeetingBookVo> makeRequest() const;

    static QString monthDayWeek(const QDateTime &date);

signals:
    void changed();

private:
    std::shared_ptr<MeetingPlaceVo> m_place;
    QDateTime m_date;
    QString m_personNum;
    QString m_personText;
    QString m_deviceMask;
    QString m_deviceText;
};

} // namespace kerav
