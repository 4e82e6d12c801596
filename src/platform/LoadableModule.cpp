#include "platform/LoadableModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <dirent.h>

#include <cstdlib>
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
    CPU_ZERO(&m_allowed);
    CPU_ZERO(&m_held);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0 || CPU_COUNT(&m_allowed) < 2 ||
        !CPU_ISSET(here, &m_allowed))
        return;
    cpu_set_t others = m_allowed;
    CPU_CLR(here, &others);
    CPU_SET(here, &m_held);
    m_holding = sched_setaffinity(0, sizeof m_held, &m_held) == 0;
    // The loader looks for the module beside the program: Qt keeps the
    // program's path once found, without a lock, so it is found here.
    if (QCoreApplication::instance())
        QCoreApplication::applicationDirPath();
    try {
        m_loader = std::thread([this, others] {
            sched_setaffinity(0, sizeof others, &others);
            m_found = LoadableModule::resolve(m_name, m_symbol);
        });
    } catch (const std::system_error &) {
        release();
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
    release();
}

void ModuleLoadAside::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks) {
        sched_setaffinity(0, sizeof m_allowed, &m_allowed);
        return;
    }
    while (const dirent *task = readdir(tasks)) {
        const auto tid = pid_t(std::strtol(task->d_name, nullptr, 10));
        cpu_set_t mask;
        CPU_ZERO(&mask);
        if (tid > 0 && sched_getaffinity(tid, sizeof mask, &mask) == 0 && CPU_EQUAL(&mask, &m_held))
            sched_setaffinity(tid, sizeof m_allowed, &m_allowed);
    }
    closedir(tasks);
}

} // namespace kerav
