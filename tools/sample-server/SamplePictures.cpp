#include "SamplePictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <QRandomGenerator>
#include <cmath>

namespace kerav::sample {

namespace {

QColor hsv(int hue, int saturation, int value)
{
    return QColor::fromHsv(((hue % 360) + 360) % 360, saturation, value);
}

void drawFace(QPainter &p, QRandomGenerator &random, int size)
{
    const int hue = int(random.bounded(360));
    p.fillRect(0, 0, size, size, hsv(hue, 60, 235));
    const double s = size / 240.0;
    static const QColor skins[] = {QColor(247, 215, 190), QColor(236, 192, 160), QColor(214, 164, 124),
                                   QColor(172, 120, 86)};
    static const QColor hairs[] = {QColor(35, 30, 30), QColor(70, 45, 30), QColor(110, 70, 40),
                                   QColor(50, 50, 60)};
    const QColor skin = skins[random.bounded(4)];
    const QColor hair = hairs[random.bounded(4)];
    const bool longHair = random.bounded(2) == 1;
    p.setPen(Qt::NoPen);
    // Shoulders in a shirt of its own colour, and the neck.
    p.setBrush(hsv(hue + 150 + int(random.bounded(60)), 120, 170));
    p.drawEllipse(QRectF(30 * s, 175 * s, 180 * s, 140 * s));
    p.setBrush(skin.darker(108));
    p.drawRect(QRectF(104 * s, 140 * s, 32 * s, 45 * s));
    // Long hair falls behind the head to the jaw.
    if (longHair) {
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(62 * s, 56 * s, 116 * s, 96 * s), 40 * s, 40 * s);
    }
    const QRectF head(72 * s, 52 * s, 96 * s, 112 * s);
    p.setBrush(skin);
    p.drawEllipse(head);
    // Hair over the top of the head.
    p.setBrush(hair);
    p.drawChord(head.adjusted(-4 * s, -6 * s, 4 * s, -40 * s), 0, 180 * 16);
    // Eyes and a smile.
    p.setBrush(QColor(40, 35, 35));
    p.drawEllipse(QPointF(102 * s, 112 * s), 5 * s, 6 * s);
    p.drawEllipse(QPointF(138 * s, 112 * s), 5 * s, 6 * s);
    p.setPen(QPen(QColor(150, 70, 60), 3 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(104 * s, 122 * s, 32 * s, 22 * s), 200 * 16, 140 * 16);
}

void drawBadge(QPainter &p, QRandomGenerator &random, int size)
{
    const double s = size / 240.0;
    const int hue = int(random.bounded(360));
    QPainterPath shield;
    shield.moveTo(40 * s, 30 * s);
    shield.lineTo(200 * s, 30 * s);
    shield.lineTo(200 * s, 120 * s);
    shield.quadTo(200 * s, 190 * s, 120 * s, 220 * s);
    shield.quadTo(40 * s, 190 * s, 40 * s, 120 * s);
    shield.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(hsv(hue, 200, 190));
    p.drawPath(shield);
    // Stripes of a second colour inside the shield.
    p.save();
    p.setClipPath(shield);
    p.setBrush(hsv(hue + 120 + int(random.bounded(120)), 180, 230));
    const bool vertical = random.bounded(2) == 1;
    for (int i = 0; i < 4; ++i) {
        if (vertical)
            p.drawRect(QRectF((56 + i * 40) * s, 30 * s, 20 * s, 200 * s));
        else
            p.drawRect(QRectF(40 * s, (50 + i * 44) * s, 160 * s, 20 * s));
    }
    p.restore();
    // A ball in the middle.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 40, 40), 4 * s));
    p.drawEllipse(QPointF(120 * s, 115 * s), 36 * s, 36 * s);
    QPolygonF patch;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        patch << QPointF(120 * s + 14 * s * std::cos(a), 115 * s + 14 * s * std::sin(a));
    }
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(patch);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hsv(hue, 200, 120), 6 * s));
    p.drawPath(shield);
}

