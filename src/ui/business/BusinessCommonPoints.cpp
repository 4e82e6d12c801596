/*
 * Shows a few pieces of business UI: the points pop-up, the drawer button, the opening sound and
 * the report reasons. The reasons are shared by all callers through one cache, which a successful
 * fetch fills and the registered reset empties. The timed and asynchronous work hangs on a widget,
 * so that it ends with the view it was made for.
 */
#include "platform/ui/FixedColors.h"
#include "ui/business/BusinessCommonUi.h"

#include "core/Globals.h"
#include "core/model/KeyValueVo.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderPoints.h"
#include "platform/RepeatingTimer.h"
#include "platform/ResetRegistry.h"
#include "platform/media/MediaModule.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/RewardAnimationView.h"

#include <QPointer>
#include <QVariantAnimation>

namespace kerav {

namespace {

constexpr int kFadeInMs = 200;
constexpr int kShowMs = 2000;

// The report reasons, filled by the first successful fetch of the run.
std::optional<BusinessCommon::ReportReasons> &g_aryReportUserInfo()
{
    // The optional tells never fetched from fetched but empty: an empty list from the server
    // counts as cached and is not asked for again until the reset.
    static std::optional<BusinessCommon::ReportReasons> reasons;
    return reasons;
}

void resetReportReasons()
{
    g_aryReportUserInfo().reset();
}

const ResetRegistry::Entry kReset("BusinessCommon.reportReasons", &resetReportReasons);

} // namespace

void BusinessCommon::addAnimation(double integral, double sum, QWidget *view)
{
    // Written as a negated test so that a NaN is turned away too; integral <= 0 would let it
    // through.
    if (!(integral > 0) || !view)
        return;
    auto *popup = new RewardAnimationView(QRectF(0, 0, kScreenWidth, kScreenHeight), integral, sum, view);
    popup->setAlpha(0);
    popup->show();
    popup->raise();
    QPointer<RewardAnimationView> guard(popup);
    auto *fade = new QVariantAnimation(popup);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(kFadeInMs);
    QObject::connect(fade, &QVariantAnimation::valueChanged, popup,
                     [popup](const QVariant &v) { popup->setAlpha(v.toDouble()); });
    QObject::connect(fade, &QVariantAnimation::finished, popup, [guard] {
        // The wait starts when the fade ends, so the pop-up closes about 2200 ms after it
        // appeared. The view may have deleted it by then, hence the weak pointer.
        RepeatingTimer::once(kShowMs, guard, [guard] {
            if (guard)
                guard->closeRewardView();
        });
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

std::optional<BusinessCommon::ReportReasons> BusinessCommon::cachedReportUserInfo()
{
    return g_aryReportUserInfo();
}

void BusinessCommon::getReportUserInfoList(QWidget *view, std::function<void(const ReportReasons &)> result)
{
    if (g_aryReportUserInfo()) {
        if (result)
            result(*g_aryReportUserInfo());
        return;
    }
    ServerProvider::getDictionaryConfigData(QStringLiteral("REPORT_REASON"),
                                            waitingCall(view, [result = std::move(result)](const auto &info) {
                                                // Runs for a success only, so a failure leaves the
                                                // cache as it was. The callback gets a reference
                                                // into the cache, which a reset destroys, so it must
                                                // copy what it keeps.
                                                g_aryReportUserInfo() = listOf<KeyValueVo>(info->data);
                                                if (result)
                                                    result(*g_aryReportUserInfo());
                                            }));
}

QPushButton *BusinessCommon::initRightDrawerMenu(QWidget *screen, std::function<void()> action)
{
    if (!screen)
        return nullptr;
    auto *button = new QPushButton(screen);
    button->setObjectName(QStringLiteral("RightDrawerButton"));
    button->setFlat(true);
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:%1;"
                                         "padding:10px 0px 10px 20px;}")
                              .arg(FixedColors::css(FixedColors::kClear)));
    QIcon icon;
    icon.addPixmap(ImageRegistry::image(QStringLiteral("btn_right_drawer")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(ImageRegistry::image(QStringLiteral("btn_right_drawer_h")), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    // The frame less the padding: 42 - 20 on the left gives 22, and 67 - 10 - 10 gives 47.
    button->setIconSize(QSize(42 - 20, 67 - 20));
    const double centre = screen->height() / 2.0;
    // Half of 67 is 33.5, so a screen 480 high puts the top at 206.5. The height is read once, and
    // nothing here moves the button after a later resize.
    Views::setFrame(button, QRectF(kScreenWidth - 42, centre - 33.5, 42, 67));
    QObject::connect(button, &QPushButton::clicked, screen, [action = std::move(action)] {
        if (action)
            action();
    });
    button->show();
    return button;
}

void BusinessCommon::playingOpeningMusic()
{
    MediaModule::playSound(QStringLiteral(":/sounds/opening_music.wav"));
}

} // namespace kerav
