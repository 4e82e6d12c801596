#pragma once

#include "SampleActions.h"

#include <QDateTime>

namespace kerav::sample {

// What the handlers of every feature share: the collections they name and
// small readers of the request.
inline const QString kUsers = QStringLiteral("users");
inline const QString kShares = QStringLiteral("shares");
inline const QString kComments = QStringLiteral("comments");
inline const QString kAnswers = QStringLiteral("answers");

QString str(const char *text);
QJsonValue body(const ActionContext &c, const char *key);
// A body value as an id's text (numbers without a fraction).
QString bodyText(const ActionContext &c, const char *key);
// A record value as an id's text.
QString field(const QJsonObject &record, const char *key);
QString lastSegment(const http::HttpRequest &request);
// A body's pictures ("upload/…" in src and img-max) as whole addresses under
// the REST base the request came to: the pages that show it need them whole.
QString wholePaths(const http::HttpRequest &request, QString html);
// The path ("upload/sample/<id>.<suffix>") of the file that an upload of
// the REST base kept under id, or "" when it kept none.
QString uploadedFile(const ActionContext &c, const QString &id);
// Whether path ("upload/sample/...") is a file the user uploaded to the REST base.
bool isOwnUpload(const ActionContext &c, const QString &path);
// The server's clock: the wall clock, or the time it is held at (a render
// shows the same dates on every run).
QDateTime clockNow();
void holdClock(const QDateTime &at);
// Now as the server writes dates: "yyyy-MM-dd HH:mm:ss".
QString now();
// An id as a number when it is one.
QJsonValue number(const QString &id);
http::HttpReply ok();
// A page of records of a collection, each as the user sees it.
http::HttpReply pageReply(const ActionContext &c, const QString &collection,
                          const QList<QJsonObject> &records);
// Text that shows nothing: spaces, format marks, the fillers that draw
// blank (U+115F, U+1160, U+3164, U+FFA0 and the blank braille pattern
// U+2800) and marks that draw nothing alone (U+034F, the variation
// selectors, U+17B4, U+17B5, U+180B-U+180F).
bool isBlank(const QString &text);
// A whole number of the body (a JSON number or its text) within [low, high],
// or otherwise when it is none or out of range.
qint64 wholeNumber(const QJsonValue &value, qint64 low, qint64 high, qint64 otherwise);
// Adds by to a count, never below 0.
void adjust(QJsonObject &record, const QString &key, int by);

// Each feature's handlers, merged into sampleActions().
const QHash<QString, SampleAction> &accountActions();
const QHash<QString, SampleAction> &shareActions();
const QHash<QString, SampleAction> &chatActions();
const QHash<QString, SampleAction> &remindActions();

} // namespace kerav::sample
