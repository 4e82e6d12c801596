#include "platform/LoadableModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <sched.h>

#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace kerav {

namespace {

std::mutex &modulesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Loaded modules by name; a failed load is kept as null so it is not retried.
std::map<QString, std::unique_ptr<QLibrary>> &modules()
{
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    return loaded;
}

std::unique_ptr<QLibrary> load(const QString &name)
{
    // Beside the program first: an installed program never loads code from
    // the folder it was built in while its own copy is there.
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/modules");
    folders << QStringLiteral(KERAV_MODULE_DIR);
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".so"));
        if (!QFile::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (library->load()) {
            // Loaded on a worker thread, it still belongs to the app's.
            if (QCoreApplication::instance())
                library->moveToThread(QCoreApplication::instance()->thread());
            return library;
        }
        qCWarning(lcPlatform) << "module" << name << "did not load:" << library->errorString();
        return nullptr;
    }
    qCWarning(lcPlatform) << "module" << name << "not found in" << folders;
    return nullptr;
}

} // namespace

QFunctionPointer LoadableModule::resolve(const QString &name, const char *symbol)
{
    const std::lock_guard lock(modulesMutex());
    auto found = modules().find(name);
    if (found == modules().end())
        found = modules().emplace(name, load(name)).first;
    if (!found->second)
        return nullptr;
    return found->second->resolve(symbol);
}

ModuleLoadAside::ModuleLoadAside(const QString &name, const char *symbol) : m_name(name), m_symbol(symbol)
{
    // On one core a loader would only take turns with the caller.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return;
    // The loader looks for the module beside the program: Qt keeps the
    // program's path once found, without a lock, so it is found here.
    if (QCoreApplication::instance())
        QCoreApplication::applicationDirPath();
    try {
        m_loader = std::thread([this] { m_found = LoadableModule::resolve(m_name, m_symbol); });
    } catch (const std::system_error &) {
        // No thread: the module loads when its symbol is asked for.
    }
}

ModuleLoadAside::~ModuleLoadAside()
{
    finish();
}

QFunctionPointer ModuleLoadAside::symbol()
{
    finish();
    // Loaded here when no loader ran; a module that did not load is
    // remembered by the loader and not tried again.
    if (!m_found)
        m_found = LoadableModule::resolve(m_name, m_symbol);
    return m_found;
}

void ModuleLoadAside::finish()
{
    if (m_loader.joinable())
        m_loader.join();
}

} // namespace kerav
