/*
 * Answers the requests of a suggestion workflow: listing, reading, creating and moving suggestions
 * on, with the option lists and a search for reviewers. Each suggestion is a record in the store
 * with a status number and a version: mayMove fixes which status may follow which, and update
 * raises the version with each accepted change. For the list, waitsFor and holds work out from the
 * status and the user's roles whose turn it is. Labels and names are written into the record
 * beside their keys, so reading a suggestion needs no further lookup. The handlers are reached
 * through the table at the end.
 */
#include "SampleSuggestion.h"

#include "SampleKit.h"

#include <QDateTime>
#include <QUrlQuery>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kSuggestions = QStringLiteral("suggestions");
const QString kDepartments = QStringLiteral("departments");

QString text(const QJsonObject &record, const char *key)
{
    return field(record, key);
}

const QString kOptions = QStringLiteral("suggestionOptions");

// The option lists as the option reply holds them: one record per list.
QJsonObject options(const ActionContext &c)
{
    QJsonObject all{{QStringLiteral("departmentId"), 11},
                    {QStringLiteral("departmentName"), QStringLiteral("青禾科技有限公司")}};
    // The record's id is the key of its list, such as "applySuggestItemList", and must be a JSON
    // string: toString gives "" for a number.
    for (const QJsonObject &list : c.store.records(kOptions))
        all.insert(list.value(QStringLiteral("id")).toString(), list.value(QStringLiteral("options")));
    return all;
}

// Turns an option's key into its label; an unknown list or key gives "".
QString optionValue(const ActionContext &c, const char *list, const QString &key)
{
    for (const QJsonValue &option : options(c).value(QLatin1String(list)).toArray()) {
        if (option.toObject().value(QStringLiteral("optionKey")).toString() == key)
            return option.toObject().value(QStringLiteral("optionValue")).toString();
    }
    return QString();
}

QString trueName(const ActionContext &c, const QString &userId)
{
    const QJsonObject *user = c.store.find(kUsers, userId);
    return user ? user->value(QStringLiteral("trueName")).toString() : QString();
}

// The roles the user holds, as the user record lists them.
bool holds(const ActionContext &c, const QString &code, const QJsonObject &suggestion)
{
    const QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user)
        return false;
    for (const QJsonValue &role : user->value(QStringLiteral("suggestionUserRoleList")).toArray()) {
        const QJsonObject r = role.toObject();
        if (r.value(QStringLiteral("suggestRoleCode")).toString() != code)
            continue;
        // "CD" holds for any department. Other codes need the role's department to be the
        // suggestion's, and a mismatch only moves on to the next role, so a user may hold "DB" in
        // several departments.
        if (code == QLatin1String("CD") || text(r, "departmentId") == text(suggestion, "departmentId"))
            return true;
    }
    return false;
}

// Waiting for the user: the stage due at the status is theirs.
bool waitsFor(const ActionContext &c, const QJsonObject &s)
{
    const int status = s.value(QStringLiteral("status")).toInt();
    const bool reviewer = text(s, "reviewUserId") == c.user;
    // Each case names who acts before the next step in mayMove: at 1 a "DB" holder, at 3 the
    // creator. Status 11, or a missing one read as 0, waits for nobody.
    switch (status) {
    case 1:
        return holds(c, QStringLiteral("DB"), s);
    case 2:
    case 4:
    case 5:
        return reviewer;
    case 3:
        return text(s, "createBy") == c.user;
    case 8:
        return holds(c, QStringLiteral("CB"), s);
    case 9:
        return holds(c, QStringLiteral("DD"), s);
    case 10:
        return holds(c, QStringLiteral("CD"), s);
    default:
        return false;
    }
}

