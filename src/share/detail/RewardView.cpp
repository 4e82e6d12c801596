/*
 * Shows a tip panel with three coins, sends the chosen amount and animates the panel in and out. A
 * press, release or click on one of the three buttons covering the coins runs touchDown,
 * touchCancel or touchUpInside, and the last of these hands the amount to doReward. The opener
 * sets bShow, shows the widget and then calls beginningAnimation, which also clears m_sending, the
 * flag that limits an opening to one tip. closeView ends every opening and brings the frames back
 * through resetView. setRewarded has to supply the overlay view and the post beforehand, as
 * doReward sends nothing without them.
 */
#include "share/detail/RewardView.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderPoints.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace kerav {

namespace {

// The resting side of a coin. resetView, the label positions and frameCoin's centre all derive
// from it, so they move together when it changes.
constexpr double kCoin = 48;

} // namespace

// The same string labels the coin and is sent as the amount, so the two cannot differ. An index
// outside 0 to 2 gives an empty string.
QString RewardView::amountOf(int index)
{
    static const char *amounts[] = {"10", "20", "50"};
    return index >= 0 && index < 3 ? QString::fromLatin1(amounts[index]) : QString();
}

RewardView::RewardView(const QRectF &frame, QWidget *parent) : QWidget(parent), sizeBound(frame.size())
{
    Views::setFrame(this, frame);
    fTabWdith = kScreenWidth / 3;
    visualEffectView =
        Views::makeView(this, QRectF(0, 0, kScreenWidth, sizeBound.height()), FixedColors::shade(102));
    // Mouse events pass through the dimmed area to this widget, whose mouseReleaseEvent then
    // closes the panel.
    visualEffectView->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewContainer = Views::makeView(this, QRectF(0, sizeBound.height(), kScreenWidth, kPanelHeight));
    viewContainer->setAutoFillBackground(true);
    static const char *images[] = {"reward_10", "reward_20", "reward_50"};
    for (int i = 0; i < 3; ++i) {
        auto *tab = Views::makeView(viewContainer, QRectF(fTabWdith * i, 0, fTabWdith, kPanelHeight));
        auto *coin = new ImageView(tab);
        coin->setImage(SkinManage::imageNamed(QString::fromLatin1(images[i])));
        auto *label = new Label(tab);
        QFont font;
        font.setPixelSize(12);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setText(amountOf(i) + QStringLiteral(" 积分"));
        Views::setFrame(label, QRectF(0, 21 + kCoin + 12, fTabWdith, 16));
        // The button is created after the coin and the label and fills the whole tab, so it lies
        // on top and takes the touches for both.
        auto *button = new Button(tab);
        Views::setFrame(button, QRectF(0, 0, fTabWdith, kPanelHeight));
        connect(button, &QAbstractButton::pressed, this, [this, i] { touchDown(i); });
        connect(button, &QAbstractButton::released, this, [this, i, button] {
            // Qt emits released before clicked, and also when the pointer ends up outside.
            // Shrinking the coin on an inside release would compete with the animation that
            // touchUpInside is about to start.
            if (button->rect().contains(button->mapFromGlobal(QCursor::pos())))
                return; // a release inside also clicks
            touchCancel(i);
        });
        connect(button, &QAbstractButton::clicked, this, [this, i] { touchUpInside(i); });
        coins.append(coin);
        labels.append(label);
        buttons.append(button);
    }
    viewLine1 = Views::makeView(viewContainer, QRectF(fTabWdith, 14, 0.5, 90));
    viewLine2 = Views::makeView(viewContainer, QRectF(fTabWdith * 2, 14, 0.5, 90));
    // The coins have no frame until this call. It needs the three lists filled, so it comes after
    // the loop.
    resetView();
    refreshSkin();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    // An explicitly hidden child stays hidden when its parent is shown, so the panel waits for its
    // opener.
    hide();
}

void RewardView::setRewarded(QWidget *overlayView, std::function<std::shared_ptr<BlogVo>()> rewardedBlog)
{
    m_overlayView = overlayView;
    m_rewardedBlog = std::move(rewardedBlog);
}

RewardView::~RewardView()
{
    // The observer registered in the constructor captures this and must not outlive the panel.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// The colours are read from the skin at the moment of the call, so it runs once on construction
// and again on each kRefreshSkin notice.
void RewardView::refreshSkin()
{
    Views::setBackgroundColor(viewContainer, SkinManage::colorNamed(QStringLiteral("PublishView_BK_Color")));
    for (Label *label : labels) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("PublishView_Title_Color")));
        label->setPalette(pal);
    }
    for (QWidget *line : {viewLine1, viewLine2})
        Views::setBackgroundColor(line, SkinManage::colorNamed(QStringLiteral("PublishView_Sep_Color")));
}

void RewardView::resetView()
{
    // Removes the fade that closeView installed. It ends at opacity 0, so the next opening would
    // be invisible if it stayed.
    setGraphicsEffect(nullptr);
    Views::setFrame(viewContainer, QRectF(0, sizeBound.height(), kScreenWidth, kPanelHeight));
    for (int i = 0; i < coins.size(); ++i) {
        Views::setFrame(coins[i], QRectF((fTabWdith - kCoin) / 2, 21, kCoin, kCoin));
        coins[i]->setVisible(true);
        labels[i]->setVisible(true);
    }
}

