#pragma once

#include "core/Html.h"
#include "core/model/IntegralInfoVo.h"

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QString>

#include <memory>

namespace kerav {

class AttachmentVo;
class ReceiverVo;
class ScheduleJoinStateVo;
class UploadFileVo;

// Business rules that several features share: points levels, avatar frames
// and badges, and the small texts of messages, counts and dates. The share-out
// sheet, the points pop-up and the report reasons are declared in
// ui/business/BusinessCommonUi.h, the contacts sync in users/BusinessCommonSync.h.
namespace BusinessCommon {

// The picture tag of an uploaded picture in a post's HTML body: "src" is
// the middle-size picture, "img-max" the full-size one the detail page
// opens. Every value is escaped for an HTML attribute.
Html getHtmlImgByImageURL(const UploadFileVo &file);

// The push tags {"1"} and the current user's login account as alias for
// this device; nothing is awaited.
void setJPUSHAliasAndTags();
// No tags and the empty alias.
void clearJPUSHAliasAndTags();

// A new record of the points level holding the points.
std::shared_ptr<IntegralInfoVo> getIntegralInfo(double points);
// "header_bk1" to "header_bk9": the avatar frame's steps (300, 1500, 3000,
// 8000, 20000, 40000, 80000, 150000) are not the levels'.
QString getHeaderBKImageName(double points);
// The frame's picture under its name followed by the suffix; the plain
// frame when no picture has that suffix.
QPixmap getHeaderBKImageByIntegral(double points, const QString &suffix);
// "badge_moderator" ... "badge_yesterday_king" for codes 1 to 9, else "".
QString getBadgeImageName(qint64 badge);
// The badge's picture; a transparent 1 x 1 picture for any other code.
QPixmap getBadgeImage(qint64 badge);
// The icon of a message state 1 to 3, else "".
QString getImageNameByMessageState(int state);

// "收件人：", "抄　送：" or "密　送：" by kind "T", "C", "B" (none for another
// kind), then the names one under another; "" for no receivers.
QString getReceiverListString(const QList<std::shared_ptr<ReceiverVo>> &receivers, const QString &type);
// "附　件：" then the attachments' names, laid out as the receivers; "" for none.
QString getAttachmentListString(const QList<std::shared_ptr<AttachmentVo>> &attachments);
// Names of the replies with the code, joined by ","; "" for none.
QString getScheduleMemberByType(int reply, const QList<std::shared_ptr<ScheduleJoinStateVo>> &replies);
// Above 9999 "1.2万", else the count.
QString getCollectionNumByInt(qint64 count);
// "12月5日 周六" (Gregorian, local time).
QString getMonthDayWeekStringByDate(const QDateTime &date);
// "日", "一" ... "六" for 1 (Sunday) to 7, else the number.
QString getWeekStringByInteger(qint64 weekday);
// "意甲" ... "欧洲杯" for codes 1 to 7, else "".
QString getLeagueTypeName(int league);
// 0 admin, 1 leader, 2 assistant, 3 agency, 4 anything else (first match wins).
int getUserRealRole(const QString &role);
// The address between the first "href='" (case ignored) and the next "'".
QString getChatImgURLString(const QString &text);

} // namespace BusinessCommon
} // namespace kerav
