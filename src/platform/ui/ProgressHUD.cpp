/*
 * Lays a waiting or message overlay over a view and fades it in and out through an opacity effect.
 * show() and hide() share m_hiding, the delayed hide timer and fade(), so each can turn round what
 * the other began. A completed fade-out ends in finishHide(), which emits wasHidden and may delete
 * the overlay. The static helpers find overlays among the view's children by a dynamic property,
 * and an event filter on the view keeps the overlay at the view's size. paintEvent() lays the
 * parts out by the same measures as panelSize(), so a change to the layout belongs in both.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/FixedColors.h"

#include <QChildEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <cmath>

namespace kerav {

namespace {

// Shared by all overlays; zero or less makes every fade immediate.
int g_animationMs = 250;
constexpr int kMargin = 20;
constexpr int kSpinner = 37;
constexpr int kPadding = 4;
constexpr int kMinPanel = 80;
// As the overlays that stand over a screen while something runs dim it.
constexpr int kDimAlpha = 110;
const char *const kHudProperty = "kerav_hud";

} // namespace

ProgressHUD::ProgressHUD(QWidget *view) : QWidget(view)
{
    setProperty(kHudProperty, true);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_labelFont = font();
    m_labelFont.setPixelSize(16);
    m_labelFont.setBold(true);
    m_detailsFont = font();
    m_detailsFont.setPixelSize(12);
    m_detailsFont.setBold(true);

    m_opacity = new QGraphicsOpacityEffect(this);
    // Starts transparent, so the first animated show() fades in from nothing.
    m_opacity->setOpacity(0.0);
    setGraphicsEffect(m_opacity);

    m_spin.setInterval(80);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 80 ms make a turn in 960 ms. The step equals the gap
        // between two spokes in paintEvent(), so the brightest moves exactly to its neighbour's
        // place.
        m_angle = (m_angle + 30) % 360;
        update();
    });

    if (view) {
        setGeometry(view->rect());
        view->installEventFilter(this);
    }
    // Hidden explicitly, so showing the parent does not bring the overlay up before show() is
    // called.
    QWidget::hide();
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, bool animated)
{
    if (!view)
        return nullptr;
    auto *hud = new ProgressHUD(view);
    hud->show(animated);
    return hud;
}

ProgressHUD *ProgressHUD::HUDForView(QWidget *view, const char *marker)
{
    if (!view)
        return nullptr;
    const QObjectList kids = view->children();
    // Qt keeps children in stacking order with the topmost last, so the search runs backwards.
    // Overlays already fading out are passed over, so two hides in a row take away two overlays.
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *hud = qobject_cast<ProgressHUD *>(*it);
        if (hud && hud->property(marker ? marker : kHudProperty).toBool() && !hud->isHiding())
            return hud;
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget *view, bool animated)
{
    ProgressHUD *hud = HUDForView(view);
    if (!hud)
        return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    if (m_mode != Indeterminate)
        m_spin.stop();
    else if (isVisible())
        startTurning();
    update();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_labelText = text;
    update();
}

void ProgressHUD::setDetailsLabelText(const QString &text)
{
    m_detailsText = text;
    update();
}

void ProgressHUD::setDetailsLabelFont(const QFont &font)
{
    m_detailsFont = font;
    update();
}

void ProgressHUD::setYOffset(double offset)
{
    m_yOffset = offset;
    update();
}

void ProgressHUD::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool ProgressHUD::isUserInteractionEnabled() const
{
    return !testAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressHUD::show(bool animated)
{
    // Clearing the flag and stopping the timer keeps an earlier hide from taking away an overlay
    // that is shown again; fade() below ends a fade-out still running.
    m_hiding = false;
    if (m_delayedHide)
        m_delayedHide->stop();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    QWidget::show();
    if (m_mode == Indeterminate)
        startTurning();
    fade(1.0, animated);
}

void ProgressHUD::hide(bool animated)
{
    if (m_delayedHide)
        m_delayedHide->stop();
    if (m_hiding)
        return;
    // Set before the fade, so HUDForView skips this overlay at once and a second hide() does not
    // start over. It stays set until the next show().
    m_hiding = true;
    if (!animated || !isVisible() || g_animationMs <= 0) {
        // A fade-in still running would raise the opacity again after finishHide() has cleared it.
        if (m_animation)
            m_animation->stop();
        finishHide();
        return;
    }
    fade(0.0, true);
}

int ProgressHUD::readingTimeMs(const QString &text)
{
    // Runs of white space count as one character. 20 characters give 2000 + 250 * 12 = 5000 ms; 8
    // or fewer give 2000, and from 24 on it is 6000.
    const auto characters = int(text.simplified().size());
    return qBound(2000, 2000 + 250 * (characters - 8), 6000);
}

void ProgressHUD::hideWhenRead(bool animated)
{
    hide(animated, readingTimeMs(m_labelText + m_detailsText));
}

void ProgressHUD::hide(bool animated, int afterDelayMs)
{
    if (afterDelayMs <= 0) {
        hide(animated);
        return;
    }
    // Made for the first delayed hide only: a HUD that waits for a call
    // needs none.
    if (!m_delayedHide) {
        m_delayedHide = RepeatingTimer::create(this);
        connect(m_delayedHide, &RepeatingTimer::timeout, this, [this] {
            // Stopped at its first tick, since one delayed hide needs no second.
            m_delayedHide->stop();
            hide(true);
        });
    }
    m_delayedHide->start(afterDelayMs);
}

void ProgressHUD::fade(double to, bool animated)
{
    // An animation stopped midway emits no finished signal, so a fade-out that show() replaces
    // never reaches finishHide().
    if (m_animation)
        m_animation->stop();
    if (!animated || g_animationMs <= 0) {
        m_opacity->setOpacity(to);
        return;
    }
    auto *anim = new QPropertyAnimation(m_opacity, "opacity", this);
    anim->setDuration(g_animationMs);
    // Starting from the present opacity avoids a jump: a fade-in cut off at 0.4 fades out from
    // 0.4.
    anim->setStartValue(m_opacity->opacity());
    anim->setEndValue(to);
    if (to == 0.0)
        connect(anim, &QPropertyAnimation::finished, this, [this] { finishHide(); });
    m_animation = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressHUD::startTurning()
{
    // Each wait starts the wheel at its first step.
    m_angle = 0;
    m_spin.start();
    update();
}

void ProgressHUD::finishHide()
{
    m_spin.stop();
    m_opacity->setOpacity(0.0);
    QWidget::hide();
    // Emitted before deletion is requested, so receivers can still use the overlay. Deletion waits
    // for the event loop because this may run inside a signal of an animation the overlay owns.
    emit wasHidden();
    if (m_removeOnHide)
        deleteLater();
}

void ProgressHUD::setAnimationDuration(int ms)
{
    g_animationMs = ms;
}

int ProgressHUD::animationDuration()
{
    return g_animationMs;
}

QSize ProgressHUD::panelSize() const
{
    // Leaves room for the panel's own margins and as much again outside it: in a view 320 wide the
    // text wraps at 240, for a panel of 280.
    const int maxText = qMax(0, width() - 4 * kMargin);
    int w = 0;
    int h = 0;
    if (m_mode == Indeterminate) {
        w = kSpinner;
        h = kSpinner;
    }
    if (!m_labelText.isEmpty()) {
        const QRect r =
            QFontMetrics(m_labelFont)
                .boundingRect(QRect(0, 0, maxText, 1000), Qt::AlignCenter | Qt::TextWordWrap, m_labelText);
        w = qMax(w, r.width());
        h += (h ? kPadding : 0) + r.height();
    }
    if (!m_detailsText.isEmpty()) {
        const QRect r =
            QFontMetrics(m_detailsFont)
                .boundingRect(QRect(0, 0, maxText, 1000), Qt::AlignCenter | Qt::TextWordWrap, m_detailsText);
        w = qMax(w, r.width());
        h += (h ? kPadding : 0) + r.height();
    }
    w += 2 * kMargin;
    h += 2 * kMargin;
    // A spinner alone needs 37 + 40 = 77 and is raised to 80 both ways. A panel with text only has
    // no minimum height, so a single line stays low.
    return {qMax(w, kMinPanel), qMax(h, m_mode == Indeterminate ? kMinPanel : 0)};
}

void ProgressHUD::setDimsBackground(bool dims)
{
    m_dimsBackground = dims;
    update();
}

QRect ProgressHUD::panelRect() const
{
    const QSize s = panelSize();
    // A positive offset moves the panel down.
    const QPoint c(width() / 2, int(std::lround(height() / 2.0 + m_yOffset)));
    return {c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height()};
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect panel = panelRect();
    p.setPen(Qt::NoPen);
    if (m_dimsBackground)
        p.fillRect(rect(), FixedColors::shade(kDimAlpha));
    // Opaque: what lies under the panel never shows through its text.
    p.setBrush(QColor(38, 38, 38));
    p.drawRoundedRect(panel, 10, 10);

    int y = panel.top() + kMargin;
    const int textWidth = panel.width() - 2 * kMargin;
    if (m_mode == Indeterminate) {
        const QPointF c(panel.center().x() + 0.5, y + kSpinner / 2.0);
        // The alpha climbs from 40 on the first spoke to 238 on the last, which makes the trail; y
        // grows downwards, so the wheel turns clockwise.
        for (int i = 0; i < 12; ++i) {
            const double a = (m_angle + i * 30) * M_PI / 180.0;
            QColor col(255, 255, 255, 40 + i * 18);
            p.setPen(QPen(col, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(std::cos(a) * 9, std::sin(a) * 9),
                       c + QPointF(std::cos(a) * 16, std::sin(a) * 16));
        }
        y += kSpinner + kPadding;
    }
    p.setPen(FixedColors::kOnFill);
    if (!m_labelText.isEmpty()) {
        p.setFont(m_labelFont);
        const QRect r =
            QFontMetrics(m_labelFont)
                .boundingRect(QRect(0, 0, textWidth, 1000), Qt::AlignCenter | Qt::TextWordWrap, m_labelText);
        p.drawText(QRect(panel.left() + kMargin, y, textWidth, r.height()),
                   Qt::AlignCenter | Qt::TextWordWrap, m_labelText);
        y += r.height() + kPadding;
    }
    if (!m_detailsText.isEmpty()) {
        p.setFont(m_detailsFont);
        const QRect r = QFontMetrics(m_detailsFont)
                            .boundingRect(QRect(0, 0, textWidth, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                          m_detailsText);
        p.drawText(QRect(panel.left() + kMargin, y, textWidth, r.height()),
                   Qt::AlignCenter | Qt::TextWordWrap, m_detailsText);
    }
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A child comes in under the overlay's raise first, then may be raised
    // itself: the overlay raises itself again on the next turn.
    if (m_staysOnTop && watched == parentWidget() && event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent *>(event)->child() != this)
        QTimer::singleShot(0, this, [this] { raise(); });
    // The base class returns false, so the view still gets its events after the overlay has seen
    // them.
    return QWidget::eventFilter(watched, event);
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    // Touches on the overlay stop here while it takes them.
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace kerav