// Sky, sun, hills and water or grass: a landscape; as a poster, a bolder sky
// with confetti.
void drawScene(QPainter &p, QRandomGenerator &random, QSize size, bool poster)
{
    const double w = size.width();
    const double h = size.height();
    const int hue = poster ? int(random.bounded(360)) : 190 + int(random.bounded(40));
    QLinearGradient sky(0, 0, 0, h * 0.65);
    sky.setColorAt(0, hsv(hue, poster ? 170 : 110, poster ? 200 : 230));
    sky.setColorAt(1, hsv(hue + (poster ? 40 : 10), poster ? 90 : 40, 245));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(poster ? QColor(255, 236, 170) : QColor(255, 244, 200));
    p.drawEllipse(QPointF(w * (0.2 + random.bounded(60) / 100.0), h * 0.28), h * 0.12, h * 0.12);
    const int hills = 2 + int(random.bounded(2));
    for (int i = 0; i < hills; ++i) {
        const double peak = w * (0.15 + random.bounded(70) / 100.0);
        const double top = h * (0.3 + random.bounded(25) / 100.0);
        QPolygonF hill;
        hill << QPointF(peak - w * 0.5, h * 0.7) << QPointF(peak, top) << QPointF(peak + w * 0.5, h * 0.7);
        p.setBrush(hsv(poster ? hue + 180 : 110 + i * 12, 90 + i * 30, 130 - i * 15));
        p.drawPolygon(hill);
    }
    QLinearGradient ground(0, h * 0.68, 0, h);
    const bool water = random.bounded(2) == 1;
    ground.setColorAt(0, water ? QColor(120, 170, 200) : QColor(140, 180, 110));
    ground.setColorAt(1, water ? QColor(60, 110, 150) : QColor(80, 130, 70));
    p.fillRect(QRectF(0, h * 0.68, w, h * 0.32), ground);
    if (poster) {
        for (int i = 0; i < 24; ++i) {
            p.setBrush(hsv(int(random.bounded(360)), 160, 250));
            p.drawEllipse(QPointF(random.bounded(int(w)), random.bounded(int(h * 0.6))),
                          3 + random.bounded(4), 3 + random.bounded(4));
        }
    }
}

// An account's mark, as the app draws one for what is no person: a white
// sign on a tile of its own colour filling the square. The system's is a
// bell, the suggestion box's an envelope, a group's its members' heads.
void drawMark(QPainter &p, QRandomGenerator &random, int size, const QString &name)
{
    const double s = size / 240.0;
    const bool system = name.startsWith(QLatin1String("logo-system"));
    const bool suggestion = name.startsWith(QLatin1String("logo-suggestion"));
    const int hue = system ? 10 : suggestion ? 210 : int(random.bounded(360));
    p.fillRect(0, 0, size, size, hsv(hue, 150, 215));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (system) {
        QPainterPath bell;
        bell.moveTo(70 * s, 160 * s);
        bell.cubicTo(85 * s, 140 * s, 80 * s, 70 * s, 120 * s, 62 * s);
        bell.cubicTo(160 * s, 70 * s, 155 * s, 140 * s, 170 * s, 160 * s);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(120 * s, 172 * s), 14 * s, 14 * s);
        p.drawEllipse(QPointF(120 * s, 58 * s), 9 * s, 9 * s);
    } else if (suggestion) {
        const QRectF letter(56 * s, 78 * s, 128 * s, 88 * s);
        p.drawRoundedRect(letter, 8 * s, 8 * s);
        p.setPen(QPen(hsv(hue, 150, 215), 8 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygonF({letter.topLeft() + QPointF(10 * s, 10 * s), letter.center() + QPointF(0, 6 * s),
                       letter.topRight() + QPointF(-10 * s, 10 * s)}));
    } else {
        // Two members side by side, a third behind them.
        const QPointF heads[] = {QPointF(120, 78), QPointF(82, 108), QPointF(158, 108)};
        for (const QPointF &head : heads) {
            p.setBrush(head.y() < 100 ? QColor(255, 255, 255, 190) : QColor(Qt::white));
            p.drawEllipse(QPointF(head.x() * s, head.y() * s), 24 * s, 24 * s);
            p.drawChord(QRectF((head.x() - 42) * s, (head.y() + 32) * s, 84 * s, 90 * s), 0, 180 * 16);
        }
    }
}

} // namespace

QByteArray samplePicture(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    // A picture's middle size ("ride1-mid.jpg") shows the picture itself; a
    // face's full size ("avatar-1001-large.png") the same face at 640 pixels.
    QString picture = path;
    picture.replace(QLatin1String("-mid."), QLatin1String("."));
    const bool large = picture.contains(QLatin1String("-large."));
    picture.replace(QLatin1String("-large."), QLatin1String("."));
    QRandomGenerator random(qHash(picture));
    const bool face = name.startsWith(QLatin1String("avatar-"));
    // Football clubs' crests; any other "logo-" is an account's mark.
    const bool badge = name.startsWith(QLatin1String("logo-team"));
    const bool mark = !badge && name.startsWith(QLatin1String("logo-"));
    const QSize size = face && large           ? QSize(640, 640)
                       : face || badge || mark ? QSize(240, 240)
                                               : QSize(640, 400);
    // A badge is a shape on nothing, as a club's logo is: it sits on the
    // page's own colour by day and at night.
    QImage image(size, badge ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (badge)
        image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (face)
        drawFace(painter, random, size.width());
    else if (badge)
        drawBadge(painter, random, size.width());
    else if (mark)
        drawMark(painter, random, size.width(), name);
    else
        drawScene(painter, random, size, name.startsWith(QLatin1String("act-")));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, badge ? "PNG" : "JPEG", 88);
    return bytes;
}

} // namespace kerav::sample
