/*
 * Answers the account requests of the sample server: signing in, registering, passwords, profile
 * edits, shielding and following. accountActions() maps each action's name to a handler, which
 * takes the request and the shared store from an ActionContext and returns the reply. Handlers
 * change a user through a pointer to the stored record, and do so only after their checks have
 * passed. resetPassword depends on an earlier sendCode in the same session, tied together by the
 * cookie that sessionToken reads. Following is kept in the "fans" of the followed user, while
 * shielding is kept in the record of the user who shields.
 */
#include "SampleKit.h"

#include <QDate>
#include <QJsonDocument>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

// The one code that checkCode, registerUser and resetPassword accept. sendCode hands the store
// only a phone number, so what a session remembers is who asked, not which code was sent.
const QString kSmsCode = QStringLiteral("123456");
const QString kShields = QStringLiteral("shields");

// Scans the users in order and returns the first match, or nullptr. An empty name matches nobody;
// otherwise it would find a record whose loginName is missing, since that reads as empty text too.
// Callers may write through the pointer to change the stored user.
QJsonObject *userByLogin(SampleStore &store, const QString &loginName)
{
    for (QJsonObject &user : store.records(kUsers)) {
        if (!loginName.isEmpty() && user.value(QStringLiteral("loginName")).toString() == loginName)
            return &user;
    }
    return nullptr;
}

