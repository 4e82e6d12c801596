#include "SampleActions.h"

#include "SampleComposers.h"
#include "SampleMeeting.h"
#include "SampleMessages.h"
#include "SamplePublish.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace kerav::sample {

using test::HttpReply;
using test::HttpRequest;

namespace {

const QString kUsers = QStringLiteral("users");
const QString kShares = QStringLiteral("shares");
const QString kComments = QStringLiteral("comments");
const QString kAnswers = QStringLiteral("answers");
const QString kMessages = QStringLiteral("chatMessages");
const QString kSessions = QStringLiteral("chatSessions");
const QString kSmsCode = QStringLiteral("123456");
// A chat history page, newest last; older pages go back from the first one.
constexpr qsizetype kChatPageSize = 20;

QString str(const char *text)
{
    return QString::fromUtf8(text);
}

QJsonValue body(const ActionContext &c, const char *key)
{
    return c.request.json.toObject().value(QLatin1String(key));
}

QString bodyText(const ActionContext &c, const char *key)
{
    return SampleStore::idText(body(c, key));
}

QString lastSegment(const HttpRequest &request)
{
    return request.plainPath().section(QLatin1Char('/'), -1);
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonValue number(const QString &id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    return ok ? QJsonValue(n) : QJsonValue(id);
}

HttpReply ok()
{
    return HttpReply::json(QJsonObject());
}

HttpReply pageReply(const ActionContext &c, const QString &collection, const QList<QJsonObject> &records)
{
    QList<QJsonObject> views;
    for (const QJsonObject &record : records)
        views.append(c.store.view(collection, record, c.user));
    return HttpReply::json(pageOf(views, c.request));
}

QJsonObject *userByLogin(SampleStore &store, const QString &loginName)
{
    for (QJsonObject &user : store.records(kUsers)) {
        if (!loginName.isEmpty() && user.value(QStringLiteral("loginName")).toString() == loginName)
            return &user;
    }
    return nullptr;
}

void adjust(QJsonObject &record, const QString &key, int by)
{
    record.insert(key, qMax<qint64>(0, record.value(key).toVariant().toLongLong() + by));
}

// --- accounts -------------------------------------------------------------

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
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == QLatin1String("birthday"))
            user->insert(QStringLiteral("birthdayFormat"), it.value());
        else if (it.key() != QLatin1String("id") && it.key() != QLatin1String("imageId"))
            user->insert(it.key(), it.value());
    }
    return ok();
}

// --- users ------------------------------------------------------------------

