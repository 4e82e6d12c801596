/*
 * Answers the sample server's chat requests: session and group lists, histories, sending, and the
 * settings of a conversation. Handlers read their arguments from the request body, query or path,
 * work directly on the store's records and reply with JSON, a refusal or a plain ok. Messages,
 * sessions and groups are separate collections, while the muted list sits on the user record.
 * Sending runs from send through messageFrom to touchSession, so the history and the session list
 * move on together. A person is matched either by user id or by the node id that nodeOf makes from
 * it.
 */
#include "SampleKit.h"

#include <QJsonDocument>

#include <algorithm>
#include <functional>
#include <limits>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

const QString kMessages = QStringLiteral("chatMessages");
const QString kSessions = QStringLiteral("chatSessions");
const QString kGroups = QStringLiteral("chatGroups");
// The conversations a user muted, by node id, on their user record.
const QString kMuted = QStringLiteral("mutedChats");
// A chat history page, newest last; older pages go back from the first one.
constexpr qsizetype kChatPageSize = 20;

// A user's chat address, as against the bare id: user 17 is "node-17". Messages and sessions carry
// both forms, so a handler can match on whichever one the request gives. whisperSet strips the
// same prefix to get back to the id, so the two have to change together.
QString nodeOf(const QString &userId)
{
    return QStringLiteral("node-") + userId;
}

// The mere presence of "toTeamId" makes a message a group one; its value is not looked at.
// messageFrom therefore writes either "toUserId" or "toTeamId", and a one-to-one message must not
// carry even an empty "toTeamId".
bool isGroupMessage(const QJsonObject &message)
{
    return message.contains(QStringLiteral("toTeamId"));
}