// Why a name cannot be kept, or "" when it can.
QString nameRefusal(const QString &text)
{
    if (isBlank(text))
        return str("名字不能为空");
    if (text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>')))
        return str("名字不能含有 < 或 >");
    // size() counts UTF-16 units, so 20 Chinese characters pass and 21 fail, while an emoji
    // outside the basic plane counts as two.
    if (text.size() > 20)
        return str("名字最多 20 字");
    return {};
}

HttpReply login(ActionContext &c)
{
    const QJsonObject *user = userByLogin(c.store, bodyText(c, "username"));
    // An unknown name and a wrong password get the same message, so the reply does not tell which
    // of the two was wrong.
    if (!user || user->value(QStringLiteral("password")).toString() != bodyText(c, "password"))
        return refusal(str("用户名或密码错误"));
    const QString id = SampleStore::idText(user->value(QStringLiteral("id")));
    // The prepared base reply supplies the other fields; only "id" and "trueNameCheck" are
    // replaced with this user's values.
    QJsonObject reply = QJsonDocument::fromJson(c.base.body).object();
    reply.insert(QStringLiteral("id"), number(id));
    // A user who registered without a real name still has to complete the profile.
    reply.insert(QStringLiteral("trueNameCheck"), user->value(QStringLiteral("trueName")).toString().isEmpty()
                                                      ? QStringLiteral("false")
                                                      : QStringLiteral("true"));
    // One token goes out in two cookies with different prefixes. sessionToken reads back only the
    // JSESSIONID one, so its "sample-" prefix must stay the same here, in sendCode and there.
    const QByteArray token = c.store.openSession(id).toLatin1();
    return HttpReply::json(reply)
        .cookie("JSESSIONID", "sample-" + token)
        .cookie("nsid", "sample-chat-" + token);
}

// "true" means the name is free, and the answer is text rather than a JSON boolean. An empty name
// also gives "true", because userByLogin never matches it; registerUser refuses an empty name
// itself.
HttpReply checkLoginName(ActionContext &c)
{
    const QString name = c.request.query.queryItemValue(QStringLiteral("loginName"), QUrl::FullyDecoded);
    return HttpReply::json(
        QJsonObject{{QStringLiteral("code"),
                     userByLogin(c.store, name) ? QStringLiteral("false") : QStringLiteral("true")}});
}

HttpReply checkCode(ActionContext &c)
{
    return bodyText(c, "validateCode") == kSmsCode ? ok() : refusal(str("验证码错误"));
}

HttpReply registerUser(ActionContext &c)
{
    // All refusals come before nextId() and the append, so a rejected registration adds no record.
    if (bodyText(c, "validateCode") != kSmsCode)
        return refusal(str("验证码错误"));
    const QString loginName = bodyText(c, "loginName");
    if (loginName.isEmpty() || userByLogin(c.store, loginName))
        return refusal(str("该手机号已注册"));
    // A real name may come later; a name given is held as an edit's is.
    for (const char *key : {"aliasName", "trueName"}) {
        const QString name = bodyText(c, key);
        // An empty name skips nameRefusal, which is there for names that must be present; any
        // other text has to pass it.
        if (const QString why = name.isEmpty() ? QString() : nameRefusal(name); !why.isEmpty())
            return refusal(why);
    }
    // Stays empty when no department has the given id; registration still goes on, with an empty
    // department name.
    QString department;
    for (const QJsonObject &dept : c.store.records(QStringLiteral("departments"))) {
        if (SampleStore::idText(dept.value(QStringLiteral("id"))) == bodyText(c, "departmentId"))
            department = dept.value(QStringLiteral("departmentName")).toString();
    }
    const qint64 id = c.store.nextId(kUsers);
    // The chosen department fills both the department and the org fields. "fans" starts empty and
    // is filled by follow(). "shields" is not set here: shieldList reads a missing value as an
    // empty array.
    QJsonObject user{
        {QStringLiteral("id"), id},
        {QStringLiteral("loginName"), loginName},
        {QStringLiteral("password"), bodyText(c, "plainPassword")},
        {QStringLiteral("phoneNumber"), bodyText(c, "phoneNumber")},
        {QStringLiteral("userName"), bodyText(c, "aliasName")},
        {QStringLiteral("trueName"), bodyText(c, "trueName")},
        {QStringLiteral("departmentId"), number(bodyText(c, "departmentId"))},
        {QStringLiteral("departmentName"), department},
        {QStringLiteral("orgId"), number(bodyText(c, "departmentId"))},
        {QStringLiteral("orgName"), department},
        {QStringLiteral("birthdayFormat"), bodyText(c, "birthday")},
        {QStringLiteral("address"), bodyText(c, "address")},
        {QStringLiteral("email"), bodyText(c, "email")},
        {QStringLiteral("userImgUrl"), QString()},
        {QStringLiteral("viewPhone"), 1},
        {QStringLiteral("viewStore"), 1},
        {QStringLiteral("receiveMessage"), 1},
        {QStringLiteral("integral"), 0},
        {QStringLiteral("fans"), QJsonArray()},
    };
    c.store.records(kUsers).append(user);
    return ok();
}

// The session token the request carries, or "".
QString sessionToken(const ActionContext &c)
{
    const QString cookie = c.request.cookies.value(QStringLiteral("JSESSIONID"));
    // Drops the 7 characters of "sample-", so "sample-ab12" gives "ab12". A cookie without that
    // prefix counts as no session at all.
    return cookie.startsWith(QLatin1String("sample-")) ? cookie.mid(7) : QString();
}

// Sends the code to the phone: it lives in the request's session, or in one
// opened for it.
HttpReply sendCode(ActionContext &c)
{
    const QString phone = c.request.query.queryItemValue(QStringLiteral("phoneNumber"), QUrl::FullyDecoded);
    if (phone.isEmpty())
        return refusal(str("请输入手机号码"));
    const QString token = sessionToken(c);
    // The session is reused only if the store knows its token, through a signed-in user or a phone
    // already waiting for a code. That way a signed-in client keeps its cookie, and a stale token
    // leads to a new session below instead of a code tied to nothing.
    if (!token.isEmpty() && (!c.store.sessionUser(token).isEmpty() || !c.store.codePhone(token).isEmpty())) {
        c.store.keepCode(token, phone);
        return HttpReply::json(QJsonObject());
    }
    return HttpReply::json(QJsonObject())
        .cookie("JSESSIONID", "sample-" + c.store.openCodeSession(phone).toLatin1());
}

HttpReply resetPassword(ActionContext &c)
{
    const QString token = sessionToken(c);
    // The login name must equal the phone the session's code was requested for, so a code asked
    // for one phone cannot reset another account. The isEmpty() test on the phone matters: without
    // it, a session with no code and a request with no loginName would compare as equal.
    if (token.isEmpty() || c.store.codePhone(token).isEmpty() ||
        c.store.codePhone(token) != bodyText(c, "loginName"))
        return refusal(str("请先获取验证码"));
    if (bodyText(c, "validateCode") != kSmsCode)
        return refusal(str("验证码错误"));
    QJsonObject *user = userByLogin(c.store, bodyText(c, "loginName"));
    if (!user)
        return refusal(str("该手机号未注册"));
    user->insert(QStringLiteral("password"), bodyText(c, "plainPassword"));
    // Reached only once the new password is stored. A mistyped code returns earlier, so the
    // session keeps its phone and the user can try again without asking for another code.
    c.store.useCode(token);
    return ok();
}

// Works on the signed-in user, not on a name in the body: "password" carries the old password and
// "plainPassword" the new one. An unknown user gets the same refusal as a wrong old password.
HttpReply changePassword(ActionContext &c)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user || user->value(QStringLiteral("password")).toString() != bodyText(c, "password"))
        return refusal(str("原密码错误"));
    user->insert(QStringLiteral("password"), bodyText(c, "plainPassword"));
    return ok();
}

