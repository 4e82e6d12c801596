#include "platform/LoadableModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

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

std::unique_ptr<QLibrary> load(const QString &name, LoadableModule::Scope scope)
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
        if (scope == LoadableModule::Scope::Shared)
            library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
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

QFunctionPointer LoadableModule::resolve(const QString &name, const char *symbol, Scope scope)
{
    const std::lock_guard lock(modulesMutex());
    auto found = modules().find(name);
    if (found == modules().end())
        found = modules().emplace(name, load(name, scope)).first;
    if (!found->second)
        return nullptr;
    return found->second->resolve(symbol);
}

} // namespace kerav