// A page of a conversation: the newest messages up to "startDate", pages
// going back from there, each page oldest first.
HttpReply historyPage(ActionContext &c, const std::function<bool(const QJsonObject &)> &inConversation)
{
    // A missing or out-of-range "startDate" becomes 0, which the filter below takes as no limit,
    // and a bad "pageNum" becomes page 1. The cap on the page number keeps its product with the
    // page size at about 20 billion, far inside a qint64.
    const qint64 start = wholeNumber(body(c, "startDate"), 0, std::numeric_limits<qint64>::max(), 0);
    const qint64 page = wholeNumber(body(c, "pageNum"), 1, 1'000'000'000, 1);
    QList<QJsonObject> messages;
    for (const QJsonObject &message : c.store.records(kMessages)) {
        if (inConversation(message) &&
            (start <= 0 || message.value(QStringLiteral("createDate")).toVariant().toLongLong() <= start))
            messages.append(message);
    }
    // Pages are counted from the end of the list, which relies on messages being stored oldest
    // first, as nothing sorts them here. With 45 matches, page 1 has end 45 and gives indexes 25
    // to 44, page 3 has end 5 and gives 0 to 4, and page 4 has end -15, so the loop does not run
    // and the reply is an empty array.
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
    // Both directions belong to the chat, whichever of the two wrote. The lambda holds its locals
    // by reference, which works because historyPage calls it before returning and keeps no copy of
    // it.
    return historyPage(c, [&](const QJsonObject &m) {
        if (isGroupMessage(m))
            return false;
        const QString from = field(m, "fromUserId");
        const QString to = field(m, "toUserId");
        return (from == me && to == peer) || (from == peer && to == me);
    });
}

// Compares the "refId" of the entries in "members" with the user id as text. A group without a
// member list yields an empty array, so nobody counts as its member.
bool isMember(const QJsonObject &group, const QString &user)
{
    for (const QJsonValue &member : group.value(QStringLiteral("members")).toArray()) {
        if (field(member.toObject(), "refId") == user)
            return true;
    }
    return false;
}

// The group of a node id ("team-31") or of its number.
QJsonObject *groupOf(SampleStore &store, const QString &node, const QString &number = QString())
{
    // An empty node or number is skipped rather than compared, so an argument left out of the
    // request cannot match a group that lacks that field. With both given, either is enough and
    // the first group in store order wins. The pointer leads into the store's own record: writing
    // through it changes the group for later requests, and it must not be kept once the list grows
    // or shrinks.
    for (QJsonObject &group : store.records(kGroups)) {
        if ((!node.isEmpty() && field(group, "id") == node) ||
            (!number.isEmpty() && field(group, "refId") == number))
            return &group;
    }
    return nullptr;
}

// A group's history is its members' only.
HttpReply groupHistory(ActionContext &c)
{
    const QJsonObject *group = groupOf(c.store, bodyText(c, "id"), bodyText(c, "refId"));
    if (!group)
        return missing(QStringLiteral("chatGroups %1").arg(bodyText(c, "id")));
    if (!isMember(*group, c.user))
        return notAllowed(str("你不在该群组中"));
    const QString node = field(*group, "id");
    const QString team = field(*group, "refId");
    // send accepts a group message that names its group by node or by number alone, so a match on
    // either one counts.
    return historyPage(c, [&](const QJsonObject &m) {
        return isGroupMessage(m) && (field(m, "to") == node || field(m, "toTeamId") == team);
    });
}

// A message of the chat, to those it was between or the members of its
// group only.
HttpReply chatMessage(ActionContext &c)
{
    const QString id = lastSegment(c.request);
    const QJsonObject *message = c.store.find(kMessages, id);
    if (!message)
        return missing(QStringLiteral("chatMessages %1").arg(id));
    if (isGroupMessage(*message)) {
        const QJsonObject *group = groupOf(c.store, field(*message, "to"), field(*message, "toTeamId"));
        // Without a group there is no member list to check, so a message whose group cannot be
        // found is refused just as it is for a non-member.
        if (!group || !isMember(*group, c.user))
            return notAllowed(str("你不在该群组中"));
    } else if (field(*message, "fromUserId") != c.user && field(*message, "toUserId") != c.user) {
        return notAllowed(str("你不在该会话中"));
    }
    return HttpReply::json(c.store.view(kMessages, *message, c.user));
}

// A group with its members, to its members only.
HttpReply groupDetail(ActionContext &c)
{
    const QJsonObject *group = groupOf(c.store, bodyText(c, "id"));
    if (!group)
        return missing(QStringLiteral("chatGroups %1").arg(bodyText(c, "id")));
    if (!isMember(*group, c.user))
        return notAllowed(str("你不在该群组中"));
    return HttpReply::json(c.store.view(kGroups, *group, c.user));
}

// The group a session is with, or null for a one-to-one session.
const QJsonObject *sessionGroup(SampleStore &store, const QJsonObject &session)
{
    if (!session.value(QStringLiteral("isGroup")).toBool())
        return nullptr;
    return groupOf(store, field(session, "to"), field(session, "toRefId"));
}

HttpReply sessions(ActionContext &c)
{
    QJsonArray out;
    for (const QJsonObject &session : c.store.records(kSessions)) {
        // This test settles one-to-one sessions only, by their two ends. Group sessions go on to
        // the member check below, because their "fromRefId" is merely whoever wrote last.
        if (!session.value(QStringLiteral("isGroup")).toBool() && field(session, "fromRefId") != c.user &&
            field(session, "toRefId") != c.user)
            continue;
        // A group's session is its members' only, under the group's name and
        // picture as they stand.
        const QJsonObject *group = sessionGroup(c.store, session);
        if (group && !isMember(*group, c.user))
            continue;
        // Both ends of a one-to-one chat by their names and pictures as they stand.
        QJsonObject view = session;
        // The view is a copy, so the names and pictures filled in here reach the reply and leave
        // the stored session as it was.
        c.store.personView(view, "fromRefId", "fromNickName", "fromProfilePhoto");
        if (!view.value(QStringLiteral("isGroup")).toBool())
            c.store.personView(view, "toRefId", "toNickName", "toProfilePhoto");
        else if (group) {
            view.insert(QStringLiteral("toNickName"), group->value(QStringLiteral("name")));
            view.insert(QStringLiteral("toProfilePhoto"), group->value(QStringLiteral("profilePhoto")));
        }
        out.append(view);
    }
    return HttpReply::json(out);
}

// The message as the history gives it back, from what the app sent.
QJsonObject messageFrom(ActionContext &c, bool single)
{
    const QJsonObject *me = c.store.find(kUsers, c.user);
    const qint64 at = clockNow().toMSecsSinceEpoch();
    // Text that is not a number gives type 0, which ends in the default branch below and is kept
    // as a text message.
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
        // With a single path sent, at(1) is an undefined value. Inserting that into a QJsonObject
        // adds no key, so the message simply has no "filePathMidUri".
        m.insert(QStringLiteral("filePathMidUri"), paths.toArray().at(1));
        break;
    case 2: // file
        m.insert(QStringLiteral("filePathUri"), paths);
        m.insert(QStringLiteral("fileName"), body(c, "fileName"));
        m.insert(QStringLiteral("fileId"), body(c, "fileId"));
        // The length comes from the kept upload, looked up with "/kvr/" before its path:
        // "upload/sample/12.pdf" is sought as "/kvr/upload/sample/12.pdf". When the store has no
        // such file, "fileLength" is left out and the message is still made.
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
        // A one-to-one session is compared both ways round, so the one stored from 5 to 7 is also
        // found when 7 writes to 5 and no second session appears for the pair.
        const bool same =
            single ? !s.value(QStringLiteral("isGroup")).toBool() &&
                         ((field(s, "fromRefId") == c.user && field(s, "toRefId") == field(m, "toUserId")) ||
                          (field(s, "toRefId") == c.user && field(s, "fromRefId") == field(m, "toUserId")))
                   : s.value(QStringLiteral("isGroup")).toBool() &&
                         (field(s, "toRefId") == field(m, "toTeamId") || field(s, "to") == field(m, "to"));
        if (same) {
            // The old record is carried on instead of a fresh one, so keys this function does not
            // set, such as "stick", survive the move. Removing it here and prepending it at the
            // end moves the entry rather than doubling it. When nothing matches, the empty object
            // becomes a new session.
            session = s;
            all.removeAt(i);
            break;
        }
    }
    session.insert(QStringLiteral("isGroup"), !single);
    // The ends turn round to follow the latest sender: a session from 5 to 7 becomes one from 7 to
    // 5 once 7 answers. Code that looks for a user's session therefore has to test both ends.
    session.insert(QStringLiteral("fromRefId"), m.value(QStringLiteral("fromUserId")));
    session.insert(QStringLiteral("from"), m.value(QStringLiteral("from")));
    session.insert(QStringLiteral("fromNickName"), m.value(QStringLiteral("fromUserName")));
    if (single) {
        const QString peer = field(m, "toUserId");
        session.insert(QStringLiteral("toRefId"), number(peer));
        session.insert(QStringLiteral("to"), nodeOf(peer));
        session.insert(QStringLiteral("toNickName"), c.store.userName(peer));
    } else if (!session.contains(QStringLiteral("toRefId"))) {
        // Only a new group session takes its address from the message. The sender may have given
        // just one of "to" and "toTeamId", and copying the empty one over an existing session
        // would lose an address it already has.
        session.insert(QStringLiteral("toRefId"), m.value(QStringLiteral("toTeamId")));
        session.insert(QStringLiteral("to"), m.value(QStringLiteral("to")));
    }
    session.insert(QStringLiteral("dateFmt"), m.value(QStringLiteral("createDateFmt")));
    session.insert(QStringLiteral("type"), m.value(QStringLiteral("type")));
    // Pictures, files and voice messages have no "contentText". The value is then undefined, and
    // inserting an undefined value removes the key, so the text of an earlier message does not
    // linger beside the new "type".
    session.insert(QStringLiteral("contentText"), m.value(QStringLiteral("contentText")));
    all.prepend(session);
}

