#include "SampleKit.h"

#include <QDate>
#include <QJsonDocument>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

const QString kSmsCode = QStringLiteral("123456");
const QString kShields = QStringLiteral("shields");

QJsonObject *userByLogin(SampleStore &store, const QString &loginName)
{
    for (QJsonObject &user : store.records(kUsers)) {
        if (!loginName.isEmpty() && user.value(QStringLiteral("loginName")).toString() == loginName)
            return &user;
    }
    return nullptr;
}

HttpReply login(ActionContext &c)
{
    const QJsonObject *user = userByLogin(c.store, bodyText(c, "username"));
    if (!user || user->value(QStringLiteral("password")).toString() != bodyText(c, "password"))
        return refusal(str("用户名或密码错误"));
    const QString id = SampleStore::idText(user->value(QStringLiteral("id")));
    QJsonObject reply = QJsonDocument::fromJson(c.base.body).object();
    reply.insert(QStringLiteral("id"), number(id));
    // A user who registered without a real name still has to complete the profile.
    reply.insert(QStringLiteral("trueNameCheck"), user->value(QStringLiteral("trueName")).toString().isEmpty()
                                                      ? QStringLiteral("false")
                                                      : QStringLiteral("true"));
    return HttpReply::json(reply)
        .cookie("JSESSIONID", "sample-" + id.toUtf8())
        .cookie("nsid", "sample-chat-" + id.toUtf8());
}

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
    if (bodyText(c, "validateCode") != kSmsCode)
        return refusal(str("验证码错误"));
    const QString loginName = bodyText(c, "loginName");
    if (loginName.isEmpty() || userByLogin(c.store, loginName))
        return refusal(str("该手机号已注册"));
    QString department;
    for (const QJsonObject &dept : c.store.records(QStringLiteral("departments"))) {
        if (SampleStore::idText(dept.value(QStringLiteral("id"))) == bodyText(c, "departmentId"))
            department = dept.value(QStringLiteral("departmentName")).toString();
    }
    const qint64 id = c.store.nextId(kUsers);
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

HttpReply resetPassword(ActionContext &c)
{
    if (bodyText(c, "validateCode") != kSmsCode)
        return refusal(str("验证码错误"));
    QJsonObject *user = userByLogin(c.store, bodyText(c, "loginName"));
    if (!user)
        return refusal(str("该手机号未注册"));
    user->insert(QStringLiteral("password"), bodyText(c, "plainPassword"));
    return ok();
}

HttpReply changePassword(ActionContext &c)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user || user->value(QStringLiteral("password")).toString() != bodyText(c, "password"))
        return refusal(str("原密码错误"));
    user->insert(QStringLiteral("password"), bodyText(c, "plainPassword"));
    return ok();
}

HttpReply editUser(ActionContext &c)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user)
        return missing(QStringLiteral("users %1").arg(c.user));
    const QJsonObject changes = c.request.json.toObject();
    // A new picture comes as the id of its upload: it becomes the user's
    // picture, in the lists and at full size.
    const QString imageId = bodyText(c, "imageId");
    const QString picture = imageId.isEmpty() ? QString() : uploadedFile(c, imageId);
    if (!imageId.isEmpty() && picture.isEmpty())
        return refusal(str("头像图片不存在"));
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == QLatin1String("birthday"))
            user->insert(QStringLiteral("birthdayFormat"), it.value());
        else if (it.key() != QLatin1String("id") && it.key() != QLatin1String("imageId"))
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
    if (SampleStore::contains(user->value(kShields), other) != on)
        SampleStore::toggleIn(*user, kShields, other);
    return ok();
}

HttpReply shieldList(ActionContext &c)
{
    const QJsonObject *user = c.store.find(kUsers, c.user);
    QList<QJsonObject> found;
    for (const QJsonValue &id : user ? user->value(kShields).toArray() : QJsonArray()) {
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
        const bool related = fans ? person && SampleStore::contains(person->value(QStringLiteral("fans")), id)
                                  : SampleStore::contains(user.value(QStringLiteral("fans")), of);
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
        if (author && SampleStore::contains(author->value(QStringLiteral("fans")), c.user))
            found.append(share);
    }
    return pageReply(c, kShares, found);
}

} // namespace

const QHash<QString, SampleAction> &accountActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("login"), login},
        {QStringLiteral("checkLoginName"), checkLoginName},
        {QStringLiteral("checkCode"), checkCode},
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
