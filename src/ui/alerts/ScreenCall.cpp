/*
 * Ties server calls to the screen that waits on them. A screen's own call gets a result block that
 * takes the overlay down and then either shows the error or runs the success handler, while a
 * model's calls reach the screen through signals. The overlay of a result block must come down on
 * two paths, the answer and the drop of the block, or the screen would stay covered. Writes that
 * outlive their screen are told through one handler installed for the whole app.
 */
#include "ui/alerts/ScreenCall.h"

#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/models/ServerModel.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>
#include <QWidget>

namespace kerav {

namespace {

void tipOrSucceed(const std::shared_ptr<ServerReturnInfo> &info, const CallSuccess &onSuccess)
{
    if (!info->bSuccess) {
        Common::tipAlert(info->strErrorMsg);
        return;
    }
    if (onSuccess)
        onSuccess(info);
}

} // namespace

void followModelCalls(ServerModel *model, QWidget *screen)
{
    // The screen is the connection's context, so Qt cuts the connection when the screen is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(model, &ServerModel::busyChanged, screen, [model, screen](bool busy) {
        if (busy)
            Common::showProgressView(model->busyLabel(), screen, false);
        else
            Common::hideProgressView(screen);
    });
    QObject::connect(model, &ServerModel::tipRequested, screen,
                     [](const QString &text) { Common::tipAlert(text); });
    QObject::connect(model, &ServerModel::bubbleRequested, screen,
                     [screen](const QString &text) { Common::bubbleTip(text, screen); });
}

void followModelCallsSmall(ServerModel *model, QNavigationViewController *screen)
{
    // The argument says hide, so busy is negated: busy true passes false and shows the overlay.
    QObject::connect(model, &ServerModel::busyChanged, screen,
                     [screen](bool busy) { screen->isHideActivity(!busy); });
    QObject::connect(model, &ServerModel::tipRequested, screen,
                     [](const QString &text) { Common::tipAlert(text); });
    QObject::connect(model, &ServerModel::bubbleRequested, screen,
                     [screen](const QString &text) { Common::bubbleTip(text, screen); });
}

ServerResultBlock waitingCall(QWidget *screen, CallSuccess onSuccess, const QString &label)
{
    if (screen)
        Common::showProgressView(label, screen, false);
    ServerResultBlock block =
        guarded(screen, [screen, onSuccess = std::move(onSuccess)](std::shared_ptr<ServerReturnInfo> info) {
            // The overlay goes before the handler runs, since the handler may start another call
            // on the same screen, whose overlay a later hide would take away.
            Common::hideProgressView(screen);
            tipOrSucceed(info, onSuccess);
        });
    // A call never answered (a write not sent again) holds the taps no more.
    block.onDropped([shown = QPointer<QWidget>(screen)] {
        if (shown)
            Common::hideProgressView(shown);
    });
    return block;
}

ServerResultBlock smallWaitingCall(QNavigationViewController *screen, CallSuccess onSuccess)
{
    if (screen)
        screen->isHideActivity(false);
    ServerResultBlock block =
        guarded(screen, [screen, onSuccess = std::move(onSuccess)](std::shared_ptr<ServerReturnInfo> info) {
            screen->isHideActivity(true);
            tipOrSucceed(info, onSuccess);
        });
    // This handler is not wrapped by guarded as the answer's is, so it holds the screen weakly and
    // does nothing once that is gone.
    block.onDropped([shown = QPointer<QNavigationViewController>(screen)] {
        if (shown)
            shown->isHideActivity(true);
    });
    return block;
}

ServerResultBlock tippingCall(QObject *context, CallSuccess onSuccess)
{
    return guarded(context, [onSuccess = std::move(onSuccess)](std::shared_ptr<ServerReturnInfo> info) {
        tipOrSucceed(info, onSuccess);
    });
}

void installLeftWriteTeller()
{
    ServerResultBlock::setLeftWriteHandler(
        [](const ServerReturnInfo &info, const QString &action, const QString &doneText) {
            if (!info.bSuccess) {
                Common::tipAlert(leftWriteFailure(action, info.strErrorMsg));
                return;
            }
            if (!doneText.isEmpty())
                bubbleOnShownScreen(doneText);
        });
}

QString leftWriteFailure(const QString &action, const QString &error)
{
    // An empty action leaves the bare error, without a dangling "失败：" in front.
    return action.isEmpty() ? error : QStringLiteral("%1失败：%2").arg(action, error);
}

void bubbleOnShownScreen(const QString &text)
{
    // On the window itself, above whatever screen comes or goes meanwhile:
    // a screen that leaves does not take it along.
    PhoneWindow *window = PhoneWindow::keyWindow();
    if (!window)
        return;
    if (ProgressHUD *bubble = Common::bubbleTip(text, window)) {
        bubble->setStaysOnTop(true);
        bubble->setUserInteractionEnabled(false);
    }
}

} // namespace kerav
