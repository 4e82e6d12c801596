/*
 * Serves the mailbox from one list of messages shared by all users. What differs between users is
 * kept inside each message as lists of user ids, such as unreadBy, starredBy and deletedBy, and
 * reading, starring or deleting changes the user's place in one of them. Handlers test visible(),
 * directly or through messageOf(), before they show or change a message, and view() then turns the
 * record into what one user sees. Schedules, votes and lotteries sit inside messages as JSON
 * values, so a handler changes a copy and must insert it back at each level.
 */
#include "SampleMessages.h"

#include "SampleKit.h"

#include <QJsonArray>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kMessages = QStringLiteral("messages");

QJsonObject in(const ActionContext &c)
{
    // A body that is no JSON object gives an empty one, so its fields read as absent instead of
    // failing.
    return c.request.json.toObject();
}

QStringList segments(const ActionContext &c)
{
    // Empty parts are dropped, so a doubled or trailing slash does not shift the positions that
    // handlers count from the end.
    return c.request.plainPath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool has(const QJsonObject &record, const char *key, const QString &user)
{
    return SampleStore::contains(record.value(QLatin1String(key)), user);
}

// How the user came to have the message: "T"/"C"/"B" as a user ("U"), or
// through a group ("S"); empty when it is not theirs to read.
bool receivedBy(const QJsonObject &message, const QString &user, bool asGroup)
{
    for (const QJsonValue &item : message.value(QStringLiteral("streamReadShipList")).toArray()) {
        const QJsonObject receiver = item.toObject();
        // A group entry is matched by its members, any other type by its receiverId. Entries of
        // the other kind are skipped, so a user reached both ways gets true for either value of
        // asGroup.
        const bool group = receiver.value(QStringLiteral("receiverType")).toString() == QLatin1String("S");
        if (group != asGroup)
            continue;
        if (group ? SampleStore::contains(receiver.value(QStringLiteral("members")), user)
                  : field(receiver, "receiverId") == user)
            return true;
    }
    return false;
}

bool visible(const QJsonObject &message, const QString &user)
{
    // Tested first, so a deleted message is gone for its author too, while other users still see
    // it.
    if (has(message, "deletedBy", user))
        return false;
    return field(message, "createBy") == user || receivedBy(message, user, false) ||
           receivedBy(message, user, true);
}

// The message as the user sees it.
QJsonObject view(const SampleStore &store, QJsonObject message, const QString &user)
{
    message.insert(QStringLiteral("unreader"), has(message, "unreadBy", user) ? 1 : 0);
    message.insert(QStringLiteral("starTag"), has(message, "starredBy", user) ? 1 : 0);
    if (has(message, "repliedBy", user))
        message.insert(QStringLiteral("actionMark"), QStringLiteral("R"));
    // These lists name other users, so they are left out of the reply. They must go after the
    // three marks above, which are worked out from them.
    for (const char *key : {"unreadBy", "starredBy", "deletedBy", "repliedBy"})
        message.remove(QLatin1String(key));
    QJsonArray receivers;
    for (const QJsonValue &item : message.value(QStringLiteral("streamReadShipList")).toArray()) {
        QJsonObject receiver = item.toObject();
        // The ids of a group's members are not sent out. receivedBy() still finds them, as it
        // works on the stored record.
        receiver.remove(QStringLiteral("members"));
        receivers.append(receiver);
    }
    message.insert(QStringLiteral("streamReadShipList"), receivers);
    store.personView(message, "createBy", "userNickname", "userImgUrl");
    if (message.value(QStringLiteral("vote")).isObject()) {
        QJsonObject vote = message.value(QStringLiteral("vote")).toObject();
        QJsonArray options;
        for (const QJsonValue &item : vote.value(QStringLiteral("voteOptionList")).toArray()) {
            QJsonObject option = item.toObject();
            // The names of an option's voters become one text joined by "#", empty when nobody
            // chose it. They are put in before voteView() gets the vote.
            QStringList names;
            for (const QJsonValue &id : option.value(QStringLiteral("votedBy")).toArray())
                names << store.userName(SampleStore::idText(id));
            option.insert(QStringLiteral("voter"), names.join(QLatin1Char('#')));
            options.append(option);
        }
        vote.insert(QStringLiteral("voteOptionList"), options);
        message.insert(QStringLiteral("vote"), SampleStore::voteView(vote, user));
    }
    if (message.value(QStringLiteral("lotteryVo")).isObject()) {
        QJsonObject lottery = message.value(QStringLiteral("lotteryVo")).toObject();
        // drawnBy maps a user's id to the prize won, or to -1 for a draw that won nothing. A loser
        // therefore gets finished 1 and a null lotteryOptionId; a user who has not drawn gets 0
        // and null. The map is removed below because it holds the results of others.
        const QJsonObject drawn = lottery.value(QStringLiteral("drawnBy")).toObject();
        lottery.insert(QStringLiteral("finished"), drawn.contains(user) ? 1 : 0);
        const QString won = SampleStore::idText(drawn.value(user));
        lottery.insert(QStringLiteral("lotteryOptionId"), won.isEmpty() || won == QLatin1String("-1")
                                                              ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(won));
        lottery.remove(QStringLiteral("drawnBy"));
        message.insert(QStringLiteral("lotteryVo"), lottery);
    }
    return message;
}

// Null stands both for an id that does not exist and for a message the user may not see, so
// callers answer the two alike. Otherwise the pointer leads to the stored record, and changes made
// through it are kept.
QJsonObject *messageOf(ActionContext &c, const QString &id)
{
    QJsonObject *message = c.store.find(kMessages, id);
    return message && visible(*message, c.user) ? message : nullptr;
}

} // namespace