HttpReply list(ActionContext &c)
{
    const QString department = bodyText(c, "departmentId");
    const QString status = bodyText(c, "status");
    const QString createBy = bodyText(c, "createBy");
    const QString mine = bodyText(c, "mySuggestion");
    const QString query = bodyText(c, "queryName");
    QList<QJsonObject> found;
    // The filters all have to pass, and an empty one is off. For "mySuggestion", "B" keeps what
    // waits for the user and "A" what the user has handled; another value filters nothing.
    for (const QJsonObject &s : c.store.records(kSuggestions)) {
        if (!department.isEmpty() && text(s, "departmentId") != department)
            continue;
        if (!status.isEmpty() && text(s, "status") != status)
            continue;
        if (!createBy.isEmpty() && text(s, "createBy") != createBy)
            continue;
        if (mine == QLatin1String("B") && !waitsFor(c, s))
            continue;
        if (mine == QLatin1String("A") &&
            !SampleStore::contains(s.value(QStringLiteral("handledBy")), c.user))
            continue;
        if (!query.isEmpty() && !s.value(QStringLiteral("applySuggestSubject")).toString().contains(query))
            continue;
        // New suggestions are appended to the store, so prepending puts the latest first.
        found.prepend(s);
    }
    return HttpReply::json(pageOf(found, c.request));
}

HttpReply detail(ActionContext &c)
{
    const QJsonObject *s = c.store.find(kSuggestions, lastSegment(c.request));
    if (!s)
        return missing(QStringLiteral("suggestion ") + lastSegment(c.request));
    // The record goes out as stored, with the version that update wants sent back.
    return HttpReply::json(*s);
}

HttpReply create(ActionContext &c)
{
    // Only these keys are taken from the body, and all are required; status, version and creator
    // are set below.
    const QStringList keys{QStringLiteral("applyMan"),         QStringLiteral("applySuggestSubject"),
                           QStringLiteral("applySuggestItem"), QStringLiteral("applyProblem"),
                           QStringLiteral("applyImprove"),     QStringLiteral("departmentId")};
    QJsonObject s;
    for (const QString &key : keys) {
        // Accepts a number or a string and stores text. A refusal here comes before the store is
        // touched.
        const QString value = SampleStore::idText(c.request.json.toObject().value(key));
        if (value.isEmpty())
            return refusal(QStringLiteral("请填写完整的建议"));
        s.insert(key, value);
    }
    const qint64 id = c.store.nextId(kSuggestions);
    const QJsonObject *department = c.store.find(kDepartments, text(s, "departmentId"));
    s.insert(QStringLiteral("id"), id);
    s.insert(QStringLiteral("version"), 1);
    s.insert(QStringLiteral("createBy"), c.user.toLongLong());
    // An unknown department does not refuse the suggestion; its name is stored empty.
    s.insert(QStringLiteral("departmentName"),
             department ? department->value(QStringLiteral("departmentName")) : QJsonValue(QString()));
    s.insert(QStringLiteral("applySuggestItemValue"),
             optionValue(c, "applySuggestItemList", text(s, "applySuggestItem")));
    // The id is padded to six digits, so 42 gives "HL000042"; a longer id is kept whole.
    s.insert(QStringLiteral("serialNo"), QStringLiteral("HL%1").arg(id, 6, 10, QLatin1Char('0')));
    s.insert(QStringLiteral("createDate"), now());
    s.insert(QStringLiteral("status"), 1);
    c.store.records(kSuggestions).append(s);
    return HttpReply::json(QJsonObject{{QStringLiteral("id"), id}});
}

// The status each stage may leave from, by the status it sends.
bool mayMove(int from, int to)
{
    // The main path is 1, 2, 4, 8, 9, 10, 11, with 3 leading back to 1 and 5 to 4. No status may
    // follow itself, so sending the current one again is refused.
    switch (to) {
    case 1:
        return from == 3;
    case 2:
        return from == 1;
    case 4:
        return from == 2 || from == 5;
    case 8:
        return from == 4;
    case 9:
        return from == 8;
    case 10:
        return from == 9;
    case 11:
        return from == 10;
    default:
        return false;
    }
}

