#pragma once

#include "SampleStore.h"
#include "http/HttpReply.h"
#include "http/HttpRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace kerav::sample {

// What a handler of a route's "action" gets: the records, the request, the
// signed-in user's id and the reply the route itself names (file or json).
struct ActionContext
{
    SampleStore &store;
    const http::HttpRequest &request;
    QString user;
    http::HttpReply base;
};

using SampleAction = std::function<http::HttpReply(ActionContext &)>;

// The handlers by name.
const QHash<QString, SampleAction> &sampleActions();

// A value of the request named by source ("$path", "$user", "$body.a.b",
// "$query.name"), or source itself when it names none.
QJsonValue requestValue(const http::HttpRequest &request, const QString &source, const QString &user);

// One page of records (already as the user sees them) as the lists answer
// it: {"content", "lastPage", "totalElements"}. The page number and size are
// read from the request's body; without a page number every record is on it.
QJsonObject pageOf(const QList<QJsonObject> &records, const http::HttpRequest &request);

// The activities (shares with "isSignup" 1): the home, the lists, a
// project's sign-up, kept in the project's "signups", and who signed up.
http::HttpReply activityHome(ActionContext &c);
http::HttpReply activityList(ActionContext &c);
http::HttpReply signupProject(ActionContext &c);
http::HttpReply activitySignupUsers(ActionContext &c);

// A refusal with the text the app shows: status 201 with "msg".
http::HttpReply refusal(const QString &message);
// 400 with "msg": a request no app sends (a key that is not the user's to
// change, a value out of its range), refused whole.
http::HttpReply badRequest(const QString &message);
// 401 with "msg": a signed-in user asking for what is not theirs.
http::HttpReply notAllowed(const QString &message);
// 404 for a record that is not there.
http::HttpReply missing(const QString &what);

} // namespace kerav::sample