HttpReply messageBox(ActionContext &c)
{
    const QStringList path = segments(c);
    // In "mobile/search/stream/toMe/T" the word "stream" is at 2, so the box is "toMe" and the
    // letter "T". Without a letter, value() gives an empty text and that filter is off.
    const qsizetype at = path.indexOf(QStringLiteral("stream"));
    const QString name = path.value(at + 1);
    const QJsonObject body = in(c);
    QString letter = path.value(at + 2);
    if (name == QLatin1String("list"))
        letter = SampleStore::idText(body.value(QStringLiteral("annexation")));
    const QString author = SampleStore::idText(body.value(QStringLiteral("queryName")));
    const QString words = SampleStore::idText(body.value(QStringLiteral("searchTitleText")));
    const bool workOrders =
        SampleStore::idText(body.value(QStringLiteral("streamComefrom"))) == QLatin1String("15");
    const bool starred = SampleStore::idText(body.value(QStringLiteral("starTag"))) == QLatin1String("1");
    QList<QJsonObject> page;
    const auto &all = c.store.records(kMessages);
    // Going backwards through the list puts the newest message first; messageThread() walks the
    // same list forwards for the oldest first.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const QJsonObject &message = *it;
        if (!visible(message, c.user))
            continue;
        const bool mine = field(message, "createBy") == c.user;
        // The box decides first, and each filter that is set can then only narrow the choice. A
        // name other than these four, "list" among them, starts from all the user can see.
        bool keep = true;
        if (name == QLatin1String("toMe"))
            keep = !mine;
        else if (name == QLatin1String("toMyself"))
            keep = receivedBy(message, c.user, false);
        else if (name == QLatin1String("myTeam"))
            keep = receivedBy(message, c.user, true);
        else if (name == QLatin1String("fromMe"))
            keep = mine;
        if (workOrders)
            keep = keep && field(message, "streamComefrom") == QLatin1String("15");
        if (starred)
            keep = keep && has(message, "starredBy", c.user);
        // The letter needs only to occur somewhere in the annexation, and it is ignored when work
        // orders are asked for.
        if (!letter.isEmpty() && !workOrders)
            keep = keep && field(message, "annexation").contains(letter);
        if (!author.isEmpty())
            keep = keep && c.store.userName(field(message, "createBy")).contains(author, Qt::CaseInsensitive);
        if (!words.isEmpty())
            keep = keep && (field(message, "titleName").contains(words, Qt::CaseInsensitive) ||
                            field(message, "streamText").contains(words, Qt::CaseInsensitive));
        // The filters read the stored message because view() removes starredBy. Paging comes last,
        // so it counts matches and not all messages.
        if (keep)
            page.append(view(c.store, message, c.user));
    }
    return HttpReply::json(pageOf(page, c.request));
}

HttpReply messageThread(ActionContext &c)
{
    const QStringList path = segments(c);
    // The ids are counted from the end: "returnList/7/12" opens message 12 in thread 7.
    const QString threadId = path.value(path.size() - 2);
    const QString id = path.value(path.size() - 1);
    // Marked as read before the list is built, so the reply already shows it so. Other unread
    // messages of the thread stay unread. The test for unreadBy is needed because a toggle on a
    // read message would make it unread again.
    if (QJsonObject *opened = messageOf(c, id)) {
        if (has(*opened, "unreadBy", c.user))
            SampleStore::toggleIn(*opened, QStringLiteral("unreadBy"), c.user);
    }
    QJsonArray list;
    for (const QJsonObject &message : std::as_const(c.store.records(kMessages)))
        if (field(message, "titleId") == threadId && visible(message, c.user))
            list.append(view(c.store, message, c.user));
    return HttpReply::json(list);
}

