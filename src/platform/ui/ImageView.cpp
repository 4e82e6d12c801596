#include "platform/ui/ImageView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace kerav {

namespace {

// Rounded, a view's ground is painted by the view inside its corners, and
// Qt must not fill it: a view Qt fills counts as opaque, and nothing is then
// painted under its corners. The keeper takes a ground set on the view
// (Views::setBackgroundColor, a palette with autoFillBackground) and holds
// it for the view to paint.
class GroundKeeper : public QObject
{
public:
    explicit GroundKeeper(ImageView *view) : QObject(view), m_view(view)
    {
        setObjectName(name());
        view->installEventFilter(this);
    }

    static GroundKeeper *of(const ImageView *view)
    {
        return static_cast<GroundKeeper *>(view->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }

    // Made when the view is first rounded: a square view keeps no child.
    static GroundKeeper *forView(ImageView *view)
    {
        GroundKeeper *keeper = of(view);
        return keeper ? keeper : new GroundKeeper(view);
    }

    static QString name() { return QStringLiteral("kerav_ground"); }

    QBrush ground;

    // Takes the ground Qt would fill, when the view is rounded.
    void take()
    {
        if (m_view->cornerRadius() <= 0 || !m_view->autoFillBackground())
            return;
        ground = m_view->palette().brush(m_view->backgroundRole());
        m_view->setAutoFillBackground(false);
    }

    // Gives it back to Qt, square again.
    void giveBack()
    {
        if (ground.style() == Qt::NoBrush)
            return;
        ground = QBrush();
        m_view->setAutoFillBackground(true);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view) {
            // A ground taken off after the corners.
            if (event->type() == QEvent::DynamicPropertyChange &&
                static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "kerav_bg" &&
                !m_view->property("kerav_bg").isValid())
                ground = QBrush();
            // A ground set after the corners.
            if (event->type() == QEvent::PaletteChange || event->type() == QEvent::DynamicPropertyChange)
                take();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ImageView *m_view;
};

} // namespace

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QPixmap &image, QWidget *parent) : ImageView(parent)
{
    setImage(image);
}

void ImageView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    if (radius > 0)
        GroundKeeper::forView(this)->take();
    else if (GroundKeeper *keeper = GroundKeeper::of(this))
        keeper->giveBack();
    update();
}

void ImageView::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void ImageView::sizeToFit()
{
    resize(sizeHint());
}

QSize ImageView::sizeHint() const
{
    if (m_image.isNull())
        return QSize(0, 0);
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_cornerRadius > 0 && autoFillBackground()) {
        // Filled square this time (a ground set without telling the view):
        // drawn again as its corners ask.
        GroundKeeper::forView(this)->take();
        update();
    }
    QPainter p(this);
    paintPicture(p);
    if (m_borderWidth <= 0 || !m_borderColor.isValid())
        return;
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_borderColor, m_borderWidth));
    p.setBrush(Qt::NoBrush);
    const double half = m_borderWidth / 2;
    const double radius = qMax(0.0, m_cornerRadius - half);
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

void ImageView::paintPicture(QPainter &p)
{
    const GroundKeeper *keeper = m_cornerRadius > 0 ? GroundKeeper::of(this) : nullptr;
    const QBrush ground = keeper ? keeper->ground : QBrush();
    if (m_image.isNull() && ground.style() == Qt::NoBrush)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    if (m_cornerRadius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath corners;
        corners.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        p.setClipPath(corners);
        if (ground.style() != Qt::NoBrush)
            p.fillRect(r, ground);
        if (m_image.isNull())
            return;
    }
    QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    QRectF target = r;
    switch (m_mode) {
    case ScaleToFill:
        break;
    case ScaleAspectFit:
    case ScaleAspectFill:
        size.scale(r.size(), m_mode == ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                        size.height());
        p.setClipRect(r, Qt::IntersectClip);
        break;
    case Center:
        target = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                        size.height());
        break;
    }
    p.drawPixmap(target, m_image, QRectF(QPointF(0, 0), QSizeF(m_image.size())));
}

} // namespace kerav
