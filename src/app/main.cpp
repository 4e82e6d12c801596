#include "activity/ActivityModule.h"
#include "album/AlbumModule.h"
#include "app/AppDelegate.h"
#include "brand/BrandModule.h"
#include "chat/ChatModule.h"
#include "core/Globals.h"
#include "core/db/SQLiteDBOperator.h"
#include "home/HomeModule.h"
#include "login/LoginModule.h"
#include "meeting/MeetingModule.h"
#include "message/MessageModule.h"
#include "net/NetworkAccess.h"
#include "net/provider/ServerProviderSession.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardService.h"
#include "points/PointsModule.h"
#include "publish/PublishModule.h"
#include "settings/SettingsModule.h"
#include "share/ShareModule.h"
#include "suggestion/SuggestionModule.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/web/WebEngineSetup.h"
#include "users/UserModule.h"
#include "video/VideoModule.h"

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
    QApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    kerav::AppConfig::applyArguments(QApplication::arguments());

    kerav::AppFolders::ensure();
    kerav::ServerProvider::installReloginHook();
    kerav::SQLiteDBOperator::getDBInstance();
    // Pictures travel with the app's cookies (the loader is made with the
    // first picture); text inputs bring up the keyboard.
    kerav::ImageLoader::setSharedManager(&kerav::NetworkAccess::manager);
    kerav::KeyboardService::shared().setFollowsFocus(true);

    kerav::LoginModule::registerScreens();
    kerav::HomeModule::registerScreens();
    kerav::ShareModule::registerScreens();
    kerav::PublishModule::registerScreens();
    kerav::UserModule::registerScreens();
    kerav::ChatModule::registerScreens();
    kerav::NotifyModule::registerScreens();
    kerav::MessageModule::registerScreens();
    kerav::SettingsModule::registerScreens();
    kerav::MeetingModule::registerScreens();
    kerav::ActivityModule::registerScreens();
    kerav::PointsModule::registerScreens();
    kerav::SuggestionModule::registerScreens();
    kerav::VideoModule::registerScreens();
    kerav::AlbumModule::registerScreens();
    kerav::BrandModule::registerScreens();

    // The window may paint while it is first shown, before the loop runs.
    if (kerav::AppConfig::flag(QStringLiteral("app/exitAfterFirstPaint")))
        app.installEventFilter(
            new QuitAfterFirstPaint(kerav::AppConfig::string(QStringLiteral("app/firstFramePath")), &app));
    kerav::AppDelegate *delegate = kerav::AppDelegate::getKeravAppDelegate();
    delegate->didFinishLaunchingWithOptions();
    const std::unique_ptr<kerav::PhoneWindow> window(delegate->window.data());
    return app.exec();
}
