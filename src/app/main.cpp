#include "app/AppDelegate.h"
#include "app/AppStart.h"
#include "platform/AppConfig.h"
#include "ui/web/WebEngineSetup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// For timing the start: once the window has painted its first frame, the app
// tells when on stderr (nanoseconds of the real-time clock) and quits.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_done && widget &&
            widget->window() == kerav::AppDelegate::getKeravAppDelegate()->window) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::fprintf(stderr, "first paint: %lld\n",
                             (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread starts: it may change the environment.
    kerav::WebEngineSetup::prepareEnvironment();
    // The web view module may load the web engine after the app starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav"));
    QApplication::setOrganizationName(QStringLiteral("kerav"));
    kerav::AppConfig::applyArguments(QApplication::arguments());

    // The window may paint while it is first shown, before the loop runs.
    if (kerav::AppConfig::flag(QStringLiteral("app/exitAfterFirstPaint")))
        app.installEventFilter(new QuitAfterFirstPaint(&app));
    const std::unique_ptr<kerav::PhoneWindow> window = kerav::startApp();
    if (!window)
        return 1;
    return app.exec();
}
