#include "net/provider/UserConverter.h"

#include "core/text/ChineseToPinyin.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"

namespace kerav::ServerProvider {

namespace {

QJsonValue member(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

QString text(const QJsonObject &object, const char *key)
{
    return ReplyValue::text(member(object, key));
}

QString numberText(const QJsonObject &object, const char *key)
{
    return ReplyValue::numberText(member(object, key));
}

// A number text with a default for a missing or null member.
QString numberTextOr(const QJsonObject &object, const char *key, const QString &fallback)
{
    const QJsonValue value = member(object, key);
    return value.isUndefined() || value.isNull() ? fallback : ReplyValue::numberText(value);
}

// A flag is set only by the number 1.
bool isOne(const QJsonObject &object, const char *key)
{
    return ReplyValue::integer(member(object, key)) == 1;
}

QList<std::shared_ptr<DepartmentVo>> departments(const QJsonValue &value)
{
    QList<std::shared_ptr<DepartmentVo>> list;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<DepartmentVo>();
        vo->strDepartmentID = numberText(obj, "id");
        vo->strDepartmentName = text(obj, "departmentName");
        list.append(vo);
    }
    return list;
}

QList<std::shared_ptr<SuggestionRoleVo>> suggestionRoles(const QJsonValue &value)
{
    QList<std::shared_ptr<SuggestionRoleVo>> list;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<SuggestionRoleVo>();
        vo->strRoleCode = text(obj, "suggestRoleCode");
        vo->strRoleName = text(obj, "suggestRoleName");
        vo->strDepartmentID = numberText(obj, "departmentId");
        list.append(vo);
    }
    return list;
}

} // namespace

void fillUserPinyin(UserVo &user)
{
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(user.strUserName);
    if (pinyin.isEmpty()) {
        user.strQP = user.strFirstLetter;
        user.strJP = user.strFirstLetter;
        return;
    }
    user.strQP = pinyin.at(0).isEmpty() ? user.strFirstLetter : pinyin.at(0);
    if (pinyin.size() > 1)
        user.strJP = user.strFirstLetter.isEmpty() ? pinyin.at(1) : user.strFirstLetter;
}

std::shared_ptr<UserVo> getUserByJSONObject(const QJsonObject &obj)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = numberText(obj, "id");
    vo->strLoginAccount = text(obj, "loginName");
    vo->strSignature = text(obj, "signature");
    vo->strQQ = text(obj, "qq");
    vo->strPhoneNumber = numberText(obj, "phoneNumber");
    vo->gender = qint32(ReplyValue::integer(member(obj, "gender"), 2));
    vo->strBirthday = text(obj, "birthdayFormat");
    vo->strUserName = text(obj, "userName");
    vo->strRealName = text(obj, "trueName");
    vo->strPosition = text(obj, "title");
    vo->strEmail = text(obj, "email");
    vo->strAddress = text(obj, "address");
    vo->strFirstLetter = text(obj, "firstLetter").toUpper();
    vo->strRecommendDes = text(obj, "recommend");
    vo->nRecordStatus = qint32(ReplyValue::integer(member(obj, "isLock")));
    vo->strPartImageURL = text(obj, "userImgUrl");
    vo->strHeadImageURL = ServerURL::getWholeURL(vo->strPartImageURL);
    vo->strMaxHeadImageURL = ServerURL::getWholeURL(text(obj, "maxImageUrl"));
    vo->strCoverImageURL = text(obj, "backPicUrl");
    if (!vo->strCoverImageURL.isEmpty() &&
        !vo->strCoverImageURL.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        vo->strCoverImageURL = ServerURL::getWholeURL(vo->strCoverImageURL);
    vo->bViewPhone = isOne(obj, "viewPhone");
    vo->bViewFavorite = isOne(obj, "viewStore");
    vo->bAttentioned = isOne(obj, "isFollow");
    vo->nArticleCount = qint32(ReplyValue::integer(member(obj, "streamCount")));
    vo->nShareCount = qint32(ReplyValue::integer(member(obj, "blogCount")));
    vo->nQACount = qint32(ReplyValue::integer(member(obj, "questionCount")));
    vo->nAttentionCount = ReplyValue::integer(member(obj, "attentionCount"));
    vo->nFansCount = ReplyValue::integer(member(obj, "fansCount"));
    vo->fIntegrationCount = ReplyValue::real(member(obj, "integral"));
    vo->fBadgeIntegral = ReplyValue::real(member(obj, "integralBadge"));
    vo->fIntegralDaily = ReplyValue::real(member(obj, "integralDaily"));
    vo->nIndex = ReplyValue::integer(member(obj, "ranking"));
    vo->strRankingState = text(obj, "integralUpDown");
    vo->nBadge = ReplyValue::integer(member(obj, "badge"));
    vo->strReceiveMessage = numberTextOr(obj, "receiveMessage", QStringLiteral("0"));
    vo->strCompanyID = numberTextOr(obj, "orgId", QStringLiteral("0"));
    vo->strCompanyName = text(obj, "orgName");
    vo->strDepartmentId = numberText(obj, "departmentId");
    vo->strDepartmentName = text(obj, "departmentName");
    vo->aryDepartmentList = departments(member(obj, "deptList"));
    fillUserPinyin(*vo);
    return vo;
}

QList<std::shared_ptr<UserVo>> getUserListByJSONArray(const QJsonArray &array)
{
    QList<std::shared_ptr<UserVo>> list;
    list.reserve(array.size());
    for (const QJsonValue &item : array)
        list.append(getUserByJSONObject(item.toObject()));
    return list;
}

std::shared_ptr<UserVo> getUserDetailByJSON(const QJsonObject &reply)
{
    const QJsonValue info = reply.value(QLatin1String("userInfo"));
    if (!info.isObject())
        return nullptr;
    std::shared_ptr<UserVo> user = getUserByJSONObject(info.toObject());
    user->bDaySign = ReplyValue::integer(reply.value(QLatin1String("daySign"))) != 0;
    user->arySuggestionRole = suggestionRoles(reply.value(QLatin1String("suggestionUserRoleList")));
    return user;
}

} // namespace kerav::ServerProvider
