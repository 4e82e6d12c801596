/*
 * Builds small display texts from codes, counts, dates and lists, and looks up two things in a
 * given text: the role and the picture address. The results depend only on the arguments. The
 * receiver and attachment lists share labelledLines(), and the date text takes its weekday from
 * getWeekStringByInteger(). Unknown codes fall back to an empty text, to the number itself or, for
 * roles, to 4.
 */
#include "core/BusinessCommon.h"

#include "core/model/AttachmentVo.h"
#include "core/model/ReceiverVo.h"
#include "core/model/ScheduleJoinStateVo.h"

#include <QStringList>

namespace kerav {

namespace {

// The label, then each name on its own line under the first one: four
// ideographic spaces line them up after the label.
QString labelledLines(const QString &label, const QStringList &names)
{
    // Without names the label is dropped too, so an empty list shows no bare heading.
    if (names.isEmpty())
        return {};
    return label + names.join(QStringLiteral("\r\n\u3000\u3000\u3000\u3000"));
}

} // namespace

QString BusinessCommon::getReceiverListString(const QList<std::shared_ptr<ReceiverVo>> &receivers,
                                              const QString &type)
{
    QString label;
    if (type == QLatin1String("T"))
        label = QStringLiteral("收件人：");
    else if (type == QLatin1String("C"))
        label = QStringLiteral("抄\u3000送：");
    else if (type == QLatin1String("B"))
        label = QStringLiteral("密\u3000送：");
    // A null receiver still adds an empty name, so it keeps its place in the list.
    QStringList names;
    for (const auto &receiver : receivers)
        names << (receiver ? receiver->strName : QString());
    return labelledLines(label, names);
}

QString BusinessCommon::getAttachmentListString(const QList<std::shared_ptr<AttachmentVo>> &attachments)
{
    QStringList names;
    for (const auto &attachment : attachments)
        names << (attachment ? attachment->strAttachmentName : QString());
    return labelledLines(QStringLiteral("附\u3000件："), names);
}

QString BusinessCommon::getScheduleMemberByType(int reply,
                                                const QList<std::shared_ptr<ScheduleJoinStateVo>> &replies)
{
    QStringList names;
    for (const auto &state : replies) {
        // Null entries are skipped here, unlike in the receiver and attachment lists.
        if (state && state->nReply == reply)
            names << state->strUserName;
    }
    return names.join(QLatin1Char(','));
}

QString BusinessCommon::getCollectionNumByInt(qint64 count)
{
    // 12345 gives 1.2345, shown as 1.2万; 10000 is the first count to change and shows 1.0万.
    if (count > 9999)
        return QString::asprintf("%.1f万", double(count) / 10000);
    return QString::number(count);
}

QString BusinessCommon::getMonthDayWeekStringByDate(const QDateTime &date)
{
    const QDate day = date.date();
    // Qt counts Monday as 1 and Sunday as 7; the weekday texts start on Sunday.
    const int weekday = day.dayOfWeek() % 7 + 1;
    // A Saturday is 6 in Qt, becomes 7 and reads 周六; a Sunday is 7, wraps to 0 and becomes 1, 周日.
    return QStringLiteral("%1月%2日 周%3")
        .arg(day.month())
        .arg(day.day())
        .arg(getWeekStringByInteger(weekday));
}

QString BusinessCommon::getWeekStringByInteger(qint64 weekday)
{
    static const char16_t *const days[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    if (weekday < 1 || weekday > 7)
        return QString::number(weekday);
    return QString::fromUtf16(days[weekday - 1]);
}

QString BusinessCommon::getLeagueTypeName(int league)
{
    static const char16_t *const names[] = {u"意甲", u"西甲", u"德甲", u"英超", u"法甲", u"中超", u"欧洲杯"};
    if (league < 1 || league > 7)
        return {};
    return QString::fromUtf16(names[league - 1]);
}

int BusinessCommon::getUserRealRole(const QString &role)
{
    static const char *const roles[] = {"admin", "leader", "assistant", "agency"};
    // The match is a case-sensitive substring and the table's order is the rank: a text holding
    // both "leader" and "admin" gives 0.
    for (int i = 0; i < 4; ++i) {
        if (role.contains(QLatin1String(roles[i])))
            return i;
    }
    return 4;
}

QString BusinessCommon::getChatImgURLString(const QString &text)
{
    const QLatin1String marker("href='");
    const qsizetype start = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype from = start + marker.size();
    // The search for the closing quote starts behind the marker's own quote: HREF='a.png' gives
    // a.png. Without a closing quote the result is empty.
    const qsizetype end = text.indexOf(QLatin1Char('\''), from);
    if (end < 0)
        return {};
    return text.mid(from, end - from);
}

} // namespace kerav
