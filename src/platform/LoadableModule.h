#pragma once

#include <QFunctionPointer>
#include <QString>

#include <sched.h>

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

// Loads a module on a thread of its own, on another core, while the calling
// thread goes on. Until the module is in, the calling thread is held to the
// core it is on and the loader to the others: left free, the scheduler now
// and then puts both on one core, and the caller waits for the loader. Then
// the calling thread and every thread it started meanwhile (Qt's pooled
// ones), which took its one core with them, get the process's cores back.
// With a single core (or no thread) the module loads when its symbol is
// asked for, on the asking thread.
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
    void release();

    const QString m_name;
    const char *const m_symbol;
    cpu_set_t m_allowed;
    cpu_set_t m_held;
    bool m_holding = false;
    std::thread m_loader;
    QFunctionPointer m_found = nullptr;
};

} // namespace kerav
