#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <memory>

namespace kerav {

class CompanyRankingVo;
class IntegrationDetailVo;
class KeyValueVo;

// Records of the points, ranking and dictionary replies.
class PointsConverter
{
public:
    PointsConverter() = delete;

    static std::shared_ptr<IntegrationDetailVo> getIntegrationDetail(const QJsonObject &item);
    // The elements of the points list's "content"; empty when it is missing
    // or null.
    static QList<std::shared_ptr<IntegrationDetailVo>> getIntegrationList(const QJsonValue &reply);
    // One row per element when the reply is an array, else empty; nIndex
    // stays 0 (the list numbers its rows).
    static QList<std::shared_ptr<CompanyRankingVo>> getCompanyRankingList(const QJsonValue &reply);
    // Entries "key" / "value" when the reply is an array, else empty.
    static QList<std::shared_ptr<KeyValueVo>> getDictionaryList(const QJsonValue &reply);
};

} // namespace kerav
