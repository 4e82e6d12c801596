// The kerav executable. It links Qt's widgets and draws the start window
// alone; everything else (the network, storage, the secret store, every
// feature) is the app module's, loaded on a core of its own while the start
// window paints its first frame, and started once that frame is painted.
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

#include <sched.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// Nanoseconds of the real-time clock, for timing the start from outside.
long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Calls `then` once, in the event loop's next pass, after the first paint of
// a widget whose window the test accepts.
class FirstPaint : public QObject
{
public:
    FirstPaint(std::function<bool(const QWidget *window)> test, std::function<void()> then)
        : QObject(qApp), m_test(std::move(test)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && m_test(widget->window())) {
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
// after the app window's.
void told(const char *what, QWidget *window, const char *framePathKey)
{
    std::fprintf(stderr, "%s: %lld\n", what, nowNs());
    const QString path = kerav::AppConfig::string(QString::fromLatin1(framePathKey));
    if (!path.isEmpty())
        window->grab().toImage().save(path);
}

kerav::AppEntry *loadAppEntry()
{
    return kerav::LoadableModule::function<kerav::AppEntry>(QString::fromLatin1(kerav::kAppModule),
                                                            kerav::kAppEntry);
}

// Loads the app module on another core while the main thread draws the start
// window. Until the module is in, the main thread keeps the core it is on and
// the loader takes the others: left free, the scheduler puts the two on one
// core now and then, and the first frame waits for the loader. With a single
// core (or no thread) the module loads when it is asked for, on the main
// thread.
class AppModuleLoad
{
public:
    AppModuleLoad()
    {
        CPU_ZERO(&m_allowed);
        const int here = sched_getcpu();
        if (here < 0 || sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0 ||
            CPU_COUNT(&m_allowed) < 2 || !CPU_ISSET(here, &m_allowed))
            return;
        cpu_set_t others = m_allowed;
        CPU_CLR(here, &others);
        cpu_set_t mine;
        CPU_ZERO(&mine);
        CPU_SET(here, &mine);
        m_pinned = sched_setaffinity(0, sizeof mine, &mine) == 0;
        // The loader looks for the module beside the program: Qt keeps the
        // program's path once found, without a lock, so it is found here.
        QCoreApplication::applicationDirPath();
        try {
            m_loader = std::thread([this, others] {
                sched_setaffinity(0, sizeof others, &others);
                m_entry = loadAppEntry();
            });
        } catch (const std::system_error &) {
            unpin();
        }
    }
    ~AppModuleLoad() { finish(); }
    AppModuleLoad(const AppModuleLoad &) = delete;
    AppModuleLoad &operator=(const AppModuleLoad &) = delete;

    // The module's entry, once the module is in; null when it did not load.
    kerav::AppEntry *entry()
    {
        finish();
        // A module that did not load is not tried again (LoadableModule).
        if (!m_entry)
            m_entry = loadAppEntry();
        return m_entry;
    }

private:
    // Waits for the loader, if there was one, and frees the main thread's
    // cores again.
    void finish()
    {
        if (m_loader.joinable())
            m_loader.join();
        unpin();
    }
    void unpin()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_allowed, &m_allowed);
        m_pinned = false;
    }

    cpu_set_t m_allowed;
    bool m_pinned = false;
    std::thread m_loader;
    kerav::AppEntry *m_entry = nullptr;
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
    const bool timing = kerav::AppConfig::flag(QStringLiteral("app/exitAfterFirstPaint"));
    AppModuleLoad appModule;

    kerav::StartWindow start;
    std::unique_ptr<QWidget> window;
    const auto isStart = [&start](const QWidget *painted) { return painted == &start; };
    // The start window goes once the app's window has painted the same frame.
    const auto appWindowPainted = [&] {
        start.hide();
        if (timing && window) {
            told("app window paint", window.get(), "app/appFramePath");
            QCoreApplication::quit();
        }
    };
    const auto startApp = [&] {
        kerav::AppEntry *entry = appModule.entry();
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
        new FirstPaint([&](const QWidget *painted) { return !isStart(painted); }, appWindowPainted);
        startApp();
    });
    start.show();
    const int status = app.exec();
    window.reset();
    return status;
}
