#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace kerav {

class QNavigationViewController;
class ServerModel;

// What a screen does with a successful answer.
using CallSuccess = std::function<void(const std::shared_ptr<ServerReturnInfo> &info)>;

// The result block of the common server call of a screen, made as the call
// is made: guarded by screen, with the waiting overlay over screen (label
// under its spinner) until the answer comes (a second tap cannot send the
// call again), and a failure's text shown as a tip. onSuccess runs for a
// success only, while screen lives.
//
//   ServerProvider::deleteNotice(id, waitingCall(this, [this](const auto &info) { ... }));
ServerResultBlock waitingCall(QWidget *screen, CallSuccess onSuccess, const QString &label = QString());

// The same with the small overlay of a screen that draws its own bar.
ServerResultBlock smallWaitingCall(QNavigationViewController *screen, CallSuccess onSuccess);

// The same without the overlay, for a call the user does not wait on.
ServerResultBlock tippingCall(QObject *context, CallSuccess onSuccess);

// Shows a model's calls on its screen as waitingCall shows a screen's: the
// waiting overlay (with the call's label) while the model is busy, a
// failure as a tip, the model's bubbles as bubbles over the screen.
void followModelCalls(ServerModel *model, QWidget *screen);
// The same with the small overlay of a screen that draws its own bar, as
// smallWaitingCall shows a screen's.
void followModelCallsSmall(ServerModel *model, QNavigationViewController *screen);

// Tells the outcome of a write whose screen has gone on the screen the user
// sees: a failure as a tip naming the write's action ("发送失败：网络错误,
// 请稍后再试"), a success as a bubble with the text its site gave (without
// one, nothing). The app installs it as it starts.
void installLeftWriteTeller();
// The tip of a write's failure told after its screen has gone.
QString leftWriteFailure(const QString &action, const QString &error);
// The bubble such a success shows: on the window, above whatever screen is
// up for its whole time, whatever screens come and go meanwhile; also for a
// write's success told as its screen leaves.
void bubbleOnShownScreen(const QString &text);

} // namespace kerav
