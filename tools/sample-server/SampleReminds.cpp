// The message centre's reminds: each record of "notifications" is one remind
// for its "receiverId", read or not ("unread"); the counts the centre shows
// are counted from them and from the unread mail, so reading or deleting one
// changes them.
#include "SampleKit.h"
#include "SampleMessages.h"

#include <QJsonDocument>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kReminds = QStringLiteral("notifications");

// A remind without a "receiverId" belongs to nobody, so it shows in no signed-in user's list or
// counts.
bool isFor(const QJsonObject &remind, const QString &user)
{
    return field(remind, "receiverId") == user;
}

// Only the JSON number 1 counts as unread. A missing field, or a "1" written as text, reads as 0
// and so as read.
bool isUnread(const QJsonObject &remind)
{
    return remind.value(QStringLiteral("unread")).toInt() == 1;
}

// A remind as its list shows it: the sender's name and picture are the
// user's of that id (a system notice has no user and keeps its own).
QJsonObject viewOf(const SampleStore &store, QJsonObject remind)
{
    // The remind came in by value, so the changes below shape the reply and leave the stored
    // record as it is.
    const QString sender = field(remind, "sendId");
    for (const QJsonObject &user : store.records(kUsers)) {
        if (field(user, "id") != sender)
            continue;
        remind.insert(QStringLiteral("userNickname"), user.value(QStringLiteral("userName")));
        remind.insert(QStringLiteral("userImgUrl"), user.value(QStringLiteral("userImgUrl")));
    }
    // The receiver is dropped from the view only, so callers must test isFor on the stored record
    // before they call this, as remindList does.
    remind.remove(QStringLiteral("receiverId"));
    return remind;
}

// Counts afresh on each call instead of keeping totals, so there is nothing to update when a
// remind is read or deleted.
HttpReply remindCount(ActionContext &c)
{
    qint64 notices = 0, comments = 0, rewards = 0;
    for (const QJsonObject &remind : c.store.records(kReminds)) {
        if (!isFor(remind, c.user) || !isUnread(remind))
            continue;
        // 12 goes to comments and 14 to rewards; 11 and any other type go to notices, so no unread
        // remind is left out of the total. One unread each of types 11, 12 and 14 with three
        // unread mails gives an "allRemindCount" of 1 + 1 + 1 + 3 = 6.
        const int type = remind.value(QStringLiteral("type")).toInt();
        (type == 11 ? notices : type == 12 ? comments : type == 14 ? rewards : notices) += 1;
    }
    const qint64 mail = unreadMessages(c.store, c.user);
    const auto text = [](qint64 n) { return QString::number(n); };
    return HttpReply::json(
        QJsonObject{{QStringLiteral("allRemindCount"), text(notices + comments + rewards + mail)},
                    {QStringLiteral("todo"), text(notices)},
                    {QStringLiteral("reply"), text(comments)},
                    {QStringLiteral("praise"), text(rewards)},
                    {QStringLiteral("message"), text(mail)}});
}

HttpReply remindList(ActionContext &c)
{
    // An empty type asks for the reminds of every type.
    const QString type = bodyText(c, "type");
    QList<QJsonObject> found;
    for (const QJsonObject &remind : c.store.records(kReminds)) {
        if (isFor(remind, c.user) && (type.isEmpty() || field(remind, "type") == type))
            found.append(viewOf(c.store, remind));
    }
    // The latest first.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // The dates are compared as text, so this is time order only while the records write them
        // with the largest unit first. Reminds of equal date keep their record order, which keeps
        // pages steady between calls.
        return a.value(QStringLiteral("createDate")).toString() >
               b.value(QStringLiteral("createDate")).toString();
    });
    return HttpReply::json(pageOf(found, c.request));
}