HttpReply update(ActionContext &c)
{
    // The pointer leads into the store, so each insert below takes effect at once. That is why all
    // checks come before the first write.
    QJsonObject *s = c.store.find(kSuggestions, bodyText(c, "id"));
    if (!s)
        return missing(QStringLiteral("suggestion ") + bodyText(c, "id"));
    // If two users both read version 3, the first change makes it 4 and the second, still sending
    // 3, is refused. A record without a version counts as 1.
    if (body(c, "version").toInt() != s->value(QStringLiteral("version")).toInt(1))
        return refusal(QStringLiteral("建议已被他人修改，请刷新后重试"));
    const int from = s->value(QStringLiteral("status")).toInt();
    const int to = body(c, "status").toInt();
    if (!mayMove(from, to))
        return refusal(QStringLiteral("建议状态已变更，请刷新后重试"));
    const QJsonObject in = c.request.json.toObject();
    // The new status is written here with the other body values, so the old one had to be read
    // before. The id stays as it was, and the version is counted up below.
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (it.key() != QLatin1String("id") && it.key() != QLatin1String("version"))
            s->insert(it.key(), it.value());
    }
    // Must follow the loop above, as it reads the merged key. Sending "assessOpinion" also sets
    // "assessOpinionValue"; labels of keys that were not sent stay as they are.
    const auto valueOf = [&](const char *key, const char *list) {
        if (in.contains(QLatin1String(key)))
            s->insert(QLatin1String(key) + QStringLiteral("Value"), optionValue(c, list, text(*s, key)));
    };
    valueOf("applySuggestItem", "applySuggestItemList");
    valueOf("assessOpinion", "assessOpinionList");
    valueOf("assessImplementItem", "assessImplementItemList");
    valueOf("evaluationDepartmentOpinion", "evaluationDepartmentOpinionList");
    valueOf("evaluationCommitteeOpinion", "evaluationCommitteeOpinionList");
    // The name is copied as it is now, so a later change to the user record does not show here.
    if (in.contains(QStringLiteral("reviewUserId")))
        s->insert(QStringLiteral("reviewUserName"), trueName(c, bodyText(c, "reviewUserId")));
    s->insert(QStringLiteral("version"), s->value(QStringLiteral("version")).toInt(1) + 1);
    // Each user is entered once, however many steps they take; the list's "A" filter reads this.
    if (!SampleStore::contains(s->value(QStringLiteral("handledBy")), c.user)) {
        QJsonArray handled = s->value(QStringLiteral("handledBy")).toArray();
        handled.append(c.user.toLongLong());
        s->insert(QStringLiteral("handledBy"), handled);
    }
    return HttpReply::json(QJsonObject{});
}

HttpReply optionLists(ActionContext &c)
{
    return HttpReply::json(options(c));
}

HttpReply reviewers(ActionContext &c)
{
    const QString term = c.request.query.queryItemValue(QStringLiteral("term"), QUrl::FullyDecoded);
    QJsonArray found;
    // Every string contains the empty one, so without this check an empty term would return all
    // users.
    if (term.isEmpty())
        return HttpReply::json(found);
    for (const QJsonObject &user : c.store.records(kUsers)) {
        if (!user.value(QStringLiteral("trueName")).toString().contains(term))
            continue;
        // Only these five values are copied, which keeps the rest of the user record out of the
        // reply.
        found.append(QJsonObject{{QStringLiteral("id"), user.value(QStringLiteral("id"))},
                                 {QStringLiteral("value"), user.value(QStringLiteral("trueName"))},
                                 {QStringLiteral("aliasName"), user.value(QStringLiteral("userName"))},
                                 {QStringLiteral("imageUrl"), user.value(QStringLiteral("userImgUrl"))},
                                 {QStringLiteral("orgName"), user.value(QStringLiteral("orgName"))}});
    }
    return HttpReply::json(found);
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept.
const QHash<QString, SampleAction> &suggestionActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("suggestionList"), list},
        {QStringLiteral("suggestionDetail"), detail},
        {QStringLiteral("suggestionCreate"), create},
        {QStringLiteral("suggestionUpdate"), update},
        {QStringLiteral("suggestionReviewers"), reviewers},
        {QStringLiteral("suggestionOptions"), optionLists},
    };
    return actions;
}

} // namespace kerav::sample
