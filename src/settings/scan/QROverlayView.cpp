/*
 * Paints a dark veil with a clear square and lays child widgets over it: corner images, a hint and
 * a line that runs down the square. The constructor fixes the square from the frame's width, and
 * the children are built once, at the first show. From then on the application's state drives the
 * line: hiding or suspending the application removes its animation, and activation starts a new
 * one from the top.
 */
#include "settings/scan/QROverlayView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace kerav {

QROverlayView::QROverlayView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    setAttribute(Qt::WA_TranslucentBackground);
    rcScanArea = scanAreaFor(frame.width());
    // A merely inactive application matches neither branch, so the line keeps running when the
    // window only loses focus.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
        else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            applicationDidEnterBackground();
    });
}

QROverlayView::~QROverlayView() = default;

QRectF QROverlayView::scanAreaFor(double screenWidth)
{
    // A width of 375 gives x = (375 - 258) / 2 = 58.5; a width below 258 gives a negative x.
    return QRectF((screenWidth - kScanSize) / 2, kScanTop, kScanSize, kScanSize);
}

void QROverlayView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutOnce();
}

void QROverlayView::layoutOnce()
{
    if (m_laidOut)
        return;
    // A widget can be shown many times; without this flag each show would add another set of
    // children.
    m_laidOut = true;
    const QRectF r = rcScanArea;
    m_line = new ImageView(SkinManage::imageNamed(QStringLiteral("ff_QRCodeScanLine")), this);
    // Two high and starting one above the square's top, so it straddles that edge.
    Views::setFrame(m_line, QRectF(width() / 2.0 - kScanSize / 2, r.top() - 1, kScanSize, 2));
    m_line->show();
    startLineAnimation();
    addCornerWithImageView(QStringLiteral("ScanQR1"), QPointF(r.x() - 0.5, r.y() - 0.5));
    addCornerWithImageView(QStringLiteral("ScanQR2"), QPointF(r.x() + r.width() - kCornerSize, r.y() - 0.5));
    addCornerWithImageView(QStringLiteral("ScanQR3"), QPointF(r.x() - 0.5, r.y() + r.height() - kCornerSize));
    addCornerWithImageView(QStringLiteral("ScanQR4"),
                           QPointF(r.x() + r.width() - kCornerSize, r.y() + r.height() - kCornerSize));
    m_hint = new QLabel(QStringLiteral("将二维码放入框内，即可自动扫描"), this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setAlignment(Qt::AlignCenter);
    QFont font = m_hint->font();
    font.setPixelSize(13);
    m_hint->setFont(font);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::WindowText, QColor(175, 175, 175));
    m_hint->setPalette(palette);
    // The square ends at 66 + 258 = 324, so the label starts at 351 and its middle lies 35 below
    // the square.
    Views::setFrame(m_hint, QRectF(0, r.bottom() + 35 - 8, width(), 16));
    m_hint->show();
}

void QROverlayView::addCornerWithImageView(const QString &imageName, const QPointF &origin)
{
    auto *corner = new ImageView(SkinManage::imageNamed(imageName), this);
    Views::setFrame(corner, QRectF(origin, QSizeF(kCornerSize, kCornerSize)));
    corner->show();
}

void QROverlayView::startLineAnimation()
{
    if (!m_line)
        return;
    // The old animation goes first, so that two never move the line at once; deleting null does
    // nothing.
    delete m_animation;
    const QPoint top(qRound(width() / 2.0 - kScanSize / 2), qRound(rcScanArea.top() - 1));
    m_line->move(top);
    m_animation = new QPropertyAnimation(m_line, "pos", this);
    m_animation->setStartValue(top);
    m_animation->setEndValue(top + QPoint(0, qRound(rcScanArea.height())));
    m_animation->setDuration(2500);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setLoopCount(-1);
    m_animation->start();
}

bool QROverlayView::isLineAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void QROverlayView::applicationDidEnterBackground()
{
    // The pointer must be cleared as well, because startLineAnimation() deletes it again and
    // isLineAnimating() reads it.
    delete m_animation;
    m_animation = nullptr;
    if (m_line)
        m_line->hide();
}

void QROverlayView::applicationDidBecomeActive()
{
    // Activation can come before the first show; layoutOnce() then starts the line itself.
    if (!m_line)
        return;
    m_line->show();
    startLineAnimation();
}

void QROverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // addScreenFillRect, addCenterClearRect, addWhiteRect.
    // The darkening leaves the square out, so the camera shows through it.
    QPainterPath dark;
    // A point in both rectangles counts as outside under this rule, which cuts the square out of
    // the veil.
    dark.setFillRule(Qt::OddEvenFill);
    dark.addRect(rect());
    dark.addRect(rcScanArea);
    // Over the camera's picture, whatever the skin: a half dark veil and a
    // white frame around the square a code is read in.
    const QColor kVeil(0, 0, 0, 128);
    const QColor kFrame(Qt::white); // the frame reads on the veil and the picture alike
    painter.fillPath(dark, kVeil);
    // One device pixel: at a ratio of 2 the pen is 0.5 wide and the shift 0.25, so each stroke
    // fills whole device pixels instead of straddling two.
    const double pixel = 1.0 / devicePixelRatioF();
    painter.setPen(QPen(kFrame, pixel));
    painter.drawRect(rcScanArea.translated(-pixel / 2, -pixel / 2));
}

} // namespace kerav
