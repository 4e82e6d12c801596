#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace kerav::SignupsInFlight {

// The sign-ups whose write is on its way, by what they sign up for, across
// the forms: a form opened again while one travels keeps its button off
// until the answer, posted as ActivityNotices::kSignupEnded.
QString projectKey(const QString &projectID);
QString meetingKey(const QString &meetingID);

// Marks the key; the step given back, for the write's afterwards(), unmarks
// it and posts its end with the answer's success, whatever became of the
// form that sent it.
std::function<void(const ServerReturnInfo &info)> begin(const QString &key);
bool contains(const QString &key);

// Whether a kSignupEnded notice's object is the key's end, and its success.
bool endOf(const QVariant &object, const QString &key, bool *success);

} // namespace kerav::SignupsInFlight
