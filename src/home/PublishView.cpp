#include "home/PublishView.h"

#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "home/HomeAnimation.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTransform>

#include <utility>

namespace kerav {

namespace {

constexpr double kPictureTop = 21;
constexpr double kGrownSize = 58;
constexpr double kChosenSize = 72;
constexpr double kOtherSize = 12;

void setOpacity(QWidget *widget, double opacity)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (opacity >= 1.0) {
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void setColor(QWidget *widget, const QString &key)
{
    Views::setBackgroundColor(widget, SkinManage::colorNamed(key));
}

} // namespace

PublishView::PublishView(const QRectF &frame, QWidget *parent) : QWidget(parent), sizeBound(frame.size())
{
    Views::setFrame(this, frame);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    fTabWdith = kScreenWidth / 3.0;

    visualEffectView = Views::makeView(this, QRectF(QPointF(), sizeBound), FixedColors::shade(102));
    visualEffectView->installEventFilter(this);

    viewContainer = Views::makeView(this, QRectF(0, restTop(), kScreenWidth, kStripHeight));
    buildEntry(EntryShare, QStringLiteral("btn_public_share"), QStringLiteral("分享"));
    buildEntry(EntryVote, QStringLiteral("btn_public_vote"), QStringLiteral("投票"));
    buildEntry(EntryQuestion, QStringLiteral("btn_public_qa"), QStringLiteral("问答"));
    for (int i = 1; i <= 2; ++i)
        separators << Views::makeView(viewContainer, QRectF(fTabWdith * i, 14, 0.5, 90));
    refreshSkin();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    hide();
}

PublishView::~PublishView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void PublishView::buildEntry(int index, const QString &picture, const QString &title)
{
    auto *picView = new ImageView(ImageRegistry::image(picture), viewContainer);
    picView->setAttribute(Qt::WA_TransparentForMouseEvents);
    pictures << picView;
    auto *label = new QLabel(title, viewContainer);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(label, QRectF(fTabWdith * index, kPictureTop + kPictureSize + 12, fTabWdith, 16));
    labels << label;
    auto *button = new Button(Button::Custom, viewContainer);
    Views::setFrame(button, QRectF(fTabWdith * index, 0, fTabWdith, kStripHeight));
    button->installEventFilter(this);
    connect(button, &Button::pressed, this, [this, index] {
        const double from = Views::frame(pictures[index]).width();
        HomeAnimation::run(this, 150, QEasingCurve::OutQuad, [this, index, from](double t) {
            placePicture(index, from + (kGrownSize - from) * t);
        });
    });
    connect(button, &Button::clicked, this, [this, index] { choose(Entry(index)); });
    buttons << button;
    placePicture(index, kPictureSize);
}

void PublishView::placePicture(int index, double size)
{
    const double centreX = fTabWdith * index + fTabWdith / 2;
    const double centreY = kPictureTop + kPictureSize / 2;
    Views::setFrame(pictures[index], QRectF(centreX - size / 2, centreY - size / 2, size, size));
}

double PublishView::openTop() const
{
    return sizeBound.height() - kStripHeight;
}

void PublishView::keyPressEvent(QKeyEvent *event)
{
    if (bShow && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeView(true);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PublishView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == visualEffectView && event->type() == QEvent::MouseButtonRelease) {
        closeView(true);
        return true;
    }
    const int index = buttons.indexOf(qobject_cast<Button *>(watched));
    if (index >= 0 && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!buttons[index]->rect().contains(mouse->position().toPoint())) {
            const double from = Views::frame(pictures[index]).width();
            HomeAnimation::run(this, 300, QEasingCurve::OutQuad, [this, index, from](double t) {
                placePicture(index, from + (kPictureSize - from) * t);
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PublishView::turnMiddleButton(double degrees, const QString &picture, int move)
{
    if (!btnHomePop)
        return;
    QPointer<Button> button = btnHomePop;
    const double from = button->property("kerav_turn").toDouble();
    const QPixmap image = ImageRegistry::image(picture);
    HomeAnimation::run(this, 150, QEasingCurve::Linear, [this, move, button, from, degrees, image](double t) {
        if (!button || !isMove(move))
            return;
        const double angle = from + (degrees - from) * t;
        button->setProperty("kerav_turn", angle);
        button->setImage(image.transformed(QTransform().rotate(angle), Qt::SmoothTransformation));
    });
}

void PublishView::open()
{
    const int move = ++m_move;
    bShow = true;
    show();
    raise();
    setFocus();
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    HomeAnimation::run(
        this, 150, QEasingCurve::InQuad,
        [this, move](double t) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
            if (effect && isMove(move))
                effect->setOpacity(t);
        },
        [this, move] {
            if (!isMove(move))
                return;
            setGraphicsEffect(nullptr);
            beginningAnimation();
        });
}

void PublishView::beginningAnimation()
{
    const int move = m_move;
    turnMiddleButton(45, QStringLiteral("tab_item_middle_h"), move);
    resetView();
    Views::setFrame(viewContainer, QRectF(0, restTop(), kScreenWidth, kStripHeight));
    HomeAnimation::after(this, 100, [this, move] {
        if (!isMove(move))
            return;
        HomeAnimation::run(this, 200, QEasingCurve::OutQuad, [this, move](double t) {
            if (isMove(move))
                Views::setFrame(viewContainer,
                                QRectF(0, restTop() - kStripHeight * t, kScreenWidth, kStripHeight));
        });
    });
}

void PublishView::closeView(bool animated)
{
    const int move = ++m_move;
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    bShow = false;
    // One degree, not zero: the button stays turned a little, as it always has.
    if (btnHomePop) {
        QPointer<Button> button = btnHomePop;
        turnMiddleButton(1, QStringLiteral("tab_item_middle_h"), move);
        HomeAnimation::after(this, 150, [this, move, button] {
            if (button && isMove(move))
                button->setImage(SkinManage::imageNamed(QStringLiteral("tab_item_middle"))
                                     .transformed(QTransform().rotate(1), Qt::SmoothTransformation));
        });
    }
    if (!animated) {
        finishClosing();
        return;
    }
    Views::setFrame(viewContainer, QRectF(0, openTop(), kScreenWidth, kStripHeight));
    HomeAnimation::after(this, 100, [this, move] {
        if (!isMove(move))
            return;
        HomeAnimation::run(
            this, 200, QEasingCurve::OutQuad,
            [this, move](double t) {
                if (isMove(move))
                    Views::setFrame(viewContainer,
                                    QRectF(0, openTop() + kStripHeight * t, kScreenWidth, kStripHeight));
            },
            [this, move] {
                if (!isMove(move))
                    return;
                setOpacity(this, 1.0);
                HomeAnimation::run(
                    this, 150, QEasingCurve::OutQuad,
                    [this, move](double t) {
                        if (isMove(move))
                            setOpacity(this, 1.0 - t);
                    },
                    [this, move] {
                        if (isMove(move))
                            finishClosing();
                    });
            });
    });
}

void PublishView::finishClosing()
{
    hide();
    resetView();
    emit closed();
}

void PublishView::resetView()
{
    m_choosing = false;
    setOpacity(this, 1.0);
    Views::setFrame(viewContainer, QRectF(0, restTop(), kScreenWidth, kStripHeight));
    for (int i = 0; i < pictures.size(); ++i) {
        placePicture(i, kPictureSize);
        setOpacity(pictures[i], 1.0);
        setOpacity(labels[i], 1.0);
    }
}

void PublishView::refreshSkin()
{
    setColor(viewContainer, QStringLiteral("PublishView_BK_Color"));
    for (QLabel *label : std::as_const(labels)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         SkinManage::colorNamed(QStringLiteral("PublishView_Title_Color")));
        label->setPalette(palette);
    }
    for (QWidget *line : std::as_const(separators))
        setColor(line, QStringLiteral("PublishView_Sep_Color"));
    if (btnHomePop && !bShow)
        btnHomePop->setImage(
            SkinManage::imageNamed(QStringLiteral("tab_item_middle"))
                .transformed(QTransform().rotate(btnHomePop->property("kerav_turn").toDouble()),
                             Qt::SmoothTransformation));
}

void PublishView::choose(Entry entry)
{
    if (std::exchange(m_choosing, true))
        return;
    HomeAnimation::run(
        this, 150, QEasingCurve::OutQuad,
        [this, entry](double t) {
            for (int i = 0; i < pictures.size(); ++i) {
                const double target = i == entry ? kChosenSize : kOtherSize;
                placePicture(i, kPictureSize + (target - kPictureSize) * t);
                setOpacity(pictures[i], 1.0 - t);
                setOpacity(labels[i], 1.0 - t);
            }
        },
        [this, entry] { emit entryChosen(entry); });
}

} // namespace kerav