// What a user may change of their own record ("imageId" aside), each value
// checked before any is kept: the rest (password, sign-in day, points,
// picture addresses) each have their own way, or none.
enum class Edit { Text, Name, Phone, Digits, Email, Day, Switch, Gender, Department, Upload };

// The list of keys editUser accepts; a key absent here is answered as a bad request. Check
// contains() before value(): for an unknown key value() returns the first kind, Text, and would
// let it through as free text.
const QHash<QString, Edit> &editableKeys()
{
    static const QHash<QString, Edit> keys{
        {QStringLiteral("userName"), Edit::Name},         {QStringLiteral("trueName"), Edit::Name},
        {QStringLiteral("signature"), Edit::Text},        {QStringLiteral("title"), Edit::Text},
        {QStringLiteral("address"), Edit::Text},          {QStringLiteral("email"), Edit::Email},
        {QStringLiteral("phoneNumber"), Edit::Phone},     {QStringLiteral("qq"), Edit::Digits},
        {QStringLiteral("birthday"), Edit::Day},          {QStringLiteral("gender"), Edit::Gender},
        {QStringLiteral("viewPhone"), Edit::Switch},      {QStringLiteral("viewStore"), Edit::Switch},
        {QStringLiteral("receiveMessage"), Edit::Switch}, {QStringLiteral("departmentId"), Edit::Department},
        {QStringLiteral("backPicUrl"), Edit::Upload},
    };
    return keys;
}

// Counted in UTF-16 units and applied to every kind that reaches the text checks of editRefusal,
// before the kind's own rule; names are then held to their tighter limit of 20.
constexpr qsizetype kMaxEditText = 200;

// Line breaks and tabs are control characters too, so an edited text has to be a single line.
bool hasControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

// Takes ASCII digits only, so full-width ones fail. Empty text passes, and callers that need at
// least one digit must check the size themselves, as smallNumber and the phone rule do.
bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

// A small whole number sent as a number or as its text, or -1.
int smallNumber(const QJsonValue &value)
{
    const QString text = value.isDouble() || value.isString() ? SampleStore::idText(value) : QString();
    // Only a single digit counts, so the result is 0 to 9: "2" gives 2, while "12", "-1", a
    // boolean or null give -1.
    return text.size() == 1 && allDigits(text) ? text.toInt() : -1;
}

// Why the value cannot be kept under key, or "" when it can; the value to
// keep in kept.
QString editRefusal(ActionContext &c, const QString &key, const QJsonValue &value, QJsonValue *kept)
{
    // Works in two stages. Switches, genders, departments and uploads are settled in the first
    // switch and return there; the other kinds must be strings and pass the shared length and
    // control character checks before their own rule. Text is kept as sent, while the first three
    // kinds are replaced by a number. The key must be one of editableKeys().
    const Edit kind = editableKeys().value(key);
    *kept = value;
    switch (kind) {
    case Edit::Switch:
    case Edit::Gender: {
        const int n = smallNumber(value);
        // A gender may be 0, 1 or 2 and a switch 0 or 1, so 2 is kept for "gender" but refused for
        // "viewPhone".
        if (n < 0 || n > (kind == Edit::Gender ? 2 : 1))
            return QStringLiteral("%1 的值无效").arg(key);
        *kept = n;
        return {};
    }
    case Edit::Department: {
        const QString id = SampleStore::idText(value);
        // The department must exist, unlike at registration, and its id is stored through
        // number(), the same form registerUser writes.
        if (id.isEmpty() || !c.store.find(QStringLiteral("departments"), id))
            return str("公司不存在");
        *kept = number(id);
        return {};
    }
    case Edit::Upload:
        // Uploads return from here, so the text length and control character checks below do not
        // apply to them.
        if (!value.isString() || !isOwnUpload(c, value.toString()))
            return str("背景图片不是你上传的图片");
        return {};
    default:
        break;
    }
    // Numbers and null stop here, so a "qq" sent as a bare JSON number is refused even when its
    // digits are fine.
    if (!value.isString())
        return QStringLiteral("%1 应为文字").arg(key);
    const QString text = value.toString();
    if (text.size() > kMaxEditText || hasControl(text))
        return QStringLiteral("%1 的内容无效").arg(key);
    switch (kind) {
    case Edit::Name:
        return nameRefusal(text);
    case Edit::Phone:
        // Takes 8 to 11 digits. Empty text fails on its length, so a phone number can be replaced
        // but not cleared, whereas "qq", "email" and "birthday" may be emptied.
        if (!allDigits(text) || text.size() < 8 || text.size() > 11)
            return str("手机号码格式不正确");
        break;
    case Edit::Digits:
        if (!allDigits(text))
            return QStringLiteral("%1 只能是数字").arg(key);
        break;
    case Edit::Email:
        // Needs exactly one @ with something on both sides: "a@b" passes, while "a@", "@b" and
        // "a@b@c" do not.
        if (!text.isEmpty() && (text.count(QLatin1Char('@')) != 1 || text.startsWith(QLatin1Char('@')) ||
                                text.endsWith(QLatin1Char('@'))))
            return str("邮箱格式不正确");
        break;
    case Edit::Day:
        // The text must parse as an ISO date that exists in the calendar, so 30 February is
        // refused.
        if (!text.isEmpty() && !QDate::fromString(text, Qt::ISODate).isValid())
            return str("生日格式不正确");
        break;
    default:
        break;
    }
    return {};
}

