#include "SampleKit.h"

#include <QJsonDocument>

#include <algorithm>
#include <functional>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

const QString kMessages = QStringLiteral("chatMessages");
const QString kSessions = QStringLiteral("chatSessions");
// A chat history page, newest last; older pages go back from the first one.
constexpr qsizetype kChatPageSize = 20;

QString nodeOf(const QString &userId)
{
    return QStringLiteral("node-") + userId;
}

bool isGroupMessage(const QJsonObject &message)
{
    return message.contains(QStringLiteral("toTeamId"));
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
        out.append(c.store.view(kMessages, messages.at(i), c.user));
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
        if (!session.value(QStringLiteral("isGroup")).toBool() && field(session, "fromRefId") != c.user &&
            field(session, "toRefId") != c.user)
            continue;
        // Both ends of a one-to-one chat by their names and pictures as they stand.
        QJsonObject view = session;
        c.store.personView(view, "fromRefId", "fromNickName", "fromProfilePhoto");
        if (!view.value(QStringLiteral("isGroup")).toBool())
            c.store.personView(view, "toRefId", "toNickName", "toProfilePhoto");
        out.append(view);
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

const QHash<QString, SampleAction> &chatActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("chatSessions"), sessions},
        {QStringLiteral("singleHistory"), singleHistory},
        {QStringLiteral("groupHistory"), groupHistory},
        {QStringLiteral("sendSingle"), [](ActionContext &c) { return send(c, true); }},
        {QStringLiteral("sendGroup"), [](ActionContext &c) { return send(c, false); }},
        {QStringLiteral("whisperSet"), whisperSet},
        {QStringLiteral("removeSession"), removeSession},
        {QStringLiteral("stick"), stick},
    };
    return actions;
}

} // namespace kerav::sample
