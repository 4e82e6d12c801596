/*
 * Turns the server's user objects into UserVo records. getUserByJSONObject maps one object and is
 * the shared step: the list reader calls it per element, and the detail reader calls it on
 * "userInfo" before adding what lies beside that object in the reply. Pinyin is derived from
 * fields already read, so it is filled last.
 */
#include "net/provider/UserConverter.h"

#include "core/text/ChineseToPinyin.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/SuggestionConverter.h"

namespace kerav::ServerProvider {

namespace {

// A value that is not an array gives an empty list, so a user without "deptList" simply has no
// departments.
QList<std::shared_ptr<DepartmentVo>> departments(const QJsonValue &value)
{
    QList<std::shared_ptr<DepartmentVo>> list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<DepartmentVo>();
        vo->strDepartmentID = in.id("id");
        vo->strDepartmentName = in.text("departmentName");
        list.append(vo);
    }
    return list;
}

} // namespace

// Reads strUserName and strFirstLetter, so both must be set before the call. With the pinyin list
// "zhangsan", "zs" and first letter "Z", strQP becomes "zhangsan" and strJP "Z"; with no first
// letter, strJP becomes "zs".
void fillUserPinyin(UserVo &user)
{
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(user.strUserName);
    if (pinyin.isEmpty()) {
        user.strQP = user.strFirstLetter;
        user.strJP = user.strFirstLetter;
        return;
    }
    user.strQP = pinyin.at(0).isEmpty() ? user.strFirstLetter : pinyin.at(0);
    // The size check keeps at(1) within range; a list of one entry leaves strJP as it was.
    if (pinyin.size() > 1)
        user.strJP = user.strFirstLetter.isEmpty() ? pinyin.at(1) : user.strFirstLetter;
}

std::shared_ptr<UserVo> getUserByJSONObject(const QJsonObject &object)
{
    const ReplyFields in(object);
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = in.id("id");
    vo->strLoginAccount = in.text("loginName");
    vo->strSignature = in.text("signature");
    vo->strQQ = in.text("qq");
    vo->strPhoneNumber = in.id("phoneNumber");
    vo->gender = qint32(in.integer("gender", 2));
    vo->strBirthday = in.text("birthdayFormat");
    vo->strUserName = in.text("userName");
    vo->strRealName = in.text("trueName");
    vo->strPosition = in.text("title");
    vo->strEmail = in.text("email");
    vo->strAddress = in.text("address");
    // Upper-cased here because fillUserPinyin copies the letter unchanged into the pinyin fields.
    vo->strFirstLetter = in.text("firstLetter").toUpper();
    vo->strRecommendDes = in.text("recommend");
    vo->nRecordStatus = qint32(in.integer("isLock"));
    vo->strPartImageURL = in.text("userImgUrl");
    vo->strHeadImageURL = ServerURL::getWholeURL(vo->strPartImageURL);
    vo->strMaxHeadImageURL = in.whole("maxImageUrl");
    vo->strCoverImageURL = in.wholeIfRelative("backPicUrl");
    vo->bViewPhone = in.isOne("viewPhone");
    vo->bViewFavorite = in.isOne("viewStore");
    vo->bAttentioned = in.isOne("isFollow");
    vo->nArticleCount = qint32(in.count("streamCount"));
    vo->nShareCount = qint32(in.count("blogCount"));
    vo->nQACount = qint32(in.count("questionCount"));
    vo->nAttentionCount = in.count("attentionCount");
    vo->nFansCount = in.count("fansCount");
    vo->fIntegrationCount = in.real("integral");
    vo->fBadgeIntegral = in.real("integralBadge");
    vo->fIntegralDaily = in.real("integralDaily");
    vo->nIndex = in.integer("ranking");
    vo->strRankingState = in.text("integralUpDown");
    vo->nBadge = in.integer("badge");
    vo->strReceiveMessage = in.idOr("receiveMessage", QStringLiteral("0"));
    vo->strCompanyID = in.idOr("orgId", QStringLiteral("0"));
    vo->strCompanyName = in.text("orgName");
    vo->strDepartmentId = in.id("departmentId");
    vo->strDepartmentName = in.text("departmentName");
    vo->aryDepartmentList = departments(in.value("deptList"));
    // Has to follow the name and first letter above; called earlier, it would work on empty
    // strings.
    fillUserPinyin(*vo);
    return vo;
}

// Elements that are not objects are not skipped, so the result has as many records as the array
// has elements.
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
    // A missing key, a null and an array all fail this test. Without it, toObject would supply an
    // empty object and the caller would get a blank user instead of null.
    if (!info.isObject())
        return nullptr;
    std::shared_ptr<UserVo> user = getUserByJSONObject(info.toObject());
    // The sign-in and the roles sit beside "userInfo", so both are read from the outer reply. Any
    // value other than 0 counts as signed in.
    user->bDaySign = ReplyFields(reply).integer("daySign") != 0;
    user->arySuggestionRole = SuggestionConverter::getSuggestionRoleList(reply);
    return user;
}

} // namespace kerav::ServerProvider