HttpReply send(ActionContext &c, bool single)
{
    // A one-to-one message needs "toUserId", while a group message can do with either "toTeamId"
    // or "to".
    if (single ? bodyText(c, "toUserId").isEmpty()
               : bodyText(c, "toTeamId").isEmpty() && bodyText(c, "to").isEmpty())
        return refusal(str("没有收信人"));
    if (!single) {
        const QJsonObject *group = groupOf(c.store, bodyText(c, "to"), bodyText(c, "toTeamId"));
        if (group && !isMember(*group, c.user))
            return notAllowed(str("你不在该群组中"));
    }
    // The message is built once and handed to both steps, so the history and the session show the
    // same date, type and text.
    const QJsonObject m = messageFrom(c, single);
    c.store.records(kMessages).append(m);
    touchSession(c, m, single);
    return ok();
}

// The list holds node ids, so a bare user id has to go through nodeOf first, as whisperSet does. A
// user without a record counts as having muted nothing.
bool isMuted(ActionContext &c, const QString &node)
{
    const QJsonObject *me = c.store.find(kUsers, c.user);
    return me && me->value(kMuted).toArray().contains(node);
}

HttpReply whisperSet(ActionContext &c)
{
    // "refId" wins when both are sent; otherwise the user id is cut out of the node id, "node-17"
    // giving "17".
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
                    {QStringLiteral("enablePush"), !isMuted(c, nodeOf(peer))}});
}