HttpReply userDetail(ActionContext &c)
{
    const QJsonObject *user = c.store.find(kUsers, lastSegment(c.request));
    if (!user)
        return missing(QStringLiteral("users %1").arg(lastSegment(c.request)));
    return HttpReply::json(QJsonObject{{QStringLiteral("userInfo"), c.store.view(kUsers, *user, c.user)},
                                       {QStringLiteral("daySign"), false},
                                       {QStringLiteral("suggestionUserRoleList"), QJsonArray()}});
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

// The users of a record's "praisedBy", as the praise lists read them.
HttpReply praisers(ActionContext &c, const QString &collection)
{
    const QJsonObject *record = c.store.find(collection, bodyText(c, "id"));
    if (!record)
        return missing(QStringLiteral("%1 %2").arg(collection, bodyText(c, "id")));
    QList<QJsonObject> found;
    for (const QJsonValue &id : record->value(QStringLiteral("praisedBy")).toArray()) {
        const QJsonObject *user = c.store.find(kUsers, SampleStore::idText(id));
        if (!user)
            continue;
        found.append(QJsonObject{{QStringLiteral("id"), user->value(QStringLiteral("id"))},
                                 {QStringLiteral("aliasName"), user->value(QStringLiteral("userName"))},
                                 {QStringLiteral("imageUrl"), user->value(QStringLiteral("userImgUrl"))},
                                 {QStringLiteral("title"), user->value(QStringLiteral("title"))},
                                 {QStringLiteral("orgId"), user->value(QStringLiteral("orgId"))}});
    }
    return HttpReply::json(pageOf(found, c.request));
}

// --- shares -------------------------------------------------------------------

// Praise on and off: {"id": ...} while praised, {} once taken back.
HttpReply praise(ActionContext &c, const QString &collection)
{
    QJsonObject *record = c.store.find(collection, lastSegment(c.request));
    if (!record)
        return missing(QStringLiteral("%1 %2").arg(collection, lastSegment(c.request)));
    const bool on = SampleStore::toggleIn(*record, QStringLiteral("praisedBy"), c.user);
    adjust(*record, QStringLiteral("praiseCount"), on ? 1 : -1);
    if (!on)
        return ok();
    return HttpReply::json(QJsonObject{{QStringLiteral("id"), record->value(QStringLiteral("id"))}});
}

HttpReply addComment(ActionContext &c, const QString &postKey, const QString &textKey,
                     const QString &parentKey, const QString &postCollection)
{
    const QString postId = bodyText(c, postKey.toUtf8().constData());
    QJsonObject *post = c.store.find(postCollection, postId);
    QString key = postKey;
    // An answer's comments come to the share's call with the answer's id.
    if (!post && (post = c.store.find(kAnswers, postId)))
        key = QStringLiteral("answerId");
    if (!post)
        return missing(QStringLiteral("%1 %2").arg(postCollection, postId));
    const QString text = bodyText(c, textKey.toUtf8().constData());
    if (text.trimmed().isEmpty())
        return refusal(str("评论内容不能为空"));
    const QJsonObject *user = c.store.find(kUsers, c.user);
    QJsonObject comment{
        {QStringLiteral("id"), c.store.nextId(kComments)},
        {key, number(postId)},
        {QStringLiteral("userId"), number(c.user)},
        {QStringLiteral("userNickname"), user ? user->value(QStringLiteral("userName")) : QJsonValue()},
        {QStringLiteral("userImgUrl"), user ? user->value(QStringLiteral("userImgUrl")) : QJsonValue()},
        {QStringLiteral("commentText"), text},
        {QStringLiteral("commentHtml"), text},
        {QStringLiteral("createDate"), now()},
        {QStringLiteral("praiseCount"), 0},
    };
    const QString parentId = bodyText(c, parentKey.toUtf8().constData());
    if (!parentId.isEmpty()) {
        const QJsonObject *parent = c.store.find(kComments, parentId);
        if (!parent)
            return missing(QStringLiteral("comments %1").arg(parentId));
        comment.insert(QStringLiteral("parentId"), number(parentId));
        comment.insert(QStringLiteral("parentUserId"), parent->value(QStringLiteral("userId")));
        comment.insert(QStringLiteral("parentUserName"), parent->value(QStringLiteral("userNickname")));
    }
    // Newest first, as the lists show them.
    c.store.records(kComments).prepend(comment);
    adjust(*post, QStringLiteral("commentCount"), 1);
    return HttpReply::json(c.store.view(kComments, comment, c.user));
}

HttpReply deleteComment(ActionContext &c)
{
    auto &comments = c.store.records(kComments);
    for (qsizetype i = 0; i < comments.size(); ++i) {
        const QJsonObject comment = comments.at(i);
        if (SampleStore::idText(comment.value(QStringLiteral("id"))) != lastSegment(c.request))
            continue;
        if (SampleStore::idText(comment.value(QStringLiteral("userId"))) != c.user)
            return refusal(str("只能删除自己的评论"));
        comments.removeAt(i);
        for (const QString &key : {QStringLiteral("blogId"), QStringLiteral("activityId")}) {
            if (QJsonObject *post = c.store.find(kShares, SampleStore::idText(comment.value(key))))
                adjust(*post, QStringLiteral("commentCount"), -1);
        }
        return ok();
    }
    return missing(QStringLiteral("comments %1").arg(lastSegment(c.request)));
}

QJsonObject *shareOfVote(SampleStore &store, const QString &voteId)
{
    for (QJsonObject &share : store.records(kShares)) {
        const QJsonValue vote = share.value(QStringLiteral("vote"));
        if (vote.isObject() && SampleStore::idText(vote.toObject().value(QStringLiteral("id"))) == voteId)
            return &share;
    }
    return nullptr;
}

HttpReply vote(ActionContext &c)
{
    QJsonObject *share = shareOfVote(c.store, bodyText(c, "id"));
    if (!share)
        return messageVote(c);
    QJsonObject vote = share->value(QStringLiteral("vote")).toObject();
    if (SampleStore::contains(vote.value(QStringLiteral("votedBy")), c.user))
        return refusal(str("您已经投过票了"));
    QStringList chosen;
    for (const QJsonValue &id : body(c, "voteOpionIdArr").toArray())
        chosen.append(SampleStore::idText(id));
    QJsonArray options = vote.value(QStringLiteral("voteOptionList")).toArray();
    qint64 counted = 0;
    for (qsizetype i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        if (!chosen.contains(SampleStore::idText(option.value(QStringLiteral("id")))))
            continue;
        SampleStore::toggleIn(option, QStringLiteral("votedBy"), c.user);
        adjust(option, QStringLiteral("count"), 1);
        options.replace(i, option);
        ++counted;
    }
    if (counted == 0)
        return refusal(str("请选择投票项"));
    vote.insert(QStringLiteral("voteOptionList"), options);
    SampleStore::toggleIn(vote, QStringLiteral("votedBy"), c.user);
    adjust(vote, QStringLiteral("voteTotal"), int(counted));
    adjust(vote, QStringLiteral("numberPeople"), 1);
    share->insert(QStringLiteral("vote"), vote);
    return ok();
}

HttpReply collect(ActionContext &c, const QString &id, bool on)
{
    QJsonObject *share = c.store.find(kShares, id);
    if (!share)
        return missing(QStringLiteral("shares %1").arg(id));
    if (SampleStore::contains(share->value(QStringLiteral("storedBy")), c.user) != on) {
        SampleStore::toggleIn(*share, QStringLiteral("storedBy"), c.user);
        adjust(*share, QStringLiteral("storeCount"), on ? 1 : -1);
    }
    return ok();
}

HttpReply snapshot(ActionContext &c)
{
    const QString id = bodyText(c, "targetId");
    const bool answer = bodyText(c, "targetType") == QLatin1String("A");
    const QJsonObject *record = c.store.find(answer ? kAnswers : kShares, id);
    if (!record)
        return missing(QStringLiteral("share %1").arg(id));
    QString text =
        record->value(answer ? QStringLiteral("answerText") : QStringLiteral("streamText")).toString();
    return HttpReply::json(QJsonObject{
        {QStringLiteral("link"), QStringLiteral("snapshot/%1.html").arg(id)},
        {QStringLiteral("picture"), QString()},
        {QStringLiteral("title"), record->value(QStringLiteral("titleName")).toString()},
        {QStringLiteral("snapDes"), text.left(60)},
    });
}

// --- uploads ------------------------------------------------------------------

// Keeps each part and answers its record; the file is then served at its path
// under the REST base the upload came to.
HttpReply upload(ActionContext &c)
{
    // Files are served beside the upload path ("/kvr/upload", "/kvr/upload-card").
    const QString base = c.request.plainPath().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
    QJsonArray files;
    for (const HttpRequest::Part &part : c.request.parts) {
        const qint64 id = 9001 + c.store.fileCount();
        QString suffix = QFileInfo(part.fileName).suffix().toLower();
        suffix.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
        const QString path = QStringLiteral("upload/sample/%1%2")
                                 .arg(id)
                                 .arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        const bool image = part.contentType.startsWith(QLatin1String("image/")) ||
                           QStringList{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("gif")}
                               .contains(suffix);
        c.store.putFile(base + path, part.contentType.toUtf8(), part.data);
        files.append(
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("sign"), image ? QStringLiteral("image") : QStringLiteral("file")},
                        {QStringLiteral("img"), path},
                        {QStringLiteral("img-mid"), path},
                        {QStringLiteral("img-min"), path},
                        {QStringLiteral("size"), part.data.size()}});
    }
    if (files.isEmpty())
        return refusal(str("没有收到文件"));
    return HttpReply::json(files);
}

