#include "ui/web/WebEngineSetup.h"

#include "ui/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>

#include <unistd.h>

// Qt's own setter, as QGuiApplication calls it at its start when asked to.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace kerav {

bool WebEngineSetup::isRoot()
{
    return getuid() == 0 || geteuid() == 0;
}

void WebEngineSetup::prepareEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (isRoot() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QStringList WebEngineSetup::helperCandidates()
{
    const QString name = QStringLiteral("QtWebEngineProcess");
    const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    QStringList candidates{QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QLatin1Char('/') +
                           name};
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    return candidates;
}

void WebEngineSetup::shareGraphicsContext()
{
    static bool done = false;
    if (done || QOpenGLContext::globalShareContext())
        return;
    done = true;
    // Kept for the rest of the run, as Qt keeps its own.
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

bool WebEngineSetup::canStart()
{
    // Told with the first web view, not at the start: logging is not set up
    // before the first frame.
    static bool toldRoot = false;
    if (!toldRoot && isRoot()) {
        toldRoot = true;
        qCWarning(lcUi) << "running as root: web pages open without the web engine's sandbox,"
                           " which does not run as root";
    }
    for (const QString &candidate : helperCandidates())
        if (QFileInfo(candidate).isExecutable())
            return true;
    qCWarning(lcUi) << "web engine: its helper program is in none of" << helperCandidates()
                    << "; web pages show as failed";
    return false;
}

} // namespace kerav