HttpReply editUser(ActionContext &c)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user)
        return missing(QStringLiteral("users %1").arg(c.user));
    if (!c.request.json.isObject())
        return badRequest(str("请求内容无效"));
    const QJsonObject changes = c.request.json.toObject();
    // The body may repeat the user's own id, but any other is turned down. The record changed is
    // the one of c.user in either case.
    if (changes.contains(QStringLiteral("id")) &&
        SampleStore::idText(changes.value(QStringLiteral("id"))) != c.user)
        return badRequest(str("只能修改自己的资料"));
    // A new picture comes as the id of its upload: it becomes the user's
    // picture, in the lists and at full size.
    const QString imageId = bodyText(c, "imageId");
    const QString picture = imageId.isEmpty() ? QString() : uploadedFile(c, imageId);
    if (!imageId.isEmpty() && picture.isEmpty())
        return refusal(str("头像图片不存在"));
    // An id with no file behind it was refused above; this catches an existing upload that belongs
    // to someone else.
    if (!picture.isEmpty() && !isOwnUpload(c, picture))
        return notAllowed(str("只能用自己上传的图片作头像"));
    // Checked values gather here first, and the user record is written only after the loop. A body
    // with a good address and a bad email therefore changes neither.
    QJsonObject kept;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == QLatin1String("id") || it.key() == QLatin1String("imageId"))
            continue;
        if (!editableKeys().contains(it.key()))
            return badRequest(QStringLiteral("不能修改 %1").arg(it.key()));
        QJsonValue value;
        if (const QString why = editRefusal(c, it.key(), it.value(), &value); !why.isEmpty()) {
            // What the profile's own rows let a user type is told as the
            // app tells a refusal; the rest no app sends.
            const Edit kind = editableKeys().value(it.key());
            return kind == Edit::Name || kind == Edit::Email ? refusal(why) : badRequest(why);
        }
        kept.insert(it.key(), value);
    }
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // The day arrives as "birthday" but is stored as "birthdayFormat", the key registerUser
        // also uses.
        if (it.key() == QLatin1String("birthday"))
            user->insert(QStringLiteral("birthdayFormat"), it.value());
        else
            user->insert(it.key(), it.value());
    }
    if (!picture.isEmpty()) {
        user->insert(QStringLiteral("userImgUrl"), picture);
        user->insert(QStringLiteral("maxImageUrl"), picture);
    }
    return ok();
}

// --- shields ----------------------------------------------------------------

// Whom the user shields: "shields" of their user record, never shown.
HttpReply shield(ActionContext &c, bool on)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    const QString other = lastSegment(c.request);
    if (!user || !c.store.find(kUsers, other))
        return missing(QStringLiteral("users %1").arg(other));
    if (other == c.user)
        return refusal(str("不能屏蔽自己"));
    // toggleIn flips membership, so it is called only when the present state differs from the
    // wanted one. Shielding someone twice leaves them shielded instead of undoing the first call.
    if (SampleStore::contains(user->value(kShields), other) != on)
        SampleStore::toggleIn(*user, kShields, other);
    return ok();
}

HttpReply shieldList(ActionContext &c)
{
    const QJsonObject *user = c.store.find(kUsers, c.user);
    QList<QJsonObject> found;
    for (const QJsonValue &id : user ? user->value(kShields).toArray() : QJsonArray()) {
        // Ids whose user is no longer in the store are skipped, and an unknown caller gets an
        // empty list.
        if (const QJsonObject *other = c.store.find(kUsers, SampleStore::idText(id)))
            found.append(*other);
    }
    return pageReply(c, kUsers, found);
}