// --- chat -------------------------------------------------------------------

QString nodeOf(const QString &userId)
{
    return QStringLiteral("node-") + userId;
}

bool isGroupMessage(const QJsonObject &message)
{
    return message.contains(QStringLiteral("toTeamId"));
}

QString field(const QJsonObject &record, const char *key)
{
    return SampleStore::idText(record.value(QLatin1String(key)));
}

// A page of a conversation: the newest messages up to "startDate", pages
// going back from there, each page oldest first.
HttpReply historyPage(ActionContext &c, const std::function<bool(const QJsonObject &)> &inConversation)
{
    const qint64 start = body(c, "startDate").toVariant().toLongLong();
    const qint64 page = qMax<qint64>(1, body(c, "pageNum").toVariant().toLongLong());
    QList<QJsonObject> messages;
    for (const QJsonObject &message : c.store.records(kMessages)) {
        if (inConversation(message) &&
            (start <= 0 || message.value(QStringLiteral("createDate")).toVariant().toLongLong() <= start))
            messages.append(message);
    }
    const qsizetype end = messages.size() - (page - 1) * kChatPageSize;
    QJsonArray out;
    for (qsizetype i = qMax<qsizetype>(0, end - kChatPageSize); i < end; ++i)
        out.append(messages.at(i));
    return HttpReply::json(out);
}

