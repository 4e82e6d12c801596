#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kerav {

// Process-wide state that tests put back between cases. A service with
// static state adds its own reset, usually through a static Entry in its
// source file, so the reset is known whenever the service is linked in and
// the test kit resets everything with one call.
class ResetRegistry
{
public:
    using Reset = std::function<void()>;

    // A second reset under the same name replaces the first in its place.
    static void add(const QString &name, Reset reset);
    // Runs every reset on the calling thread, in the order they were first
    // added; no reset may rely on another having run.
    static void resetAll();
    static QStringList names();

    struct Entry
    {
        Entry(const char *name, void (*reset)());
    };
};

} // namespace kerav
