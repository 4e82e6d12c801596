#include "net/provider/PointsConverter.h"

#include "core/model/CompanyRankingVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/KeyValueVo.h"
#include "net/ReplyValue.h"

#include <QJsonArray>

namespace kerav {

namespace {

QString text(const QJsonObject &obj, const char *key)
{
    return ReplyValue::text(obj.value(QLatin1String(key)));
}

QString idText(const QJsonObject &obj, const char *key)
{
    return ReplyValue::numberText(obj.value(QLatin1String(key)));
}

double real(const QJsonObject &obj, const char *key)
{
    return ReplyValue::real(obj.value(QLatin1String(key)));
}

} // namespace

std::shared_ptr<IntegrationDetailVo> PointsConverter::getIntegrationDetail(const QJsonObject &item)
{
    auto vo = std::make_shared<IntegrationDetailVo>();
    vo->strID = idText(item, "id");
    vo->strFromID = idText(item, "sender");
    vo->strFromName = text(item, "senderName");
    vo->strTitle = text(item, "refTitle");
    vo->strDateTime = text(item, "createDate");
    vo->strFromType = text(item, "integralSource");
    vo->fNum = real(item, "integral");
    vo->strIntegralType = text(item, "integralType");
    vo->strIntegralTypeName = text(item, "integralTypeName");
    return vo;
}

QList<std::shared_ptr<IntegrationDetailVo>> PointsConverter::getIntegrationList(const QJsonValue &reply)
{
    QList<std::shared_ptr<IntegrationDetailVo>> list;
    for (const QJsonValue &item : reply.toObject().value(QLatin1String("content")).toArray())
        list.append(getIntegrationDetail(item.toObject()));
    return list;
}

QList<std::shared_ptr<CompanyRankingVo>> PointsConverter::getCompanyRankingList(const QJsonValue &reply)
{
    QList<std::shared_ptr<CompanyRankingVo>> list;
    for (const QJsonValue &item : reply.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<CompanyRankingVo>();
        vo->strID = idText(obj, "id");
        vo->strName = text(obj, "departmentName");
        vo->fSum = real(obj, "sum");
        vo->fAvg = real(obj, "avg");
        list.append(vo);
    }
    return list;
}

QList<std::shared_ptr<KeyValueVo>> PointsConverter::getDictionaryList(const QJsonValue &reply)
{
    QList<std::shared_ptr<KeyValueVo>> list;
    for (const QJsonValue &item : reply.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<KeyValueVo>();
        vo->strKey = text(obj, "key");
        vo->strValue = text(obj, "value");
        list.append(vo);
    }
    return list;
}

} // namespace kerav