HttpReply singleHistory(ActionContext &c)
{
    const QString peer = bodyText(c, "refId");
    const QString me = c.user;
    return historyPage(c, [&](const QJsonObject &m) {
        if (isGroupMessage(m))
            return false;
        const QString from = field(m, "fromUserId");
        const QString to = field(m, "toUserId");
        return (from == me && to == peer) || (from == peer && to == me);
    });
}

HttpReply groupHistory(ActionContext &c)
{
    const QString team = bodyText(c, "refId");
    const QString node = bodyText(c, "id");
    return historyPage(c, [&](const QJsonObject &m) {
        return isGroupMessage(m) && ((!team.isEmpty() && field(m, "toTeamId") == team) ||
                                     (!node.isEmpty() && field(m, "to") == node));
    });
}

HttpReply sessions(ActionContext &c)
{
    QJsonArray out;
    for (const QJsonObject &session : c.store.records(kSessions)) {
        if (session.value(QStringLiteral("isGroup")).toBool() || field(session, "fromRefId") == c.user ||
            field(session, "toRefId") == c.user)
            out.append(session);
    }
    return HttpReply::json(out);
}

// The message as the history gives it back, from what the app sent.
QJsonObject messageFrom(ActionContext &c, bool single)
{
    const QJsonObject *me = c.store.find(kUsers, c.user);
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    const int type = bodyText(c, "type").toInt();
    QJsonObject m{
        {QStringLiteral("id"), QStringLiteral("m%1").arg(c.store.records(kMessages).size() + 1)},
        {QStringLiteral("fromUserId"), number(c.user)},
        {QStringLiteral("from"), nodeOf(c.user)},
        {QStringLiteral("fromUserName"), me ? me->value(QStringLiteral("userName")) : QJsonValue()},
        {QStringLiteral("fromUserPhoto"), me ? me->value(QStringLiteral("userImgUrl")) : QJsonValue()},
        {QStringLiteral("createDate"), at},
        {QStringLiteral("createDateFmt"),
         QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("type"), type},
        {QStringLiteral("to"), bodyText(c, "to")},
    };
    if (single)
        m.insert(QStringLiteral("toUserId"), number(bodyText(c, "toUserId")));
    else
        m.insert(QStringLiteral("toTeamId"), number(bodyText(c, "toTeamId")));
    const QJsonValue paths = body(c, "filePath");
    switch (type) {
    case 1: // picture: full and middle size
        m.insert(QStringLiteral("filePathUri"), paths.toArray().at(0));
        m.insert(QStringLiteral("filePathMidUri"), paths.toArray().at(1));
        break;
    case 2: // file
        m.insert(QStringLiteral("filePathUri"), paths);
        m.insert(QStringLiteral("fileName"), body(c, "fileName"));
        m.insert(QStringLiteral("fileId"), body(c, "fileId"));
        if (const auto *file = c.store.file(QStringLiteral("/kvr/") + paths.toString()))
            m.insert(QStringLiteral("fileLength"), file->second.size());
        break;
    case 3: // voice: its seconds in "content"
        m.insert(QStringLiteral("content"), body(c, "content"));
        m.insert(QStringLiteral("filePath"), QJsonArray{paths});
        m.insert(QStringLiteral("fileName"), body(c, "fileName"));
        m.insert(QStringLiteral("fileId"), body(c, "fileId"));
        break;
    default:
        m.insert(QStringLiteral("contentText"), body(c, "content"));
        break;
    }
    return m;
}

