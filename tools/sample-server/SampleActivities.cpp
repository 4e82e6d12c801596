// The activities of the sample server: shares with "isSignup" 1, their
// projects and the sign-ups kept in each project's "signups".
#include "SampleKit.h"

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;

namespace {

bool isActivity(const QJsonObject &share)
{
    return share.value(QStringLiteral("isSignup")).toInt() == 1;
}

// A share without "review" reads as 0 and so counts as current.
bool isPast(const QJsonObject &activity)
{
    return activity.value(QStringLiteral("review")).toInt() == 1;
}

// One sign-up in any of the projects is enough. Ids are compared as text through idText, because
// the user's id is a string.
bool signedUpBy(const QJsonObject &activity, const QString &user)
{
    for (const QJsonValue &project : activity.value(QStringLiteral("projects")).toArray()) {
        for (const QJsonValue &signup : project.toObject().value(QStringLiteral("signups")).toArray()) {
            if (SampleStore::idText(signup.toObject().value(QStringLiteral("userId"))) == user)
                return true;
        }
    }
    return false;
}

// Activities come newest first, by when they were published.
QList<QJsonObject> newestFirst(QList<QJsonObject> activities)
{
    // The dates are compared as strings, which gives time order only while they are written year
    // first and at fixed width, as now() writes them. The stable sort leaves activities with equal
    // dates in the store's order.
    std::stable_sort(activities.begin(), activities.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("createDate")).toString() >
               b.value(QStringLiteral("createDate")).toString();
    });
    return activities;
}

// Sorting comes before the views are made, so the order rests on the stored createDate and not on
// what a view holds.
QJsonArray viewsOf(ActionContext &c, const QList<QJsonObject> &records)
{
    QJsonArray views;
    for (const QJsonObject &record : newestFirst(records))
        views.append(c.store.view(kShares, record, c.user));
    return views;
}

QString text(const ActionContext &c, const char *key)
{
    return SampleStore::idText(c.request.json.toObject().value(QLatin1String(key)));
}

} // namespace

// Each activity lands in exactly one of the two lists, and shares that are no activity in neither.
// Both lists go out whole, without paging.
HttpReply activityHome(ActionContext &c)
{
    QList<QJsonObject> current;
    QList<QJsonObject> review;
    for (const QJsonObject &share : c.store.records(kShares)) {
        if (isActivity(share))
            (isPast(share) ? review : current).append(share);
    }
    return HttpReply::json(QJsonObject{{QStringLiteral("current"), viewsOf(c, current)},
                                       {QStringLiteral("review"), viewsOf(c, review)}});
}

// With "selfFlag" 1 the list holds the activities the user has signed up for, past or not;
// otherwise it holds the past ones of everybody. "titleName" narrows either list to titles that
// contain it, case included, and an empty one narrows nothing.
HttpReply activityList(ActionContext &c)
{
    const bool own = text(c, "selfFlag") == QLatin1String("1");
    const QString title = text(c, "titleName");
    QList<QJsonObject> found;
    for (const QJsonObject &share : c.store.records(kShares)) {
        if (!isActivity(share) || (own ? !signedUpBy(share, c.user) : !isPast(share)))
            continue;
        if (!title.isEmpty() && !share.value(QStringLiteral("titleName")).toString().contains(title))
            continue;
        found.append(share);
    }
    // Views are made of all the matches before paging, so pageOf can count the full total.
    QList<QJsonObject> views;
    for (const QJsonObject &share : newestFirst(found))
        views.append(c.store.view(kShares, share, c.user));
    return HttpReply::json(pageOf(views, c.request));
}

// Looks for the project through all activities and stops at the first with that id. The checks run
// in a fixed order: the project's status, an earlier sign-up, then the three personal fields.
// Nothing is stored until all of them pass, so a refused request leaves the project as it was.
HttpReply signupProject(ActionContext &c)
{
    const QString projectId = text(c, "pId");
    // The share is taken by reference because the sign-up is written into the stored record.
    for (QJsonObject &share : c.store.records(kShares)) {
        if (!isActivity(share))
            continue;
        QJsonArray projects = share.value(QStringLiteral("projects")).toArray();
        for (qsizetype i = 0; i < projects.size(); ++i) {
            QJsonObject project = projects.at(i).toObject();
            if (SampleStore::idText(project.value(QStringLiteral("id"))) != projectId)
                continue;
            const int status = project.value(QStringLiteral("status")).toInt();
            if (status == 1)
                return refusal(QStringLiteral("报名已结束"));
            if (status == 2)
                return refusal(QStringLiteral("报名尚未开始"));
            QJsonArray signups = project.value(QStringLiteral("signups")).toArray();
            // The limit is one sign-up per user and project; another project of the same activity
            // still takes the same user.
            for (const QJsonValue &signup : signups) {
                if (SampleStore::idText(signup.toObject().value(QStringLiteral("userId"))) == c.user)
                    return refusal(QStringLiteral("您已经报名了"));
            }
            for (const char *key : {"realName", "phoneNumber", "orgInfo"}) {
                if (text(c, key).isEmpty())
                    return refusal(QStringLiteral("报名信息不完整"));
            }
            signups.append(QJsonObject{{QStringLiteral("userId"), c.user},
                                       {QStringLiteral("realName"), text(c, "realName")},
                                       {QStringLiteral("phoneNumber"), text(c, "phoneNumber")},
                                       {QStringLiteral("orgInfo"), text(c, "orgInfo")}});
            // The arrays and objects read above are copies, so the change has to be carried back
            // level by level: signups into the project, the project into its place in the array,
            // the array into the share. Leaving out one step would lose the sign-up.
            project.insert(QStringLiteral("signups"), signups);
            projects.replace(i, project);
            share.insert(QStringLiteral("projects"), projects);
            return HttpReply::json(QJsonObject());
        }
    }
    return missing(QStringLiteral("project %1").arg(projectId));
}

// Lists people, not sign-ups: someone in several projects appears once, at the place of the first
// sign-up. Projects with the users 7, 9 and then 9, 12 give 7, 9, 12. Ids without a user record
// are left out, and so do not count in the page's total either.
HttpReply activitySignupUsers(ActionContext &c)
{
    const QJsonObject *activity = c.store.find(kShares, text(c, "id"));
    if (!activity)
        return missing(QStringLiteral("activity %1").arg(text(c, "id")));
    QList<QJsonObject> users;
    QStringList seen;
    for (const QJsonValue &project : activity->value(QStringLiteral("projects")).toArray()) {
        for (const QJsonValue &signup : project.toObject().value(QStringLiteral("signups")).toArray()) {
            const QString id = SampleStore::idText(signup.toObject().value(QStringLiteral("userId")));
            const QJsonObject *user = c.store.find(QStringLiteral("users"), id);
            if (user && !seen.contains(id)) {
                seen << id;
                users.append(c.store.view(QStringLiteral("users"), *user, c.user));
            }
        }
    }
    return HttpReply::json(pageOf(users, c.request));
}

} // namespace kerav::sample
