#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace kerav {

// The usage events of the menus. They go to the analytics library unless a
// recorder is set (tests count them there).
class MenuAnalytics
{
public:
    using Recorder = std::function<void(const QString &eventId, const QVariantMap &attributes)>;

    MenuAnalytics() = delete;

    static void event(const QString &eventId, const QVariantMap &attributes);
    // An empty recorder restores the analytics library.
    static void setRecorder(Recorder recorder);
};

} // namespace kerav
