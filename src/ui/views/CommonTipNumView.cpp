/*
 * Sizes a badge to its count and paints it from one picture. updateTipNum() works out the text and
 * width, fits the label and the widget to them and shows or hides the badge. Painting then cuts
 * the picture into two ends and a middle, and only the middle stretches as the count gets wider.
 */
#include "ui/views/CommonTipNumView.h"

#include "core/CommonText.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QPainter>

namespace kerav {

namespace {
QFont badgeFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    return font;
}
} // namespace

CommonTipNumView::CommonTipNumView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNum = new QLabel(this);
    lblNum->setTextFormat(Qt::PlainText);
    lblNum->setFont(badgeFont());
    lblNum->setAlignment(Qt::AlignCenter);
    QPalette palette = lblNum->palette();
    palette.setColor(QPalette::WindowText, FixedColors::kOnFill);
    lblNum->setPalette(palette);
    // White also under a parent whose style sheet names a text colour.
    lblNum->setStyleSheet(
        QStringLiteral("color: %1; background: %2;")
            .arg(FixedColors::css(FixedColors::kOnFill), FixedColors::css(FixedColors::kClear)));
    resize(0, 0);
}

QString CommonTipNumView::textFor(qint64 num)
{
    return num < 100 ? QString::number(num) : QStringLiteral("99+");
}

double CommonTipNumView::widthFor(qint64 num)
{
    const double measured =
        Common::getStringSize(textFor(num), badgeFont(), QSizeF(1e6, kHeight), LineBreakMode::ByWordWrapping)
            .width();
    // One digit gets an 18 by 18 badge unless it measures wider than that. From 10 up, 10 is
    // added: a text 17 wide gives 27.
    return num > 9 || measured > kHeight ? measured + 10 : kHeight;
}

void CommonTipNumView::updateTipNum(qint64 num)
{
    const QRectF frame = num != 0 ? QRectF(0, 0, widthFor(num), kHeight) : QRectF();
    lblNum->setText(textFor(num));
    Views::setFrame(lblNum, frame);
    const QRectF own = Views::frame(this);
    // Only the size changes; the top left corner stays where the owner put it.
    Views::setFrame(this, QRectF(own.topLeft(), frame.size()));
    setVisible(num != 0);
    update();
}

void CommonTipNumView::paintEvent(QPaintEvent *)
{
    const QPixmap picture = ImageRegistry::image(QStringLiteral("tabbar_badge"));
    if (picture.isNull() || width() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Picture pixels for each badge point: a 36-high picture on an 18-high badge has scale 2, so
    // an end of 9 points takes 18 pixels.
    const double scale = picture.height() > 0 ? double(picture.height()) / height() : 1;
    // A width of 18 gives ends of 9 and no middle; 28 gives 9, 10 and 9. Below 18 the ends shrink
    // to half the width so they don't overlap.
    const int cap = qMin(9, width() / 2);
    const int sourceCap = int(cap * scale);
    const QRect all = rect();
    painter.drawPixmap(QRect(0, 0, cap, all.height()), picture, QRect(0, 0, sourceCap, picture.height()));
    painter.drawPixmap(QRect(cap, 0, all.width() - 2 * cap, all.height()), picture,
                       QRect(sourceCap, 0, qMax(1, picture.width() - 2 * sourceCap), picture.height()));
    painter.drawPixmap(QRect(all.width() - cap, 0, cap, all.height()), picture,
                       QRect(picture.width() - sourceCap, 0, sourceCap, picture.height()));
}

} // namespace kerav