// Marks read, or deletes, the user's reminds that match.
HttpReply change(ActionContext &c, const std::function<bool(const QJsonObject &)> &matches, bool remove)
{
    auto &all = c.store.records(kReminds);
    // Walks from the end, because removeAt moves the later records down one place; going forward
    // would skip the one after each removed remind.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (!isFor(all.at(i), c.user) || !matches(all.at(i)))
            continue;
        if (remove)
            all.removeAt(i);
        else if (isUnread(all.at(i)))
            all[i].insert(QStringLiteral("unread"), 0);
    }
    return ok();
}

// The id is the last segment of the request's path. Through change() it can only reach the
// signed-in user's own reminds, since isFor is tested first.
bool byId(const ActionContext &c, const QJsonObject &remind)
{
    return field(remind, "id") == lastSegment(c.request);
}

bool byType(const ActionContext &c, const QJsonObject &remind)
{
    return field(remind, "type") == lastSegment(c.request);
}

// The push switches: the route's groups, each switch on as the user last
// saved them ("pushSettings": the subclasses on, by user) or as the route
// gives it until then.
const QString kPushSettings = QStringLiteral("pushSettings");

HttpReply pushSwitches(ActionContext &c)
{
    const QJsonObject *saved = c.store.find(kPushSettings, c.user);
    // The route's own reply is the template: an array of groups, each an array of switch rows.
    // Anything but an array gives no groups.
    const QJsonArray groups = QJsonDocument::fromJson(c.base.body).array();
    if (!saved)
        return HttpReply::json(groups);
    QJsonArray out;
    for (const QJsonValue &group : groups) {
        QJsonArray rows;
        for (const QJsonValue &item : group.toArray()) {
            QJsonObject row = item.toObject();
            // Once the user has saved, the saved list alone decides: a subclass missing from it is
            // shown off, even if the route has it on.
            row.insert(
                QStringLiteral("checked"),
                SampleStore::contains(saved->value(QStringLiteral("on")), field(row, "subclassId")) ? 1 : 0);
            rows.append(row);
        }
        out.append(rows);
    }
    return HttpReply::json(out);
}

// The body lists the switches that are on, and it replaces the earlier choice whole. An empty list
// therefore turns every switch off, which differs from never having saved.
HttpReply savePushSwitches(ActionContext &c)
{
    QJsonArray on;
    for (const QJsonValue &item : c.request.json.toArray())
        on.append(number(field(item.toObject(), "subclassId")));
    // The user's id serves as the record's id, so find() with the user gets it back and each user
    // has one record.
    const QJsonObject setting{{QStringLiteral("id"), number(c.user)}, {QStringLiteral("on"), on}};
    if (QJsonObject *saved = c.store.find(kPushSettings, c.user))
        *saved = setting;
    else
        c.store.records(kPushSettings).append(setting);
    return ok();
}

} // namespace

// The names are what a route writes as its "action". The map is built on the first call and shared
// afterwards.
const QHash<QString, SampleAction> &remindActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("remindCount"), remindCount},
        {QStringLiteral("pushSwitches"), pushSwitches},
        {QStringLiteral("savePushSwitches"), savePushSwitches},
        {QStringLiteral("remindList"), remindList},
        {QStringLiteral("remindRead"),
         [](ActionContext &c) {
             // The matcher may hold the context by reference because change() uses it only before
             // it returns.
             return change(
                 c, [&c](const QJsonObject &r) { return byId(c, r); }, false);
         }},
        {QStringLiteral("remindReadType"),
         [](ActionContext &c) {
             return change(
                 c, [&c](const QJsonObject &r) { return byType(c, r); }, false);
         }},
        {QStringLiteral("remindReadAll"),
         [](ActionContext &c) {
             return change(
                 c, [](const QJsonObject &) { return true; }, false);
         }},
        {QStringLiteral("remindDelete"),
         [](ActionContext &c) {
             return change(
                 c, [&c](const QJsonObject &r) { return byId(c, r); }, true);
         }},
        {QStringLiteral("remindDeleteType"),
         [](ActionContext &c) {
             return change(
                 c, [&c](const QJsonObject &r) { return byType(c, r); }, true);
         }},
    };
    return actions;
}

} // namespace kerav::sample
