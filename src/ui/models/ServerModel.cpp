/*
 * Counts the calls a model is waiting on and turns their answers into signals. serverAnswer()
 * raises the counts, and either the answer or the drop of the block lowers them; serverCall() adds
 * the telling of failures on top. Sends known from other screens are not counted here but asked
 * for through m_sentElsewhere.
 */
#include "ServerModel.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <algorithm>

namespace kerav {

ServerModel::ServerModel(QObject *parent) : QObject(parent)
{}

ServerModel::~ServerModel()
{
    // An observer was registered only if sendsKnownAs() was given a function.
    if (m_sentElsewhere)
        NotificationCenter::defaultCenter().removeObserver(this);
}

bool ServerModel::isSending() const
{
    return m_sends > 0 || (m_sentElsewhere && m_sentElsewhere());
}

void ServerModel::sendsKnownAs(QLatin1StringView notice, std::function<bool()> out)
{
    m_sentElsewhere = std::move(out);
    NotificationCenter::defaultCenter().addObserver(
        notice, this, [this](const Notification &) { emit sendingChanged(isSending()); });
}

void ServerModel::setBusy(bool busy)
{
    const bool wasBusy = isBusy();
    // Overlapping calls signal once each way: 0 to 1 emits true, 1 to 2 and back to 1 emit
    // nothing, 1 to 0 emits false.
    m_busyCalls = std::max(0, m_busyCalls + (busy ? 1 : -1));
    if (wasBusy != isBusy())
        emit busyChanged(isBusy());
}

void ServerModel::setSending(bool sending)
{
    const bool wasSending = m_sends > 0;
    m_sends = std::max(0, m_sends + (sending ? 1 : -1));
    // The change is judged by the model's own count, but the value sent is the combined state:
    // when the last own send ends while one from elsewhere is out, this emits true.
    if (wasSending != (m_sends > 0))
        emit sendingChanged(isSending());
}

ServerModel::Answer ServerModel::tipOrSucceed(Answer onSuccess)
{
    return [this, onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerReturnInfo> &info) {
        if (!info->bSuccess) {
            tip(info->strErrorMsg);
            return;
        }
        if (onSuccess)
            onSuccess(info);
    };
}

ServerModel::Answer ServerModel::successOnly(Answer onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerReturnInfo> &info) {
        if (info->bSuccess && onSuccess)
            onSuccess(info);
    };
}

void ServerModel::tip(const QString &text)
{
    if (!text.isEmpty())
        emit tipRequested(text);
}

ServerResultBlock ServerModel::serverCall(Wait wait, Answer onSuccess)
{
    return serverAnswer(std::move(wait), tipOrSucceed(std::move(onSuccess)));
}

ServerResultBlock ServerModel::serverAnswer(Wait wait, Answer onAnswer)
{
    const bool busy = wait.m_busy;
    const bool sending = wait.m_sending;
    // Raised before the block is handed back, so the waiting is on before the caller can send
    // anything.
    if (sending)
        setSending(true);
    if (busy) {
        // Set ahead of setBusy(), so a slot on busyChanged already reads the new label.
        m_busyLabel = wait.m_label;
        setBusy(true);
    }
    ServerResultBlock block = guarded(this, [this, busy, sending, onAnswer = std::move(onAnswer)](
                                                const std::shared_ptr<ServerReturnInfo> &info) {
        // The counts drop before onAnswer runs, so it sees this call as finished and may start
        // another without overlapping it.
        if (busy)
            setBusy(false);
        if (sending)
            setSending(false);
        if (onAnswer)
            onAnswer(info);
    });
    // A call never answered (a write not sent again) waits no more.
    if (busy || sending)
        block.onDropped([self = QPointer<ServerModel>(this), busy, sending] {
            if (!self)
                return;
            if (busy)
                self->setBusy(false);
            if (sending)
                self->setSending(false);
        });
    return block;
}

} // namespace kerav
