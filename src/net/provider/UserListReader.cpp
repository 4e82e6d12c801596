/*
 * Reads a JSON array of user objects into UserVo records, in order. readUserList walks the array
 * and hands each element to readUser, which maps the fields, collects the departments and derives
 * the pinyin in one pass. Nothing is shared between elements or calls.
 */
#include "net/provider/UserListReader.h"

#include "core/text/ChineseToPinyin.h"
#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav::ServerProvider {

namespace {

// The fallback is used just when has() answers false; otherwise the result of id() stands,
// whatever it is. A user without "orgId" thus gets the company id "0".
QString idOr(const ReplyFields &in, const char *key, const QString &fallback)
{
    return in.has(key) ? in.id(key) : fallback;
}

// The order matters in one place: strUserName and strFirstLetter must be read before the pinyin
// step at the end, which builds on both.
std::shared_ptr<UserVo> readUser(const ReplyFields &in)
{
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
    // Upper-cased once here, since the pinyin step below copies it as it stands.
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
    vo->nArticleCount = qint32(in.integer("streamCount"));
    vo->nShareCount = qint32(in.integer("blogCount"));
    vo->nQACount = qint32(in.integer("questionCount"));
    vo->nAttentionCount = in.integer("attentionCount");
    vo->nFansCount = in.integer("fansCount");
    vo->fIntegrationCount = in.real("integral");
    vo->fBadgeIntegral = in.real("integralBadge");
    vo->fIntegralDaily = in.real("integralDaily");
    vo->nIndex = in.integer("ranking");
    vo->strRankingState = in.text("integralUpDown");
    vo->nBadge = in.integer("badge");
    vo->strReceiveMessage = idOr(in, "receiveMessage", QStringLiteral("0"));
    vo->strCompanyID = idOr(in, "orgId", QStringLiteral("0"));
    vo->strCompanyName = in.text("orgName");
    vo->strDepartmentId = in.id("departmentId");
    vo->strDepartmentName = in.text("departmentName");
    // Without an array the department list stays as constructed. Within one, each element adds a
    // row, even if it is not an object.
    const QJsonValue departments = in.value("deptList");
    if (departments.isArray()) {
        for (const QJsonValue &item : departments.toArray()) {
            const ReplyFields department(item.toObject());
            auto row = std::make_shared<DepartmentVo>();
            row->strDepartmentID = department.id("id");
            row->strDepartmentName = department.text("departmentName");
            vo->aryDepartmentList.append(row);
        }
    }
    // The server's first letter wins over the computed initials.
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(vo->strUserName);
    // With no pinyin at all, the first letter serves as both forms, so a name that gives none and
    // the letter "K" leave "K" in strQP and strJP.
    if (pinyin.isEmpty()) {
        vo->strQP = vo->strFirstLetter;
        vo->strJP = vo->strFirstLetter;
    } else {
        vo->strQP = pinyin.at(0).isEmpty() ? vo->strFirstLetter : pinyin.at(0);
        // Guards at(1) against a list of one entry, in which case strJP keeps its constructed
        // value.
        if (pinyin.size() > 1)
            vo->strJP = vo->strFirstLetter.isEmpty() ? pinyin.at(1) : vo->strFirstLetter;
    }
    return vo;
}

} // namespace

// A value that is not an array gives an empty list, so the caller cannot tell it from an empty
// array. Elements that are not objects still yield a record, which keeps positions in step with
// the array.
QList<std::shared_ptr<UserVo>> readUserList(const QJsonValue &value)
{
    QList<std::shared_ptr<UserVo>> list;
    for (const QJsonValue &item : value.toArray())
        list.append(readUser(ReplyFields(item.toObject())));
    return list;
}

} // namespace kerav::ServerProvider