// The session of the conversation moves to the top with the message as its last line.
void touchSession(ActionContext &c, const QJsonObject &m, bool single)
{
    auto &all = c.store.records(kSessions);
    QJsonObject session;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QJsonObject s = all.at(i);
        const bool same =
            single ? !s.value(QStringLiteral("isGroup")).toBool() &&
                         ((field(s, "fromRefId") == c.user && field(s, "toRefId") == field(m, "toUserId")) ||
                          (field(s, "toRefId") == c.user && field(s, "fromRefId") == field(m, "toUserId")))
                   : s.value(QStringLiteral("isGroup")).toBool() &&
                         (field(s, "toRefId") == field(m, "toTeamId") || field(s, "to") == field(m, "to"));
        if (same) {
            session = s;
            all.removeAt(i);
            break;
        }
    }
    session.insert(QStringLiteral("isGroup"), !single);
    session.insert(QStringLiteral("fromRefId"), m.value(QStringLiteral("fromUserId")));
    session.insert(QStringLiteral("from"), m.value(QStringLiteral("from")));
    session.insert(QStringLiteral("fromNickName"), m.value(QStringLiteral("fromUserName")));
    if (single) {
        const QString peer = field(m, "toUserId");
        session.insert(QStringLiteral("toRefId"), number(peer));
        session.insert(QStringLiteral("to"), nodeOf(peer));
        session.insert(QStringLiteral("toNickName"), c.store.userName(peer));
    } else if (!session.contains(QStringLiteral("toRefId"))) {
        session.insert(QStringLiteral("toRefId"), m.value(QStringLiteral("toTeamId")));
        session.insert(QStringLiteral("to"), m.value(QStringLiteral("to")));
    }
    session.insert(QStringLiteral("dateFmt"), m.value(QStringLiteral("createDateFmt")));
    session.insert(QStringLiteral("type"), m.value(QStringLiteral("type")));
    session.insert(QStringLiteral("contentText"), m.value(QStringLiteral("contentText")));
    all.prepend(session);
}

HttpReply send(ActionContext &c, bool single)
{
    if (single ? bodyText(c, "toUserId").isEmpty()
               : bodyText(c, "toTeamId").isEmpty() && bodyText(c, "to").isEmpty())
        return refusal(str("没有收信人"));
    const QJsonObject m = messageFrom(c, single);
    c.store.records(kMessages).append(m);
    touchSession(c, m, single);
    return ok();
}

