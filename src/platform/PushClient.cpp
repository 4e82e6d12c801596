/*
 * Keeps the last push registration in memory and counts how often one was made. setTags() replaces
 * both tags and alias instead of merging, and reset() puts back a fresh record.
 */
#include "platform/PushClient.h"

#include "platform/Log.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

struct Registration
{
    QSet<QString> tags;
    QString alias;
    int count = 0;
};

Registration &registration()
{
    static Registration r;
    return r;
}

// Gives the registry reset() under a readable label.
const ResetRegistry::Entry g_resetPush("PushClient registration", &PushClient::reset);

} // namespace

void PushClient::setTags(const QSet<QString> &tags, const QString &alias)
{
    Registration &r = registration();
    r.tags = tags;
    r.alias = alias;
    // Repeats count too: the same tags set twice give 2.
    ++r.count;
    // The alias is an account: it is not logged.
    qCDebug(lcPlatform) << "push registration kept:" << tags.size() << "tags, alias"
                        << (alias.isEmpty() ? "cleared" : "set");
}

QSet<QString> PushClient::tags()
{
    return registration().tags;
}

QString PushClient::alias()
{
    return registration().alias;
}

int PushClient::registrationCount()
{
    return registration().count;
}

void PushClient::reset()
{
    registration() = Registration();
}

} // namespace kerav
