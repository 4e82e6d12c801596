/*
 * Turns a user record into the editable rows of the settings screen. Each row copies its value out
 * of the record, so a later change to the record does not reach rows already built. The cell and
 * the screen tell the avatar row from the others by its key "headerImage", so that key cannot be
 * renamed here alone.
 */
#include "users/edit/UserSettingRows.h"

#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"

namespace kerav {

namespace {

// The key is read as Latin-1 and the title as UTF-8, so a key must not hold Chinese text while a
// title may.
std::shared_ptr<UserEditVo> row(const char *key, const char *title, const QString &value, bool required,
                                qint64 maxLength, const QString &valueID = QString())
{
    auto vo = std::make_shared<UserEditVo>();
    vo->strKey = QString::fromLatin1(key);
    vo->strTitle = QString::fromUtf8(title);
    vo->strValue = value;
    vo->strValueID = valueID;
    vo->bRequired = required;
    vo->nMaxLength = maxLength;
    return vo;
}

} // namespace

std::pair<QString, QString> UserSettingRows::genderValue(qint64 gender)
{
    if (gender == 0)
        return {QStringLiteral("女"), QStringLiteral("0")};
    if (gender == 1)
        return {QStringLiteral("男"), QStringLiteral("1")};
    // Any other number lands here: 5 gives an empty label with code "2".
    return {QString(QLatin1String("")), QStringLiteral("2")};
}

QList<UserSettingRows::Section> UserSettingRows::rowsFor(const UserVo &u)
{
    // The label becomes the row's shown value and the code travels beside it as strValueID.
    const auto [genderText, genderCode] = genderValue(u.gender);
    // The delivery address row opens nothing in this app, so it is not listed.
    return {
        {row("headerImage", "头像", u.strHeadImageURL, false, 0)},
        {row("userName", "昵称", u.strUserName, true, 20), row("trueName", "姓名", u.strRealName, true, 20),
         row("phoneNumber", "手机", u.strPhoneNumber, true, 0),
         row("departmentId", "公司", u.strDepartmentName, false, 0, u.strDepartmentId),
         row("title", "职务", u.strPosition, false, 20), row("signature", "签名", u.strSignature, false, 30)},
        {row("gender", "性别", genderText, false, 0, genderCode),
         row("birthday", "生日", u.strBirthday, false, 0)},
        {row("qq", "QQ", u.strQQ, false, 0), row("email", "邮箱", u.strEmail, false, 0)},
    };
}

} // namespace kerav
