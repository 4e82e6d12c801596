#pragma once

#include <QFunctionPointer>
#include <QString>

#include <thread>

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

// Loads a module on a thread of its own while the calling thread goes on
// (with several cores; with one, the module loads when its symbol is asked
// for, on the asking thread).
class ModuleLoadAside
{
public:
    ModuleLoadAside(const QString &name, const char *symbol);
    ~ModuleLoadAside();
    ModuleLoadAside(const ModuleLoadAside &) = delete;
    ModuleLoadAside &operator=(const ModuleLoadAside &) = delete;

    // Whether the module is loading on a thread of its own.
    bool aside() const { return m_loader.joinable(); }
    // The symbol, once the module is in; null when it did not load. Asked
    // for on the thread that made this.
    QFunctionPointer symbol();
    template <typename Function> Function *function() { return reinterpret_cast<Function *>(symbol()); }

private:
    void finish();

    const QString m_name;
    const char *const m_symbol;
    std::thread m_loader;
    QFunctionPointer m_found = nullptr;
};

} // namespace kerav