HttpReply removeSession(ActionContext &c)
{
    // This is a node id. In a one-to-one session it must be the far end, with the user at the
    // other: for user 5, "node-7" finds a session from 7 to 5 as well as one from 5 to 7. A
    // session that is not there is answered with ok too, so the request can be repeated. The
    // messages stay, and the next one sent makes a new session.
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
    // Only "add" switches the mark on; another value, or none, switches it off.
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

// The groups the user is in, narrowed by "name".
HttpReply myGroups(ActionContext &c)
{
    // The chat session's ";nsid=" ends the address, after the query.
    const QString name = c.request.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded)
                             .section(QLatin1Char(';'), 0, 0);
    QJsonArray out;
    for (const QJsonObject &group : c.store.records(kGroups)) {
        // An empty name is contained in every string, so a request without one lists all the
        // user's groups. The cut above turns "class;nsid=9" into "class", without which the search
        // would find nothing.
        if (isMember(group, c.user) && group.value(QStringLiteral("name")).toString().contains(name))
            out.append(group);
    }
    return HttpReply::json(out);
}

bool removeMember(QJsonObject &group, const QString &user)
{
    // toArray gives a copy, so the shortened list has to be inserted back into the group or the
    // removal would be lost. When the user is not listed the group stays untouched, and the
    // callers turn the false into a refusal.
    QJsonArray members = group.value(QStringLiteral("members")).toArray();
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (field(members.at(i).toObject(), "refId") == user) {
            members.removeAt(i);
            group.insert(QStringLiteral("members"), members);
            return true;
        }
    }
    return false;
}

// The user leaves: the group no longer lists them, nor do their lists the group.
HttpReply exitGroup(ActionContext &c)
{
    QJsonObject *group = groupOf(c.store, bodyText(c, "id"));
    if (!group)
        return missing(QStringLiteral("chatGroups %1").arg(bodyText(c, "id")));
    if (!removeMember(*group, c.user))
        return refusal(str("你不在该群组中"));
    return ok();
}

// The founder removes a member.
HttpReply removeFromGroup(ActionContext &c)
{
    QJsonObject *group = groupOf(c.store, bodyText(c, "id"));
    if (!group)
        return missing(QStringLiteral("chatGroups %1").arg(bodyText(c, "id")));
    if (field(*group, "founderRefId") != c.user)
        return refusal(str("只有群主可以移除成员"));
    if (!removeMember(*group, bodyText(c, "refId")))
        return refusal(str("该成员不在群组中"));
    return ok();
}

HttpReply renameGroup(ActionContext &c)
{
    QJsonObject *group = groupOf(c.store, bodyText(c, "id"));
    if (!group)
        return missing(QStringLiteral("chatGroups %1").arg(bodyText(c, "id")));
    if (!isMember(*group, c.user))
        return refusal(str("你不在该群组中"));
    // Trimming comes before the test so that a name made of spaces alone counts as empty.
    const QString name = bodyText(c, "name").trimmed();
    if (name.isEmpty())
        return refusal(str("名称不能为空"));
    group->insert(QStringLiteral("name"), name);
    group->insert(QStringLiteral("unnamed"), false);
    return ok();
}

