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

// The sign-up's write marked as the key's from now; its answer unmarks it and
// posts its end with its success, whatever became of the form that sent it.
WriteBlock out(const QString &key, WriteBlock block);
bool contains(const QString &key);

// Whether a kSignupEnded notice's object is the key's end, and its success.
bool endOf(const QVariant &object, const QString &key, bool *success);

} // namespace kerav::SignupsInFlight
