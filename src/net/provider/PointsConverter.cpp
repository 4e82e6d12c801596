/*
 * Reads the points, ranking and dictionary replies into lists of shared records. The points list
 * sits under a key inside an object, while the other two replies are arrays themselves. The
 * methods keep no state, and a reply of the wrong shape ends as an empty list instead of an error.
 */
#include "net/provider/PointsConverter.h"

#include "core/model/CompanyRankingVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/KeyValueVo.h"
#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav {

std::shared_ptr<IntegrationDetailVo> PointsConverter::getIntegrationDetail(const QJsonObject &object)
{
    const ReplyFields item(object);
    auto vo = std::make_shared<IntegrationDetailVo>();
    vo->strID = item.id("id");
    vo->strFromID = item.id("sender");
    vo->strFromName = item.text("senderName");
    vo->strTitle = item.text("refTitle");
    vo->strDateTime = item.text("createDate");
    vo->strFromType = item.text("integralSource");
    vo->fNum = item.real("integral");
    vo->strIntegralType = item.text("integralType");
    vo->strIntegralTypeName = item.text("integralTypeName");
    return vo;
}

QList<std::shared_ptr<IntegrationDetailVo>> PointsConverter::getIntegrationList(const QJsonValue &reply)
{
    QList<std::shared_ptr<IntegrationDetailVo>> list;
    // Both conversions fall back to an empty value on a wrong type, so a null reply, an array or
    // an object without this key all leave the loop with nothing to do.
    for (const QJsonValue &item : reply.toObject().value(QLatin1String("content")).toArray())
        list.append(getIntegrationDetail(item.toObject()));
    return list;
}

QList<std::shared_ptr<CompanyRankingVo>> PointsConverter::getCompanyRankingList(const QJsonValue &reply)
{
    QList<std::shared_ptr<CompanyRankingVo>> list;
    // The server's order is kept and nothing is sorted by sum or average here.
    for (const QJsonValue &item : reply.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<CompanyRankingVo>();
        vo->strID = in.id("id");
        vo->strName = in.text("departmentName");
        vo->fSum = in.real("sum");
        vo->fAvg = in.real("avg");
        list.append(vo);
    }
    return list;
}

QList<std::shared_ptr<KeyValueVo>> PointsConverter::getDictionaryList(const QJsonValue &reply)
{
    QList<std::shared_ptr<KeyValueVo>> list;
    // A list, not a map: repeated keys each keep their entry, in the order sent.
    for (const QJsonValue &item : reply.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<KeyValueVo>();
        vo->strKey = in.text("key");
        vo->strValue = in.text("value");
        list.append(vo);
    }
    return list;
}

} // namespace kerav
