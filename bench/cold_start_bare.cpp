// The floor of the start-up timing: a bare Qt Widgets program that shows
// what the app's first frame shows, drawn the same way: the background in
// the day skin's colour, read from the skin's table as the app reads it, the logo drawn from the same picture
// in white, and the waiting wheel at its first step under an opacity effect (the buttons wait below the
// window, and the first frame has none of their titles). Once it has painted
// it tells when, as the app does, and quits: the person's wait ends with that
// frame, which the app's own window later paints again unchanged, so the
// floor of both the launch frame and the app's window is this one paint.
// It links Qt alone, so the loader's work is Qt's only.
//   bench_cold_start_bare [--first-frame FILE]   (saves the first frame, and
//                                                 beside it the same frame
//                                                 with the wheel at each
//                                                 later step)
//   bench_cold_start_bare --compare A B          (whether two frames are the
//                                                 same, else where they differ)
// A turning wheel shows the same to the person whatever its step when the
// frame is taken (a loaded machine takes it a step or more on): a frame
// whose wheel is at another step, and nothing else differs, is the same.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;
constexpr double kLogoSize = 90;
constexpr int kWheelSide = 37;

// The colour of `key` in the skin's table at `path` ("key" = "r,g,b,a";),
// or an invalid colour when the table or the key is missing.
QColor skinColour(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression line(QStringLiteral(R"re(^"%1"\s*=\s*"(\d+),(\d+),(\d+),([\d.]+)";)re")
                                      .arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return {};
    QColor colour(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    colour.setAlphaF(float(match.captured(4).toDouble()));
    return colour;
}

// A frame in points placed on whole pixels, as the app places its views.
QRect pixels(const QRectF &frame)
{
    const int x = qRound(frame.x());
    const int y = qRound(frame.y());
    return QRect(x, y, qRound(frame.right()) - x, qRound(frame.bottom()) - y);
}

// The logo's picture: the drawing at twice its size, tinted white.
QPixmap logoPicture()
{
    QImage image(int(kLogoSize * 2), int(kLogoSize * 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QSvgRenderer(QStringLiteral(KERAV_LOGO_SVG)).render(&p);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), Qt::white);
    p.end();
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(2);
    return picture;
}

class Logo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipRect(rect());
        p.drawPixmap(QRectF(rect()), m_picture, QRectF(QPointF(0, 0), QSizeF(m_picture.size())));
    }

private:
    QPixmap m_picture = logoPicture();
};

constexpr int kWheelSteps = 12;

// Twelve spokes, brightest at the top at the wheel's first step; each step
// turns the brightest one on.
class Wheel : public QWidget
{
public:
    using QWidget::QWidget;

    void setStep(int step)
    {
        m_step = step;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = qMin(width(), height());
        p.translate(width() / 2.0, height() / 2.0);
        const double outer = side / 2;
        const double inner = outer * 0.45;
        QPen pen(Qt::white, qMax(2.0, side / 11), Qt::SolidLine, Qt::RoundCap);
        for (int i = 0; i < 12; ++i) {
            QColor c(Qt::white);
            c.setAlphaF(0.25 + 0.75 * ((i - m_step + 12) % 12) / 11.0);
            pen.setColor(c);
            p.setPen(pen);
            const double a = qDegreesToRadians(i * 30.0);
            p.drawLine(QPointF(inner * qSin(a), -inner * qCos(a)),
                       QPointF((outer - pen.widthF() / 2) * qSin(a), -(outer - pen.widthF() / 2) * qCos(a)));
        }
    }

private:
    int m_step = 0;
};

// Where the frame with the wheel at `step` is kept beside the first frame's
// file: "first.png" gives "first.step3.png".
QString stepFrame(const QString &firstFrame, int step)
{
    const qsizetype dot = firstFrame.lastIndexOf(QLatin1Char('.'));
    return firstFrame.left(dot) + QStringLiteral(".step%1").arg(step) + firstFrame.mid(dot);
}

class Window : public QWidget
{
public:
    Window(QString firstFrame, const QColor &background) : m_firstFrame(std::move(firstFrame))
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, background);
        setPalette(palette);
        setAutoFillBackground(true);
        const double centre = kHeight - 0.527 * kHeight;
        auto *logo = new Logo(this);
        logo->setGeometry(
            pixels(QRectF((kWidth - kLogoSize) / 2, centre - kLogoSize / 2, kLogoSize, kLogoSize)));
        auto *wheel = new Wheel(this);
        m_wheel = wheel;
        wheel->setGeometry(
            pixels(QRectF((kWidth - kWheelSide) / 2, centre + kLogoSize / 2 + 30, kWheelSide, kWheelSide)));
        wheel->setGraphicsEffect(new QGraphicsOpacityEffect(wheel));
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() != QEvent::Paint)
            return handled;
        if (m_told)
            return handled;
        m_told = true;
        QTimer::singleShot(0, qApp, [this] {
            tell("first paint");
            if (!m_firstFrame.isEmpty()) {
                grab().toImage().save(m_firstFrame);
                for (int step = 1; step < kWheelSteps; ++step) {
                    m_wheel->setStep(step);
                    grab().toImage().save(stepFrame(m_firstFrame, step));
                }
            }
            QCoreApplication::quit();
        });
        return handled;
    }

private:
    static void tell(const char *what)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "%s: %lld\n", what, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    }

    QString m_firstFrame;
    Wheel *m_wheel = nullptr;
    bool m_told = false;
};

// Where two pictures of one size differ (empty when nowhere).
QRect difference(const QImage &a, const QImage &b)
{
    QRect differ;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                differ |= QRect(x, y, 1, 1);
        }
    }
    return differ;
}

// 0 when the first picture has the second's pixels, or those of the second
// with its wheel at another step (saved beside it); else says where it
// differs from the second.
int compare(const QString &first, const QString &second)
{
    const QImage a = QImage(first).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(second).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "first frames: missing, or of other sizes\n");
        return 1;
    }
    const QRect differ = difference(a, b);
    if (differ.isEmpty())
        return 0;
    for (int step = 1; step < kWheelSteps; ++step) {
        const QImage turned = QImage(stepFrame(second, step)).convertToFormat(QImage::Format_ARGB32);
        if (turned.size() == a.size() && difference(a, turned).isEmpty())
            return 0;
    }
    std::fprintf(stderr, "first frames differ in %d,%d %dx%d\n", differ.x(), differ.y(), differ.width(),
                 differ.height());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--compare"))
        return compare(arguments.at(2), arguments.at(3));
    // The first-start page by day.
    const QColor background = skinColour(QStringLiteral(KERAV_DAY_SKIN), QStringLiteral("Accent_Deep_Color"));
    if (!background.isValid()) {
        std::fprintf(stderr, "the day skin's table has no \"Accent_Deep_Color\": %s\n", KERAV_DAY_SKIN);
        return 1;
    }
    const qsizetype at = arguments.indexOf(QStringLiteral("--first-frame"));
    Window window(at > 0 ? arguments.value(at + 1) : QString(), background);
    window.setFixedSize(int(kWidth), int(kHeight));
    window.show();
    return app.exec();
}
