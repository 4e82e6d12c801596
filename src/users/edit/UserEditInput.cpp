/*
 * Holds the field editor's rules as static functions that keep no state. The screen passes its
 * text through keptCharacters() and limited() and shows counter(); the model asks refusal() before
 * sending, builds the request with parameters() and, after a success, copies the row into the user
 * with updateCurrentUserVo(). Fields are told apart by the row's strKey.
 */
#include "users/edit/UserEditInput.h"

#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"

namespace kerav {

std::optional<QString> UserEditInput::edited(const QString &text, int start, int length,
                                             const QString &replacement, qint64 maxLength)
{
    if (replacement == QLatin1String("\n"))
        return std::nullopt;
    // Positions outside the text are pulled into it, the start first because the length left
    // depends on it: in "abcd", start 3 and length 5 replace one character.
    const int from = std::clamp(start, 0, int(text.size()));
    const int count = std::clamp(length, 0, int(text.size()) - from);
    QString after = text;
    after.replace(from, count, replacement);
    return limited(after, maxLength);
}

// A limit of 0 or less means no limit. Lengths count QChar units, so an emoji usually takes two.
QString UserEditInput::limited(const QString &text, qint64 maxLength)
{
    if (maxLength > 0 && text.size() > maxLength)
        return text.left(maxLength);
    return text;
}

QString UserEditInput::keptCharacters(const QString &key, const QString &text)
{
    if (key != QLatin1String("qq"))
        return text;
    QString digits;
    for (const QChar c : text) {
        // Compared with the plain digits, as QChar::isDigit() would also keep the digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString UserEditInput::counter(const QString &text, qint64 maxLength)
{
    if (maxLength <= 0)
        return {};
    return QStringLiteral("%1/%2").arg(text.size()).arg(maxLength);
}

bool UserEditInput::isDoneEnabled(const QString &text, const QString &original)
{
    return !text.isEmpty() && text != original;
}

// An empty phone number is refused even when the row is not required, and 7 or 12 digits fail the
// length check. The caller tests isNull(), so an accepted text must give a null string.
QString UserEditInput::refusal(const UserEditVo &row, const QString &text)
{
    if (row.bRequired && text.isEmpty())
        return QStringLiteral("%1不能为空").arg(row.strTitle);
    if (row.strKey == QLatin1String("phoneNumber")) {
        // Digits only, of the allowed length.
        bool digits = !text.isEmpty();
        for (const QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits || text.size() < kPhoneMin || text.size() > kPhoneMax)
            return QStringLiteral("手机号码格式不正确");
    }
    return {};
}

QJsonObject UserEditInput::parameters(const QString &userID, const UserEditVo &row, const QString &text,
                                      const QString &chosenValueID)
{
    const bool coded = row.strKey == QLatin1String("gender") || row.strKey == QLatin1String("departmentId");
    return QJsonObject{{QStringLiteral("id"), userID}, {row.strKey, coded ? chosenValueID : text}};
}

// The row must already hold the new value. A department copies its label and its code, the gender
// only its code as a number, and a key not listed here leaves the user unchanged.
void UserEditInput::updateCurrentUserVo(UserVo &user, const UserEditVo &row)
{
    const QString &key = row.strKey;
    if (key == QLatin1String("userName"))
        user.strUserName = row.strValue;
    else if (key == QLatin1String("trueName"))
        user.strRealName = row.strValue;
    else if (key == QLatin1String("phoneNumber"))
        user.strPhoneNumber = row.strValue;
    else if (key == QLatin1String("departmentId")) {
        user.strDepartmentName = row.strValue;
        user.strDepartmentId = row.strValueID;
    } else if (key == QLatin1String("title"))
        user.strPosition = row.strValue;
    else if (key == QLatin1String("signature"))
        user.strSignature = row.strValue;
    else if (key == QLatin1String("gender"))
        user.gender = row.strValueID.toLongLong();
    else if (key == QLatin1String("birthday"))
        user.strBirthday = row.strValue;
    else if (key == QLatin1String("qq"))
        user.strQQ = row.strValue;
    else if (key == QLatin1String("email"))
        user.strEmail = row.strValue;
}

} // namespace kerav
