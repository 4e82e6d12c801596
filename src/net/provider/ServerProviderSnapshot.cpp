/*
 * Asks the server for the link, picture, title and text to send out for a post and puts them in a
 * ShareInfoVo.
 */
#include "net/provider/ServerProviderSnapshot.h"

#include "core/model/ShareInfoVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

// An answer (4) goes out as "Q" because its target is the question; the answer's own id travels
// apart as "answerId". An unlisted value such as 7 gives "B", so this cannot fail.
QString targetType(int resType)
{
    switch (resType) {
    case 4:
        return QStringLiteral("Q");
    case 2:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("S");
    default:
        return QStringLiteral("B");
    }
}

} // namespace

void getShareInformation(const QString &targetID, int resType, const QString &answerID,
                         ServerResultBlock result)
{
    QJsonObject body{{QStringLiteral("targetId"), targetID},
                     {QStringLiteral("targetType"), targetType(resType)}};
    if (resType == 4 && !answerID.isEmpty())
        body.insert(QStringLiteral("answerId"), answerID);
    postToServer(ServerURL::getShareInfoURL(), body, reading(result),
                 [targetID](ServerReturnInfo &info, const QJsonValue &reply) {
                     // A reply that is no object reads as an empty one, so a record is still made.
                     const QJsonObject obj = reply.toObject();
                     auto vo = std::make_shared<ShareInfoVo>();
                     // The id is the one asked for, not one from the reply; it is captured by
                     // value and so outlives the caller's string.
                     vo->strResID = targetID;
                     const QString link = ReplyValue::text(obj.value(QStringLiteral("link")));
                     vo->strLinkURL = link.contains(QLatin1String("http://"), Qt::CaseInsensitive)
                                          ? link
                                          : ServerURL::getWholeURL(link);
                     vo->strImageURL = ReplyValue::text(obj.value(QStringLiteral("picture")));
                     vo->strTitle = ReplyValue::text(obj.value(QStringLiteral("title")));
                     vo->strContent = ReplyValue::text(obj.value(QStringLiteral("snapDes")));
                     info.data = QVariant::fromValue(vo);
                 });
}

} // namespace kerav::ServerProvider