HttpReply whisperSet(ActionContext &c)
{
    const QString peer = bodyText(c, "refId").isEmpty() ? bodyText(c, "id").remove(QStringLiteral("node-"))
                                                        : bodyText(c, "refId");
    const QJsonObject *user = c.store.find(kUsers, peer);
    if (!user)
        return missing(QStringLiteral("users %1").arg(peer));
    bool stick = false;
    for (const QJsonObject &s : c.store.records(kSessions)) {
        if (!s.value(QStringLiteral("isGroup")).toBool() &&
            (field(s, "fromRefId") == peer || field(s, "toRefId") == peer))
            stick = s.value(QStringLiteral("stick")).toBool();
    }
    return HttpReply::json(
        QJsonObject{{QStringLiteral("_id"), nodeOf(peer)},
                    {QStringLiteral("nickName"), user->value(QStringLiteral("userName"))},
                    {QStringLiteral("profilePhoto"), user->value(QStringLiteral("userImgUrl"))},
                    {QStringLiteral("stick"), stick},
                    {QStringLiteral("enablePush"), true}});
}

HttpReply removeSession(ActionContext &c)
{
    const QString id = bodyText(c, "id");
    auto &all = c.store.records(kSessions);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QJsonObject s = all.at(i);
        const bool group = s.value(QStringLiteral("isGroup")).toBool();
        const bool same = group ? field(s, "to") == id
                                : (field(s, "from") == id && field(s, "toRefId") == c.user) ||
                                      (field(s, "to") == id && field(s, "fromRefId") == c.user);
        if (same) {
            all.removeAt(i);
            return ok();
        }
    }
    return ok();
}

HttpReply stick(ActionContext &c)
{
    const bool on = bodyText(c, "set") == QLatin1String("add");
    const bool group = bodyText(c, "type") == QLatin1String("G");
    const QString id = bodyText(c, "id");
    const QString refId = bodyText(c, "refId");
    for (QJsonObject &s : c.store.records(kSessions)) {
        const bool same = group ? s.value(QStringLiteral("isGroup")).toBool() &&
                                      (field(s, "to") == id || field(s, "toRefId") == refId)
                                : !s.value(QStringLiteral("isGroup")).toBool() &&
                                      (field(s, "fromRefId") == refId || field(s, "toRefId") == refId);
        if (same)
            s.insert(QStringLiteral("stick"), on);
    }
    return ok();
}

} // namespace

HttpReply refusal(const QString &message)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), message}}, 201);
}

HttpReply missing(const QString &what)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no sample record: ") + what}},
                           404);
}

QJsonValue requestValue(const HttpRequest &request, const QString &source, const QString &user)
{
    if (source == QLatin1String("$path"))
        return lastSegment(request);
    if (source == QLatin1String("$user"))
        return user;
    if (source.startsWith(QLatin1String("$query.")))
        return request.query.queryItemValue(source.mid(7), QUrl::FullyDecoded);
    if (source.startsWith(QLatin1String("$body"))) {
        QJsonValue value = request.json;
        for (const QString &key : source.mid(6).split(QLatin1Char('.'), Qt::SkipEmptyParts))
            value = value.toObject().value(key);
        return value;
    }
    return source;
}

QJsonObject pageOf(const QList<QJsonObject> &records, const HttpRequest &request)
{
    const QJsonObject in = request.json.toObject();
    const QJsonObject info = in.value(QStringLiteral("pageInfo")).isObject()
                                 ? in.value(QStringLiteral("pageInfo")).toObject()
                                 : in;
    QJsonValue number = info.value(QStringLiteral("pageNumber"));
    if (number.isUndefined())
        number = info.value(QStringLiteral("pageNum"));
    const qint64 total = records.size();
    qint64 page = 1;
    qint64 size = qMax<qint64>(1, total);
    if (!number.isUndefined()) {
        page = qMax<qint64>(1, number.toVariant().toLongLong());
        const qint64 asked = info.value(QStringLiteral("pageSize")).toVariant().toLongLong();
        size = asked > 0 ? asked : 10;
    }
    QJsonArray content;
    const qint64 first = qMin(total, (page - 1) * size);
    const qint64 end = qMin(total, first + size);
    for (qint64 i = first; i < end; ++i)
        content.append(records.at(i));
    return QJsonObject{{QStringLiteral("content"), content},
                       {QStringLiteral("lastPage"), end >= total},
                       {QStringLiteral("totalElements"), total},
                       {QStringLiteral("totalPages"), (total + size - 1) / size},
                       {QStringLiteral("number"), page}};
}

