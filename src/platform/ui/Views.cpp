/*
 * Gives plain widgets tags, background colours and fractional frames by keeping each value in a
 * dynamic property on the widget itself, so no side table has to follow a widget's lifetime.
 * Setters write both the property and the real widget state. Getters read the property back, and
 * frame() trusts it only while it still matches the geometry. passWheel() stands apart: it keeps
 * no state and offers a wheel event to a chain of widgets.
 */
#include "platform/ui/Views.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWheelEvent>
#include <QtMath>

namespace kerav {

namespace {
constexpr const char *kTagProperty = "kerav_tag";
}

void Views::addSubview(QWidget *parent, QWidget *child)
{
    if (!child)
        return;
    if (child->parentWidget() != parent)
        child->setParent(parent);
    // Adding a child that is already here keeps its parent and only brings it above its siblings.
    child->raise();
    child->show();
}

void Views::setTag(QWidget *view, int tag)
{
    if (view)
        view->setProperty(kTagProperty, tag);
}

int Views::tag(const QWidget *view)
{
    return view ? view->property(kTagProperty).toInt() : 0;
}

QWidget *Views::viewWithTag(QWidget *root, int tag)
{
    if (!root)
        return nullptr;
    // An untagged widget reads as 0, so a search for tag 0 stops at the first widget that was
    // never tagged, often root itself.
    if (Views::tag(root) == tag)
        return root;
    for (QObject *child : root->children()) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            if (QWidget *found = viewWithTag(w, tag))
                return found;
        }
    }
    return nullptr;
}

void Views::setBackgroundColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    if (!color.isValid() || color.alpha() == 0) {
        view->setAutoFillBackground(false);
        view->setProperty("kerav_bg", QVariant());
        return;
    }
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, color);
    view->setPalette(pal);
    view->setAutoFillBackground(true);
    view->setProperty("kerav_bg", color);
}

QColor Views::backgroundColor(const QWidget *view)
{
    return view ? view->property("kerav_bg").value<QColor>() : QColor();
}

namespace {
QRect rounded(const QRectF &frame)
{
    int x = qRound(frame.x());
    int y = qRound(frame.y());
    int w = qRound(frame.x() + frame.width()) - x;
    int h = qRound(frame.y() + frame.height()) - y;
    // A line thinner than a point takes the point its middle lies in: a
    // hairline along a bar's bottom edge stays inside the bar.
    if (frame.width() > 0 && w < 1) {
        x = qFloor(frame.center().x());
        w = 1;
    }
    // With y 43.5 and height 0.5 both edges round to 44 and the height to 0; the middle, 43.75,
    // puts the line in row 43.
    if (frame.height() > 0 && h < 1) {
        y = qFloor(frame.center().y());
        h = 1;
    }
    return QRect(x, y, qMax(0, w), qMax(0, h));
}
} // namespace

void Views::setFrame(QWidget *view, const QRectF &frame)
{
    if (!view)
        return;
    view->setGeometry(rounded(frame));
    view->setProperty("kerav_frame", frame);
}

QRectF Views::frame(const QWidget *view)
{
    if (!view)
        return {};
    // The exact frame holds while nobody moved or resized the widget since.
    const QVariant stored = view->property("kerav_frame");
    if (stored.isValid() && rounded(stored.toRectF()) == view->geometry())
        return stored.toRectF();
    return QRectF(view->geometry());
}

QWidget *Views::makeView(QWidget *parent, const QRectF &frame, const QColor &color)
{
    auto *view = new QWidget(parent);
    setFrame(view, frame);
    setBackgroundColor(view, color);
    return view;
}

// Needs from, and a to inside the same window, since positions are mapped through from's window. A
// null to gives false.
bool Views::passWheel(QWidget *from, const QWheelEvent *wheel, QWidget *to)
{
    const QPointF inWindow = from->mapTo(from->window(), wheel->position());
    for (QWidget *w = to; w; w = w->parentWidget()) {
        // Each receiver gets a fresh event with the position in its own coordinates, so
        // isAccepted() tells of that receiver alone.
        QWheelEvent copy(w->mapFrom(from->window(), inWindow), wheel->globalPosition(), wheel->pixelDelta(),
                         wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                         wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(w, &copy);
        if (copy.isAccepted())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

} // namespace kerav
