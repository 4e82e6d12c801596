#pragma once

#include <QSet>
#include <QString>

namespace kerav {

// The push service's client as the app uses it: it registers this device's
// tags and alias and answers nothing back. A desktop has no push service, so
// the client keeps what it was given (the tests read it) and sends nothing.
class PushClient
{
public:
    PushClient() = delete;

    static void setTags(const QSet<QString> &tags, const QString &alias);

    // The registration last made, and how many were made since the reset.
    static QSet<QString> tags();
    static QString alias();
    static int registrationCount();

    // No registration, as at start.
    static void reset();
};

} // namespace kerav