HttpReply messageDetail(ActionContext &c)
{
    const QString id = segments(c).value(-1 + segments(c).size());
    // An id is a whole number above 0, as the records have them.
    bool whole = false;
    const qint64 number = id.toLongLong(&whole);
    if (!whole || number <= 0)
        return badRequest(str("消息编号无效"));
    QJsonObject *message = messageOf(c, id);
    // A message that is gone or not the user's gets a normal reply with delFlag 1, not an error.
    if (!message)
        return HttpReply::json(QJsonObject{{QStringLiteral("id"), number}, {QStringLiteral("delFlag"), 1}});
    if (has(*message, "unreadBy", c.user))
        SampleStore::toggleIn(*message, QStringLiteral("unreadBy"), c.user);
    return HttpReply::json(view(c.store, *message, c.user));
}

HttpReply deleteMessage(ActionContext &c)
{
    QJsonObject *message = messageOf(c, segments(c).value(segments(c).size() - 1));
    if (!message)
        return refusal(str("该消息不存在或已被删除！"));
    // visible() has ruled out that the user is in deletedBy, so the toggle can only add. A second
    // delete ends in the refusal above, as messageOf() no longer finds the message.
    SampleStore::toggleIn(*message, QStringLiteral("deletedBy"), c.user);
    return HttpReply::json(QJsonObject());
}

HttpReply starMessage(ActionContext &c, bool on)
{
    const QStringList path = segments(c);
    // The path ends in "/1", so the message's id is the part before the last.
    QJsonObject *message = messageOf(c, path.value(path.size() - 2));
    if (!message)
        return refusal(str("该消息不存在或已被删除！"));
    // Toggled only when the state differs from the one wanted, so starring twice leaves the star
    // on.
    if (has(*message, "starredBy", c.user) != on)
        SampleStore::toggleIn(*message, QStringLiteral("starredBy"), c.user);
    return HttpReply::json(QJsonObject());
}

HttpReply scheduleReply(ActionContext &c)
{
    const QString id = SampleStore::idText(in(c).value(QStringLiteral("id")));
    // A reply that is missing or no number becomes 0 and is refused by the range check.
    const int reply = SampleStore::idText(in(c).value(QStringLiteral("reply"))).toInt();
    if (reply < 1 || reply > 3)
        return refusal(str("请选择参加、不参加或不确定"));
    for (QJsonObject &message : c.store.records(kMessages)) {
        QJsonObject schedule = message.value(QStringLiteral("schedule")).toObject();
        // The id is the schedule's own, not the message's, so the messages are searched for one
        // that carries it and that the user can see.
        if (schedule.isEmpty() || field(schedule, "id") != id || !visible(message, c.user))
            continue;
        QJsonArray users = schedule.value(QStringLiteral("scheduleUserList")).toArray();
        bool found = false;
        for (qsizetype i = 0; i < users.size(); ++i) {
            QJsonObject entry = users.at(i).toObject();
            if (field(entry, "userId") != c.user)
                continue;
            entry.insert(QStringLiteral("reply"), reply);
            users.replace(i, entry);
            found = true;
        }
        // A user not yet on the list is added with the answer. The new id is the count plus one,
        // so a list of three gets 4.
        if (!found)
            users.append(QJsonObject{{QStringLiteral("id"), users.size() + 1},
                                     {QStringLiteral("userId"), c.user.toLongLong()},
                                     {QStringLiteral("userName"), c.store.userName(c.user)},
                                     {QStringLiteral("reply"), reply}});
        schedule.insert(QStringLiteral("scheduleUserList"), users);
        message.insert(QStringLiteral("schedule"), schedule);
        return HttpReply::json(QJsonObject());
    }
    return missing(QStringLiteral("schedule %1").arg(id));
}