// --- users ------------------------------------------------------------------

HttpReply userDetail(ActionContext &c)
{
    const QJsonObject *user = c.store.find(kUsers, lastSegment(c.request));
    if (!user)
        return missing(QStringLiteral("users %1").arg(lastSegment(c.request)));
    // The record goes through view() with the asking user's id rather than out as stored.
    // "daySign" compares ISO text with today by clockNow(), so a user without a "signDate" reads
    // as not signed in today.
    return HttpReply::json(
        QJsonObject{{QStringLiteral("userInfo"), c.store.view(kUsers, *user, c.user)},
                    {QStringLiteral("daySign"), user->value(QStringLiteral("signDate")).toString() ==
                                                    clockNow().date().toString(Qt::ISODate)},
                    {QStringLiteral("suggestionUserRoleList"),
                     user->value(QStringLiteral("suggestionUserRoleList")).toArray()}});
}

HttpReply follow(ActionContext &c, bool on)
{
    QJsonObject *user = c.store.find(kUsers, lastSegment(c.request));
    if (!user)
        return missing(QStringLiteral("users %1").arg(lastSegment(c.request)));
    // The follower's id is added to the followed user's "fans"; the follower's own record does not
    // change. The comparison with on makes a repeated follow or unfollow harmless, as in shield().
    if (SampleStore::contains(user->value(QStringLiteral("fans")), c.user) != on)
        SampleStore::toggleIn(*user, QStringLiteral("fans"), c.user);
    return ok();
}

// Whom the user of the body's "id" follows (fans: who follows them),
// narrowed by "userName".
HttpReply followList(ActionContext &c, bool fans)
{
    QString of = bodyText(c, "id");
    if (of.isEmpty())
        of = c.user;
    const QJsonObject *person = c.store.find(kUsers, of);
    const QString name = bodyText(c, "userName");
    QList<QJsonObject> found;
    for (const QJsonObject &user : c.store.records(kUsers)) {
        const QString id = SampleStore::idText(user.value(QStringLiteral("id")));
        // Both directions are read from "fans". If user 3 has 5 among their fans, asking for the
        // fans of 3 finds 5, and asking whom 5 follows finds 3 by looking through every user's
        // fans. An unknown person has no fans.
        const bool related = fans ? person && SampleStore::contains(person->value(QStringLiteral("fans")), id)
                                  : SampleStore::contains(user.value(QStringLiteral("fans")), of);
        // The name filter is a case-sensitive substring match, and an empty one lets everybody
        // related through.
        if (related && (name.isEmpty() || user.value(QStringLiteral("userName")).toString().contains(name)))
            found.append(user);
    }
    return pageReply(c, kUsers, found);
}

HttpReply followedShares(ActionContext &c)
{
    QList<QJsonObject> found;
    for (const QJsonObject &share : c.store.records(kShares)) {
        const QJsonObject *author =
            c.store.find(kUsers, SampleStore::idText(share.value(QStringLiteral("createBy"))));
        // A share whose author is not in the store is left out; the others keep the store's order.
        if (author && SampleStore::contains(author->value(QStringLiteral("fans")), c.user))
            found.append(share);
    }
    return pageReply(c, kShares, found);
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The paired actions share one function, and a small lambda fixes its flag because a
// table entry is called with the context alone. A new handler needs an entry here to be found by
// name.
const QHash<QString, SampleAction> &accountActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("login"), login},
        {QStringLiteral("checkLoginName"), checkLoginName},
        {QStringLiteral("checkCode"), checkCode},
        {QStringLiteral("sendCode"), sendCode},
        {QStringLiteral("register"), registerUser},
        {QStringLiteral("resetPassword"), resetPassword},
        {QStringLiteral("changePassword"), changePassword},
        {QStringLiteral("editUser"), editUser},
        {QStringLiteral("userDetail"), userDetail},
        {QStringLiteral("follow"), [](ActionContext &c) { return follow(c, true); }},
        {QStringLiteral("unfollow"), [](ActionContext &c) { return follow(c, false); }},
        {QStringLiteral("followedUsers"), [](ActionContext &c) { return followList(c, false); }},
        {QStringLiteral("fans"), [](ActionContext &c) { return followList(c, true); }},
        {QStringLiteral("followedShares"), followedShares},
        {QStringLiteral("shield"), [](ActionContext &c) { return shield(c, true); }},
        {QStringLiteral("unshield"), [](ActionContext &c) { return shield(c, false); }},
        {QStringLiteral("shieldList"), shieldList},
    };
    return actions;
}

} // namespace kerav::sample
