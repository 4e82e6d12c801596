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

    // The exported `symbol` of module `name` (a file "<name>.so" in the
    // build's module folder or beside the program), loading it on first
    // use; null when the module or the symbol is missing. Thread-safe.
    static QFunctionPointer resolve(const QString &name, const char *symbol);

    template <typename Function> static Function *function(const QString &name, const char *symbol)
    {
        return reinterpret_cast<Function *>(resolve(name, symbol));
    }
};

} // namespace kerav
