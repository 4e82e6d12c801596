/*
 * Keeps the invitation's start time as text in one fixed format, converts it to and from a
 * date-time, and attaches time and place to the message.
 */
#include "message/compose/PublishScheduleModel.h"

namespace kerav {

const QString PublishScheduleModel::kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

PublishScheduleModel::PublishScheduleModel(QObject *parent) : MessageComposeModel(parent)
{}

void PublishScheduleModel::chooseTime(const QDateTime &time)
{
    m_time = time.toString(kTimeFormat);
}

QDateTime PublishScheduleModel::time() const
{
    return QDateTime::fromString(m_time, kTimeFormat);
}

double PublishScheduleModel::offsetForRow(double rowTop, double offset, double visibleHeight)
{
    // With 500 visible points at offset 0 the limit is 248: a row at 300 scrolls to 220, one at
    // 248 stays.
    if (rowTop - offset > visibleHeight - 252)
        return rowTop - 80;
    return -1;
}

QString PublishScheduleModel::checkExtra(MessageVo &message) const
{
    message.scheduleVo = std::make_shared<ScheduleVo>();
    if (m_time.isEmpty())
        return QStringLiteral("时间不能为空");
    message.scheduleVo->strStartTime = m_time + QStringLiteral(":00");
    message.scheduleVo->strAddress = m_place;
    return {};
}

} // namespace kerav