const QHash<QString, SampleAction> &sampleActions()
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
        {QStringLiteral("sharePraisers"), [](ActionContext &c) { return praisers(c, kShares); }},
        {QStringLiteral("answerPraisers"), [](ActionContext &c) { return praisers(c, kAnswers); }},
        {QStringLiteral("praiseShare"), [](ActionContext &c) { return praise(c, kShares); }},
        {QStringLiteral("praiseAnswer"), [](ActionContext &c) { return praise(c, kAnswers); }},
        {QStringLiteral("praiseComment"), [](ActionContext &c) { return praise(c, kComments); }},
        {QStringLiteral("addComment"),
         [](ActionContext &c) {
             return addComment(c, QStringLiteral("blogId"), QStringLiteral("commentHtml"),
                               QStringLiteral("parentId"), kShares);
         }},
        {QStringLiteral("addActivityComment"),
         [](ActionContext &c) {
             return addComment(c, QStringLiteral("activityId"), QStringLiteral("content"),
                               QStringLiteral("refId"), kShares);
         }},
        {QStringLiteral("deleteComment"), deleteComment},
        {QStringLiteral("vote"), vote},
        {QStringLiteral("collect"), [](ActionContext &c) { return collect(c, bodyText(c, "refId"), true); }},
        {QStringLiteral("uncollect"),
         [](ActionContext &c) { return collect(c, lastSegment(c.request), false); }},
        {QStringLiteral("snapshot"), snapshot},
        {QStringLiteral("upload"), upload},
        {QStringLiteral("publishShare"), publishShare},
        {QStringLiteral("saveQuestion"), saveQuestion},
        {QStringLiteral("saveAnswer"), saveAnswer},
        {QStringLiteral("chatSessions"), sessions},
        {QStringLiteral("singleHistory"), singleHistory},
        {QStringLiteral("groupHistory"), groupHistory},
        {QStringLiteral("sendSingle"), [](ActionContext &c) { return send(c, true); }},
        {QStringLiteral("sendGroup"), [](ActionContext &c) { return send(c, false); }},
        {QStringLiteral("whisperSet"), whisperSet},
        {QStringLiteral("removeSession"), removeSession},
        {QStringLiteral("stick"), stick},
        {QStringLiteral("messageBox"), messageBox},
        {QStringLiteral("messageThread"), messageThread},
        {QStringLiteral("messageDetail"), messageDetail},
        {QStringLiteral("deleteMessage"), deleteMessage},
        {QStringLiteral("starMessage"), [](ActionContext &c) { return starMessage(c, true); }},
        {QStringLiteral("unstarMessage"), [](ActionContext &c) { return starMessage(c, false); }},
        {QStringLiteral("scheduleReply"), scheduleReply},
        {QStringLiteral("drawLottery"), drawLottery},
        {QStringLiteral("activityHome"), activityHome},
        {QStringLiteral("activityList"), activityList},
        {QStringLiteral("signupProject"), signupProject},
        {QStringLiteral("activitySignupUsers"), activitySignupUsers},
    };
    static const QHash<QString, SampleAction> all = [] {
        QHash<QString, SampleAction> merged = actions;
        // Each feature's own handlers, one line each.
        merged.insert(meetingActions());
        merged.insert(composersActions());
        return merged;
    }();
    return all;
}

} // namespace kerav::sample
