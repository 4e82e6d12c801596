// Renders the sample screens offscreen into PNG files, in the day and the
// night skin: <out>/<name>_day.png and <out>/<name>_night.png.
//   kerav_screens [--out DIR] [--only NAME[,NAME…]] [--list]
#include "SampleSession.h"
#include "ScreenCatalog.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace kerav::screens {

std::vector<Screen> &catalog()
{
    static std::vector<Screen> screens;
    return screens;
}

} // namespace kerav::screens

namespace {

bool render(const kerav::screens::Screen &screen, int skin, const QString &path)
{
    kerav::SkinManage::setCurrentSkin(skin);
    kerav::NotificationCenter::defaultCenter().postNotification(QStringLiteral("NOTIFY_REFRESH_SKIN"));
    kerav::PhoneWindow window;
    window.setRootViewController(screen.make());
    window.show();
    kerav::screens::settle(100);
    if (screen.ready && window.rootViewController())
        screen.ready(window.rootViewController());
    // Lets overlays and alerts fade in (long titles have begun to scroll).
    kerav::screens::settle(250);
    QImage image(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        window.render(&painter);
    }
    window.close();
    return image.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sample screens never touch the user's own data.
    QTemporaryDir home;
    qputenv("KERAV_HOME", home.path().toUtf8());

    // The web view module may load the web engine after the app starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav-screens"));
    kerav::AppConfig::applyArguments(QApplication::arguments());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNG files."),
                      QStringLiteral("dir"), QStringLiteral("build/screens")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Comma-separated names to render."),
                      QStringLiteral("names")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("List the screens.")});
    parser.addOption(
        {QStringLiteral("config"), QStringLiteral("A setting key=value."), QStringLiteral("pair")});
    parser.process(app);

    auto &screens = kerav::screens::catalog();
    std::sort(screens.begin(), screens.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    if (parser.isSet(QStringLiteral("list"))) {
        for (const auto &s : screens)
            std::printf("%s\n", qPrintable(s.name));
        return 0;
    }

    kerav::AppFolders::ensure();
    kerav::initGlobalValue();
    kerav::ViewController::setTransitionDurationMs(0);

    const QString out = parser.value(QStringLiteral("out"));
    QDir().mkpath(out);
    const QStringList only = parser.value(QStringLiteral("only")).split(',', Qt::SkipEmptyParts);
    int failures = 0;
    for (const auto &screen : screens) {
        if (!only.isEmpty() && !only.contains(screen.name))
            continue;
        for (int skin : {0, 1}) {
            const QString path = QDir(out).filePath(
                screen.name + (skin == 0 ? QStringLiteral("_day.png") : QStringLiteral("_night.png")));
            if (render(screen, skin, path)) {
                std::printf("%s\n", qPrintable(path));
            } else {
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                ++failures;
            }
        }
    }
    kerav::SkinManage::setCurrentSkin(0);
    return failures == 0 ? 0 : 1;
}
