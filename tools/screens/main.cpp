// Renders the sample screens offscreen into PNG files, in the day and the
// night skin: <out>/<name>_day.png and <out>/<name>_night.png.
//   kerav_screens [--out DIR] [--only NAME[,NAME…]] [--list] [--check]
//                 [--shard I/N] [--broken] [--idle-cap SECONDS]
//                 [--slow-reply PATH=MS]
// Each sample is drawn once the app is idle (SampleSession.h: no request,
// picture or web page loading); one still loading at the cap fails.
// --check also looks at each render (ScreenCheck.h) and exits non-zero on a
// finding that is not an accepted case.
#include "SampleSession.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"

#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace kerav::screens {

std::vector<Screen> &catalog()
{
    static std::vector<Screen> screens;
    return screens;
}

std::vector<Screen> &brokenCatalog()
{
    static std::vector<Screen> screens;
    return screens;
}

} // namespace kerav::screens

namespace {

using kerav::screens::Finding;

// Renders are drawn at twice the points, as a phone shows them; pictures
// are decoded for it.
constexpr int kCaptureRatio = 2;

// Renders the screen into path; with findings given, looks at the render.
bool render(const kerav::screens::Screen &screen, int skin, const QString &path, QList<Finding> *findings)
{
    kerav::screens::resetBetweenSamples();
    kerav::SkinManage::setCurrentSkin(skin);
    kerav::NotificationCenter::defaultCenter().postNotification(kerav::Notices::kRefreshSkin);
    kerav::screens::clearStillLoading();
    kerav::screens::clearDrawAsItIs();
    kerav::PhoneWindow window;
    window.setRootViewController(screen.make());
    window.show();
    kerav::screens::waitIdle();
    if (screen.ready && window.rootViewController())
        screen.ready(window.rootViewController());
    if (!kerav::screens::drawsAsItIs())
        kerav::screens::waitIdle();
    kerav::screens::holdStill(&window);
    QImage image(window.size() * kCaptureRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kCaptureRatio);
    image.fill(Qt::black);
    {
        // render() draws a view under a graphics effect off its place (the
        // fading "完成", the points pop-up): effects are set aside for the
        // capture, and what is faded out is hidden.
        QList<QGraphicsEffect *> effects;
        QList<QWidget *> hidden;
        for (QWidget *w : window.findChildren<QWidget *>()) {
            QGraphicsEffect *effect = w->graphicsEffect();
            if (!effect || !effect->isEnabled() || !w->isVisible())
                continue;
            auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(effect);
            if (opacity && opacity->opacity() < 0.05) {
                w->hide();
                hidden << w;
            } else {
                effect->setEnabled(false);
                effects << effect;
            }
        }
        QPainter painter(&image);
        window.render(&painter);
        painter.end();
        // The same drawn on another ground: what differs, nothing painted.
        QImage otherGround;
        if (findings) {
            otherGround = QImage(image.size(), image.format());
            otherGround.setDevicePixelRatio(kCaptureRatio);
            otherGround.fill(Qt::magenta);
            QPainter other(&otherGround);
            window.render(&other);
        }
        for (QGraphicsEffect *effect : effects)
            effect->setEnabled(true);
        if (findings)
            *findings = kerav::screens::checkWindow(&window, image, skin == kerav::SkinManage::kNightSkin,
                                                    otherGround);
        // A sample drawn before its loads ended is no render of it.
        if (const QString still = kerav::screens::stillLoading(); !still.isEmpty() && findings)
            findings->append({Finding::Loading, QStringLiteral("window"), still, window.rect()});
        for (QWidget *w : hidden)
            w->show();
    }
    window.close();
    return image.save(path);
}

// Names each known line that this run drew the sample and skin of without
// finding it, and (in the first part only) each naming no sample: mended or
// gone, it is to leave the list. It fails nothing.
void reportStale(const QSet<QString> &known, const QSet<QString> &foundAgain, const QSet<QString> &drawn,
                 const std::vector<kerav::screens::Screen> &screens, bool firstPart)
{
    QSet<QString> names;
    for (const auto &s : screens)
        names.insert(s.name);
    QStringList stale;
    for (const QString &line : known) {
        const QStringList words = line.split(' ');
        const bool wasDrawn = drawn.contains(words.value(0) + ' ' + words.value(1));
        if ((wasDrawn && !foundAgain.contains(line)) || (firstPart && !names.contains(words.value(0))))
            stale << line;
    }
    stale.sort();
    for (const QString &line : stale)
        std::printf("  known, no longer found: %s\n", qPrintable(line));
    if (!stale.isEmpty())
        std::printf("%lld known finding(s) no longer found: take them off the list\n",
                    static_cast<long long>(stale.size()));
}

// A case as the report names it: its sample, skin, kind, widget and text.
QString caseLine(const kerav::screens::AcceptedCase &c)
{
    using kerav::screens::AcceptedCase;
    const char *skin = c.skin == AcceptedCase::Day ? "day" : c.skin == AcceptedCase::Night ? "night" : "any";
    QString line =
        QStringLiteral("%1 %2 %3")
            .arg(QString::fromUtf8(c.sample), QString::fromLatin1(skin), kerav::screens::kindName(c.kind));
    if (c.widget)
        line += QStringLiteral(": ") + QString::fromLatin1(c.widget);
    if (c.shows)
        line += QStringLiteral(" \"%1\"").arg(QString::fromUtf8(c.shows));
    return line + QStringLiteral(" (%1)").arg(QString::fromUtf8(c.reason));
}

// Names each accepted case that no finding of this run matched though the
// run drew every sample and skin it names, and (in the first part only) each
// naming no sample of either catalog: a case left from a mended fault would
// accept the next one of its kind unseen. It fails nothing.
void reportUnmatched(const QSet<const kerav::screens::AcceptedCase *> &matched, const QSet<QString> &drawn,
                     const std::vector<kerav::screens::Screen> &screens, bool firstPart)
{
    using kerav::screens::AcceptedCase;
    QStringList unmatched;
    for (const AcceptedCase *c : kerav::screens::acceptedCases()) {
        if (matched.contains(c))
            continue;
        QStringList skins;
        if (c->skin != AcceptedCase::Night)
            skins << QStringLiteral("day");
        if (c->skin != AcceptedCase::Day)
            skins << QStringLiteral("night");
        int named = 0;
        bool allDrawn = true;
        for (const auto &s : screens) {
            if (!kerav::screens::caseNames(*c, s.name))
                continue;
            ++named;
            for (const QString &skin : std::as_const(skins))
                allDrawn = allDrawn && drawn.contains(s.name + ' ' + skin);
        }
        if (named > 0 && allDrawn) {
            unmatched << caseLine(*c);
            continue;
        }
        if (named > 0 || !firstPart)
            continue;
        bool anywhere = false;
        for (const auto *catalog : {&kerav::screens::catalog(), &kerav::screens::brokenCatalog()})
            for (const auto &s : *catalog)
                anywhere = anywhere || kerav::screens::caseNames(*c, s.name);
        if (!anywhere)
            unmatched << caseLine(*c);
    }
    unmatched.sort();
    for (const QString &line : std::as_const(unmatched))
        std::printf("  accepted, matches nothing: %s\n", qPrintable(line));
    if (!unmatched.isEmpty())
        std::printf("%lld accepted case(s) match nothing: take them off the list\n",
                    static_cast<long long>(unmatched.size()));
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
    // As the app has it (the About screen shows it).
    QApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    kerav::AppConfig::applyArguments(QApplication::arguments());
    // A focused field's text cursor is drawn steady: its blink follows the
    // wall clock, so a render would show it or not by when it was taken.
    QApplication::setCursorFlashTime(0);
    kerav::ImageLoader::setShownRatio(kCaptureRatio);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNG files."),
                      QStringLiteral("dir"), QStringLiteral("build/screens")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Comma-separated names to render."),
                      QStringLiteral("names")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("List the screens.")});
    parser.addOption(
        {QStringLiteral("config"), QStringLiteral("A setting key=value."), QStringLiteral("pair")});
    parser.addOption({QStringLiteral("check"), QStringLiteral("Look at each render; fail on a finding.")});
    parser.addOption({QStringLiteral("shard"),
                      QStringLiteral("Only every Nth screen from the Ith (1-based)."),
                      QStringLiteral("I/N")});
    parser.addOption({QStringLiteral("broken"), QStringLiteral("The samples made to fail the check.")});
    parser.addOption({QStringLiteral("slow-reply"),
                      QStringLiteral("Holds the sample server's replies to the path back (ms)."),
                      QStringLiteral("path=ms")});
    parser.addOption({QStringLiteral("idle-cap"),
                      QStringLiteral("Seconds a sample may take to load before it fails (180)."),
                      QStringLiteral("seconds")});
    parser.addOption(
        {QStringLiteral("known"),
         QStringLiteral("A file of findings not mended yet, one a line: sample skin kind: what."),
         QStringLiteral("file")});
    parser.process(app);

    auto &screens =
        parser.isSet(QStringLiteral("broken")) ? kerav::screens::brokenCatalog() : kerav::screens::catalog();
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
    const bool check = parser.isSet(QStringLiteral("check"));
    if (parser.isSet(QStringLiteral("slow-reply"))) {
        const QString slow = parser.value(QStringLiteral("slow-reply"));
        const qsizetype at = slow.lastIndexOf('=');
        kerav::screens::slowReplies(slow.left(at), at < 0 ? 0 : slow.mid(at + 1).toInt());
    }
    if (parser.isSet(QStringLiteral("idle-cap")))
        kerav::screens::setIdleCap(qMax(1, parser.value(QStringLiteral("idle-cap")).toInt()));
    int shard = 0;
    int shards = 1;
    if (parser.isSet(QStringLiteral("shard"))) {
        const QStringList parts = parser.value(QStringLiteral("shard")).split('/');
        shard = parts.value(0).toInt() - 1;
        shards = parts.value(1).toInt();
        if (shards < 1 || shard < 0 || shard >= shards) {
            std::fprintf(stderr, "--shard wants I/N with 1 <= I <= N\n");
            return 2;
        }
    }
    // Findings already known (not mended yet) are shown but do not fail.
    QSet<QString> known;
    if (parser.isSet(QStringLiteral("known"))) {
        QFile file(parser.value(QStringLiteral("known")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                known.insert(line.trimmed());
    }
    // What this run drew ("name skin") and the known lines it found again.
    QSet<QString> drawn;
    QSet<QString> foundAgain;
    QSet<const kerav::screens::AcceptedCase *> matched;
    int failures = 0;
    int index = -1;
    for (const auto &screen : screens) {
        if (!only.isEmpty() && !only.contains(screen.name))
            continue;
        if (++index % shards != shard)
            continue;
        for (int skin : {0, 1}) {
            const QString skinName = skin == 0 ? QStringLiteral("day") : QStringLiteral("night");
            const QString path = QDir(out).filePath(screen.name + '_' + skinName + QStringLiteral(".png"));
            QList<Finding> findings;
            if (!render(screen, skin, path, check ? &findings : nullptr)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                ++failures;
                continue;
            }
            std::printf("%s\n", qPrintable(path));
            drawn.insert(screen.name + ' ' + skinName);
            // Drawn half done: a failure with or without the check.
            if (!check && !kerav::screens::stillLoading().isEmpty())
                ++failures;
            for (const Finding &f : findings) {
                const QString key =
                    QStringLiteral("%1 %2 %3: %4").arg(screen.name, skinName, kindName(f.kind), f.what);
                const kerav::screens::AcceptedCase *acceptedBy =
                    kerav::screens::acceptingCase(screen.name, skin == 1, f);
                const bool accepted = acceptedBy != nullptr;
                if (acceptedBy)
                    matched.insert(acceptedBy);
                const bool isKnown = !accepted && known.contains(key);
                // The place, as an accepted case names its region.
                const QString at = QStringLiteral(" [%1,%2 %3x%4]")
                                       .arg(f.where.x())
                                       .arg(f.where.y())
                                       .arg(f.where.width())
                                       .arg(f.where.height());
                std::printf("  %s  %s%s%s\n", qPrintable(key), qPrintable(f.detail), qPrintable(at),
                            accepted  ? " (accepted)"
                            : isKnown ? " (known)"
                                      : "");
                if (isKnown)
                    foundAgain.insert(key);
                if (!accepted && !isKnown)
                    ++failures;
            }
        }
    }
    if (check) {
        reportStale(known, foundAgain, drawn, screens, shard == 0);
        reportUnmatched(matched, drawn, screens, shard == 0);
    }
    // A worker's read from the sample server (a video's first frame) ends
    // only while the loop runs; the pool is waited for at the exit.
    kerav::screens::waitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 30000);
    std::fflush(stdout);
    kerav::SkinManage::setCurrentSkin(0);
    if (check)
        std::printf("%d finding(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