HttpReply drawLottery(ActionContext &c)
{
    const QString id = segments(c).value(segments(c).size() - 1);
    for (QJsonObject &message : c.store.records(kMessages)) {
        QJsonObject lottery = message.value(QStringLiteral("lotteryVo")).toObject();
        if (lottery.isEmpty() || field(lottery, "id") != id || !visible(message, c.user))
            continue;
        QJsonObject drawn = lottery.value(QStringLiteral("drawnBy")).toObject();
        // Losers are in drawnBy as well, so each user has one draw whatever came of it.
        if (drawn.contains(c.user))
            return refusal(str("您已经抽过奖了"));
        if (SampleStore::idText(lottery.value(QStringLiteral("expired"))) == QLatin1String("1"))
            return refusal(str("该奖已过期"));
        QJsonArray prizes = lottery.value(QStringLiteral("lotteryOptionVoList")).toArray();
        QJsonObject won{{QStringLiteral("id"), -1}};
        // The count of earlier draws decides: at 0 the draw loses, at 1 it wins, at 2 it loses
        // again. A winning turn takes the first prize with any surplus, and with none left the
        // result stays -1.
        const bool wins = lottery.value(QStringLiteral("draws")).toInt() % 2 == 1;
        for (qsizetype i = 0; wins && i < prizes.size(); ++i) {
            QJsonObject prize = prizes.at(i).toObject();
            if (prize.value(QStringLiteral("surplus")).toInt() <= 0)
                continue;
            prize.insert(QStringLiteral("surplus"), prize.value(QStringLiteral("surplus")).toInt() - 1);
            const QString names = prize.value(QStringLiteral("userNames")).toString();
            const QString name = c.store.userName(c.user);
            prize.insert(QStringLiteral("userNames"),
                         names.isEmpty() ? name : names + QStringLiteral("、") + name);
            prizes.replace(i, prize);
            won = QJsonObject{{QStringLiteral("id"), prize.value(QStringLiteral("id"))},
                              {QStringLiteral("content"), prize.value(QStringLiteral("content"))}};
            break;
        }
        // The count goes up after a losing draw too; otherwise it would stay even and nobody would
        // win again.
        lottery.insert(QStringLiteral("draws"), lottery.value(QStringLiteral("draws")).toInt() + 1);
        drawn.insert(c.user, won.value(QStringLiteral("id")));
        lottery.insert(QStringLiteral("drawnBy"), drawn);
        lottery.insert(QStringLiteral("lotteryOptionVoList"), prizes);
        message.insert(QStringLiteral("lotteryVo"), lottery);
        return HttpReply::json(won);
    }
    return missing(QStringLiteral("lottery %1").arg(id));
}

qint64 unreadMessages(const SampleStore &store, const QString &user)
{
    qint64 count = 0;
    for (const QJsonObject &message : store.records(kMessages)) {
        // The user's own messages are left out even when the user is in their unreadBy, and
        // deleted ones fall out through visible().
        if (visible(message, user) && field(message, "createBy") != user && has(message, "unreadBy", user))
            ++count;
    }
    return count;
}

HttpReply messageVote(ActionContext &c)
{
    const QString id = SampleStore::idText(in(c).value(QStringLiteral("id")));
    for (QJsonObject &message : c.store.records(kMessages)) {
        QJsonObject vote = message.value(QStringLiteral("vote")).toObject();
        if (vote.isEmpty() || field(vote, "id") != id || !visible(message, c.user))
            continue;
        // The vote's own votedBy stops a second vote, while the votedBy of each option records the
        // choice, from which view() takes the names.
        if (has(vote, "votedBy", c.user))
            return refusal(str("您已经投过票了"));
        QStringList chosen;
        for (const QJsonValue &option : in(c).value(QStringLiteral("voteOpionIdArr")).toArray())
            chosen << SampleStore::idText(option);
        QJsonArray options = vote.value(QStringLiteral("voteOptionList")).toArray();
        int counted = 0;
        for (qsizetype i = 0; i < options.size(); ++i) {
            QJsonObject option = options.at(i).toObject();
            // The loop runs over the options and not over the ids sent, so an id sent twice counts
            // once and an unknown one is passed over.
            if (!chosen.contains(field(option, "id")))
                continue;
            SampleStore::toggleIn(option, QStringLiteral("votedBy"), c.user);
            options.replace(i, option);
            ++counted;
        }
        // Nothing has been written back at this point, so the user can still vote after this
        // refusal.
        if (counted == 0)
            return refusal(str("请选择投票项"));
        vote.insert(QStringLiteral("voteOptionList"), options);
        SampleStore::toggleIn(vote, QStringLiteral("votedBy"), c.user);
        message.insert(QStringLiteral("vote"), vote);
        return HttpReply::json(QJsonObject());
    }
    return missing(QStringLiteral("vote %1").arg(id));
}

} // namespace kerav::sample
