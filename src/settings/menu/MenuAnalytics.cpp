/*
 * Sends each usage event to one place: the recorder if one is set, otherwise the analytics
 * library.
 */
#include "settings/menu/MenuAnalytics.h"

#include "analytics/VirIvovurere.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

MenuAnalytics::Recorder &recorder()
{
    // Built on first use, so it does not depend on the order in which files initialise their
    // statics.
    static MenuAnalytics::Recorder instance;
    return instance;
}

const ResetRegistry::Entry menuAnalyticsReset("MenuAnalytics", [] { recorder() = {}; });

} // namespace

void MenuAnalytics::event(const QString &eventId, const QVariantMap &attributes)
{
    if (recorder())
        recorder()(eventId, attributes);
    else
        VirIvovurere::event(eventId, attributes);
}

void MenuAnalytics::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

} // namespace kerav
