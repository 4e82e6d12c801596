#pragma once

#include <QFunctionPointer>
#include <QString>

namespace kerav {

// Parts of the app that pull in large libraries (FFmpeg, the web engine,
// PDF) are built as modules and loaded on first use, so the start does not
// wait for those libraries. A module stays loaded once loaded.
class LoadableModule
{
public:
    LoadableModule() = delete;

    // Whether a module's code serves the modules built on it: a module
    // that another links (the app module, under the features') is loaded
    // Shared, so that the other finds that code, and the one copy of its
    // statics, before any of its own. Only the first load's choice counts.
    enum class Scope { Own, Shared };

    // The exported `symbol` of module `name` (a file "<name>.so" in the
    // build's module folder or beside the program), loading it on first
    // use; null when the module or the symbol is missing. Thread-safe.
    static QFunctionPointer resolve(const QString &name, const char *symbol, Scope scope = Scope::Own);

    template <typename Function>
    static Function *function(const QString &name, const char *symbol, Scope scope = Scope::Own)
    {
        return reinterpret_cast<Function *>(resolve(name, symbol, scope));
    }
};

} // namespace kerav
