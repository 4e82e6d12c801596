#pragma once

#include "message/compose/MessageComposeModel.h"

#include <QDateTime>

namespace kerav {

// The invitation composer's form: the message fields with a start time and
// a place. The time is checked after the body; the place may stay empty.
class PublishScheduleModel : public MessageComposeModel
{
    Q_OBJECT
public:
    static const QString kTimeFormat; // "yyyy-MM-dd HH:mm"

    explicit PublishScheduleModel(QObject *parent = nullptr);

    QString timeText() const { return m_time; }
    void setTimeText(const QString &text) { m_time = text; }
    // The picker's choice shown in the time field.
    void chooseTime(const QDateTime &time);
    // The field's time, invalid when it holds none that parses.
    QDateTime time() const;
    QString place() const { return m_place; }
    void setPlace(const QString &place) { m_place = place; }

    // Where to scroll to keep a row in view: its top 80 below the top when
    // it lies within the bottom 252 points of the visible area; -1 keeps
    // the offset.
    static double offsetForRow(double rowTop, double offset, double visibleHeight);

protected:
    QString checkExtra(MessageVo &message) const override;
    bool hasOwnEdits() const override { return !m_place.trimmed().isEmpty(); }

private:
    QString m_time;
    QString m_place;
};

} // namespace kerav
