// The floor of the start-up timing: a bare Qt Widgets program that paints
// what the app's first screen shows (the theme's background, the logo drawn
// from the same picture in white, the waiting wheel and the two button
// titles) in a window of the app's size, and once it has painted tells when,
// as the app does, and quits. It links Qt alone, so the loader's work is Qt's
// only.
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(239, 111, 88));
        p.setRenderHint(QPainter::Antialiasing);

        // The logo: the picture tinted white at 90 points, twice the pixels.
        const double centre = height() - 0.527 * height();
        QImage logo(180, 180, QImage::Format_ARGB32_Premultiplied);
        logo.fill(Qt::transparent);
        {
            QPainter lp(&logo);
            QSvgRenderer(QStringLiteral(KERAV_LOGO_SVG)).render(&lp);
            lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            lp.fillRect(logo.rect(), Qt::white);
        }
        logo.setDevicePixelRatio(2);
        p.drawImage(QPointF((width() - 90) / 2.0, centre - 45), logo);

        // The waiting wheel.
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF((width() - 37) / 2.0, centre + 75, 37, 37), 0, 270 * 16);

        QFont font = this->font();
        font.setPixelSize(16);
        p.setFont(font);
        const double buttonWidth = (width() - 60) / 2.0;
        const double top = height() - 60;
        p.drawText(QRectF(20, top, buttonWidth, 40), Qt::AlignCenter, QStringLiteral("注册"));
        p.drawText(QRectF(40 + buttonWidth, top, buttonWidth, 40), Qt::AlignCenter, QStringLiteral("登录"));
    }

    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::fprintf(stderr, "first paint: %lld\n",
                             (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                QCoreApplication::quit();
            });
        }
        return handled;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.resize(320, 568);
    window.show();
    return app.exec();
}