void RewardView::beginningAnimation()
{
    resetView();
    m_sending = false;
    const double top = kScreenHeight - 49;
    // The rise has no start value and therefore starts from the geometry the panel has at that
    // moment, so this frame has to be set first.
    Views::setFrame(viewContainer, QRectF(0, top, kScreenWidth, kPanelHeight));
    auto *group = new QSequentialAnimationGroup(viewContainer);
    group->addPause(100);
    auto *rise = new QPropertyAnimation(viewContainer, "geometry");
    rise->setDuration(200);
    rise->setEasingCurve(QEasingCurve::OutCubic);
    rise->setEndValue(QRectF(0, top - kPanelHeight, kScreenWidth, kPanelHeight).toRect());
    group->addAnimation(rise);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Resizes a coin around its fixed centre, at once when ms is 0 or less. With a tab 120 wide the
// centre is (60, 45): side 48 gives x 36, y 21, the frame resetView sets, and side 58 gives x 31,
// y 16. An index without a coin is ignored, because value() returns null for it.
void RewardView::frameCoin(int index, double side, int ms)
{
    ImageView *coin = coins.value(index);
    if (!coin)
        return;
    const QPointF centre((fTabWdith) / 2, 21 + kCoin / 2);
    const QRect target = QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side).toRect();
    if (ms <= 0) {
        coin->setGeometry(target);
        return;
    }
    auto *animation = new QPropertyAnimation(coin, "geometry", coin);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RewardView::touchDown(int index)
{
    if (!m_sending)
        frameCoin(index, 58, 150);
}

void RewardView::touchCancel(int index)
{
    frameCoin(index, kCoin, 300);
}

void RewardView::touchUpInside(int index)
{
    // One tip per opening: the coins rest until the panel opens again.
    if (m_sending)
        return;
    m_sending = true;
    for (int i = 0; i < coins.size(); ++i) {
        // The chosen coin grows from 48 to 72 while the other two shrink to 12, all around their
        // own centres.
        frameCoin(i, i == index ? 72 : 12, 150);
        labels[i]->setVisible(false);
    }
    doReward(amountOf(index));
}

void RewardView::doReward(const QString &amount)
{
    QWidget *home = m_overlayView;
    // The post is asked for at the moment of the tip, so it is the one the page holds now and not
    // the one it held when setRewarded was called.
    const std::shared_ptr<BlogVo> blog = m_rewardedBlog ? m_rewardedBlog() : nullptr;
    if (!home || !blog)
        return;
    const auto me = Common::getCurrentUserVo();
    // The check for an empty ID keeps a user without an ID from matching a post without an author
    // ID.
    if (me && !me->strUserID.isEmpty() && blog->strCreateBy == me->strUserID) {
        Common::tipAlert(QStringLiteral("不能给自己的分享打赏"));
        closeView(true);
        return;
    }
    // The answer can arrive after the panel is destroyed, so the callback holds a guarded pointer
    // instead of this.
    QPointer<RewardView> panel = this;
    ServerProvider::integrationOperation(
        blog->strCreateBy, amount, blog->streamId, QString(),
        waitingCall(home, [home](const auto &) { Common::bubbleTip(QStringLiteral("打赏成功"), home); })
            .whenLeft(QStringLiteral("打赏"), QStringLiteral("打赏成功"))
            .afterwards([panel, amount](const ServerReturnInfo &info) {
                // The panel closes on any answer; the account's total follows a
                // success, whether or not the page is still open.
                if (panel)
                    panel->closeView(true);
                if (!info.bSuccess)
                    return;
                if (const auto account = Common::getCurrentUserVo())
                    account->fIntegrationCount -= amount.toDouble();
                // Posted after the deduction, so observers that read the account see the lowered
                // total.
                NotificationCenter::defaultCenter().postNotification(UiNotices::kPointsMoved);
            }));
}

// bShow drops at once, but the animated close keeps the widget visible for its 100 ms pause, 200
// ms fall and 150 ms fade. Without animation, hiding and resetting happen immediately.
void RewardView::closeView(bool animated)
{
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    bShow = false;
    Sheets::closed(this);
    if (!animated) {
        hide();
        resetView();
        return;
    }
    const double top = kScreenHeight - 49;
    Views::setFrame(viewContainer, QRectF(0, top - kPanelHeight, kScreenWidth, kPanelHeight));
    auto *group = new QSequentialAnimationGroup(this);
    group->addPause(100);
    auto *fall = new QPropertyAnimation(viewContainer, "geometry");
    fall->setDuration(200);
    fall->setEndValue(QRectF(0, top, kScreenWidth, kPanelHeight).toRect());
    group->addAnimation(fall);
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    auto *out = new QPropertyAnimation(fade, "opacity");
    out->setDuration(150);
    out->setStartValue(1.0);
    out->setEndValue(0.0);
    group->addAnimation(out);
    QPointer<RewardView> self = this;
    connect(group, &QAbstractAnimation::finished, this, [self] {
        // The panel may have been opened again while it was closing. bShow is then true and hiding
        // it here would take away the new opening.
        if (self && !self->bShow) {
            self->hide();
            self->resetView();
        }
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// A release that no child handles, such as one on a divider line between the coins, comes up here
// too, hence the test against the panel's geometry.
void RewardView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the dimmed area closes the panel, never the panel itself.
    if (!viewContainer->geometry().contains(event->position().toPoint()))
        closeView(true);
}

} // namespace kerav