// The peer's node of a one-to-one request ("refId" or "id"), or the group's.
QString conversationNode(ActionContext &c)
{
    // A group is looked up by node or number and answered with its stored node id; an unknown one
    // gives an empty string, which the callers report as missing. A one-to-one peer is not looked
    // up: "refId" 17 gives "node-17" whether or not such a user exists.
    if (bodyText(c, "type") == QLatin1String("G")) {
        const QJsonObject *group = groupOf(c.store, bodyText(c, "id"), bodyText(c, "refId"));
        return group ? field(*group, "id") : QString();
    }
    return bodyText(c, "refId").isEmpty() ? bodyText(c, "id") : nodeOf(bodyText(c, "refId"));
}

// A conversation's history goes, and its session's last line with it.
HttpReply clearHistory(ActionContext &c)
{
    const QString node = conversationNode(c);
    if (node.isEmpty())
        return missing(QStringLiteral("chat %1").arg(bodyText(c, "id")));
    const bool group = bodyText(c, "type") == QLatin1String("G");
    const QString me = nodeOf(c.user);
    const auto inIt = [&](const QJsonObject &m) {
        if (group)
            return isGroupMessage(m) && field(m, "to") == node;
        return !isGroupMessage(m) && ((field(m, "from") == me && field(m, "to") == node) ||
                                      (field(m, "from") == node && field(m, "to") == me));
    };
    auto &messages = c.store.records(kMessages);
    // remove_if keeps the remaining messages in their order and erase cuts off the leftover tail.
    // The order matters, as historyPage counts its pages from the end of this list.
    messages.erase(std::remove_if(messages.begin(), messages.end(), inIt), messages.end());
    for (QJsonObject &s : c.store.records(kSessions)) {
        const bool same = group ? field(s, "to") == node
                                : !s.value(QStringLiteral("isGroup")).toBool() &&
                                      ((field(s, "from") == me && field(s, "to") == node) ||
                                       (field(s, "from") == node && field(s, "to") == me));
        if (same) {
            // Nothing is left to show: no text, nor a picture's or voice's mark.
            s.insert(QStringLiteral("contentText"), QString());
            s.remove(QStringLiteral("type"));
        }
    }
    return ok();
}

// Muting a conversation ("set" "add") or hearing it again ("remove").
HttpReply mute(ActionContext &c)
{
    const QString node = conversationNode(c);
    QJsonObject *me = c.store.find(kUsers, c.user);
    if (node.isEmpty() || !me)
        return missing(QStringLiteral("chat %1").arg(bodyText(c, "id")));
    const bool on = bodyText(c, "set") == QLatin1String("add");
    // The list is rebuilt without the node and the node is added back only when muting, so muting
    // twice leaves one entry. From "node-5", "node-7", adding "node-5" gives "node-7", "node-5";
    // removing it gives "node-7" alone.
    QJsonArray muted;
    for (const QJsonValue &other : me->value(kMuted).toArray()) {
        if (other.toString() != node)
            muted.append(other);
    }
    if (on)
        muted.append(node);
    me->insert(kMuted, muted);
    if (QJsonObject *group = groupOf(c.store, node))
        group->insert(QStringLiteral("enablePush"), !on);
    return ok();
}

} // namespace

const QHash<QString, SampleAction> &chatActions()
{
    // Built on the first call and shared after that. Both kinds of sending use one function, so
    // two lambdas fix its second argument to fit the handler's single parameter.
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("chatSessions"), sessions},
        {QStringLiteral("singleHistory"), singleHistory},
        {QStringLiteral("groupHistory"), groupHistory},
        {QStringLiteral("chatMessage"), chatMessage},
        {QStringLiteral("groupDetail"), groupDetail},
        {QStringLiteral("sendSingle"), [](ActionContext &c) { return send(c, true); }},
        {QStringLiteral("sendGroup"), [](ActionContext &c) { return send(c, false); }},
        {QStringLiteral("whisperSet"), whisperSet},
        {QStringLiteral("removeSession"), removeSession},
        {QStringLiteral("stick"), stick},
        {QStringLiteral("myGroups"), myGroups},
        {QStringLiteral("exitGroup"), exitGroup},
        {QStringLiteral("removeFromGroup"), removeFromGroup},
        {QStringLiteral("renameGroup"), renameGroup},
        {QStringLiteral("clearHistory"), clearHistory},
        {QStringLiteral("mute"), mute},
    };
    return actions;
}

} // namespace kerav::sample
