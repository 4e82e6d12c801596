#include "app/AppDelegate.h"
#include "app/AppStart.h"
#include "platform/AppConfig.h"
#include "ui/web/WebEngineSetup.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

namespace {

// For timing the start: once the window has painted its first frame, the app
// tells when on stderr (nanoseconds of the real-time clock), saves the frame
// when asked to (for comparing it with another program's) and quits.
class QuitAfterFirstPaint : public QObject
{
public:
    QuitAfterFirstPaint(QString firstFrame, QObject *parent)
        : QObject(parent), m_firstFrame(std::move(firstFrame))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_done && widget &&
            widget->window() == kerav::AppDelegate::getKeravAppDelegate()->window) {
            m_done = true;
            QTimer::singleShot(0, qApp, [this] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::fprintf(stderr, "first paint: %lld\n",
                             (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                if (!m_firstFrame.isEmpty())
                    kerav::AppDelegate::getKeravAppDelegate()->window->grab().toImage().save(m_firstFrame);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_firstFrame;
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
        app.installEventFilter(
            new QuitAfterFirstPaint(kerav::AppConfig::string(QStringLiteral("app/firstFramePath")), &app));
    const std::unique_ptr<kerav::PhoneWindow> window = kerav::startApp();
    if (!window)
        return 1;
    return app.exec();
}
