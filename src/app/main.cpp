// The kerav executable. It links Qt's widgets and draws the start window
// alone; everything else (the network, storage, the secret store, every
// feature) is the app module's, loaded and started once the start window's
// first frame is painted.
#include "app/AppEntry.h"
#include "app/StartWindow.h"
#include "platform/AppConfig.h"
#include "platform/LoadableModule.h"
#include "ui/web/WebEngineSetup.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// Nanoseconds of the real-time clock, for timing the start from outside.
long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Calls `then` once, in the event loop's next pass, after the first paint of
// a widget the test accepts.
class FirstPaint : public QObject
{
public:
    FirstPaint(std::function<bool(const QWidget *painted)> test, std::function<void()> then)
        : QObject(qApp), m_test(std::move(test)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && m_test(widget)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QWidget *)> m_test;
    std::function<void()> m_then;
};

// For timing the start ("app/exitAfterFirstPaint"): each first frame is told
// on stderr, the start window's as "first paint", the app window's as "app
// window paint", and saved when asked to ("app/firstFramePath",
// "app/appFramePath") for comparing with another program's; the app quits
// once the launch's work after the app window's paint is done (AppDelegate).
void told(const char *what, QWidget *window, const char *framePathKey)
{
    std::fprintf(stderr, "%s: %lld\n", what, nowNs());
    const QString path = kerav::AppConfig::string(QString::fromLatin1(framePathKey));
    if (!path.isEmpty())
        window->grab().toImage().save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread starts: it may change the environment. The web
    // engine's OpenGL context is made with the first web view, not here.
    kerav::WebEngineSetup::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav"));
    QApplication::setOrganizationName(QStringLiteral("kerav"));
    kerav::AppConfig::applyArguments(QApplication::arguments());
    const bool timing = kerav::AppConfig::flag(QStringLiteral("app/exitAfterFirstPaint"));
    kerav::StartWindow start;
    std::unique_ptr<QWidget> window;
    const auto isStart = [&start](const QWidget *painted) { return painted->window() == &start; };
    const auto isApp = [&window](const QWidget *painted) {
        return window && (painted == window.get() || window->isAncestorOf(painted));
    };
    // The app's window fills the start window; what the start window drew
    // goes once the app's window has painted the same frame over it (told
    // first: the paint is what is timed).
    const auto appWindowPainted = [&] {
        if (timing && window)
            told("app window paint", window.get(), "app/appFramePath");
        start.retire();
    };
    const auto startApp = [&] {
        // Shared: the features module, loaded by the app, is built on it.
        auto *entry = kerav::LoadableModule::function<kerav::AppEntry>(
            QString::fromLatin1(kerav::kAppModule), kerav::kAppEntry, kerav::LoadableModule::Scope::Shared);
        if (!entry) {
            std::fprintf(stderr, "kerav: the app module did not load\n");
            QCoreApplication::exit(1);
            return;
        }
        window.reset(entry(&start, &start.readings()));
        if (!window)
            QCoreApplication::exit(1);
    };
    // A window may paint while it is first shown, before the loop runs.
    new FirstPaint(isStart, [&] {
        if (timing)
            told("first paint", &start, "app/firstFramePath");
        new FirstPaint(isApp, appWindowPainted);
        startApp();
    });
    start.show();
    const int status = app.exec();
    window.reset();
    return status;
}
