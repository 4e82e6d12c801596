#include "ServerModel.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <algorithm>

namespace kerav {

ServerModel::ServerModel(QObject *parent) : QObject(parent)
{}

ServerModel::~ServerModel()
{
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
    m_busyCalls = std::max(0, m_busyCalls + (busy ? 1 : -1));
    if (wasBusy != isBusy())
        emit busyChanged(isBusy());
}

void ServerModel::setSending(bool sending)
{
    const bool wasSending = m_sends > 0;
    m_sends = std::max(0, m_sends + (sending ? 1 : -1));
    if (wasSending != (m_sends > 0))
        emit sendingChanged(isSending());
}

std::function<void()> ServerModel::sendDropped()
{
    return [self = QPointer<ServerModel>(this)] {
        if (self)
            self->setSending(false);
    };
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

void ServerModel::tip(const QString &text)
{
    if (!text.isEmpty())
        emit tipRequested(text);
}

ServerResultBlock ServerModel::busyAnswer(Answer onAnswer)
{
    return busyAnswer(QString(), std::move(onAnswer));
}

ServerResultBlock ServerModel::busyAnswer(const QString &label, Answer onAnswer)
{
    m_busyLabel = label;
    setBusy(true);
    ServerResultBlock block =
        guarded(this, [this, onAnswer = std::move(onAnswer)](const std::shared_ptr<ServerReturnInfo> &info) {
            setBusy(false);
            if (onAnswer)
                onAnswer(info);
        });
    // A call never answered (a write not sent again) waits no more.
    block.onDropped([self = QPointer<ServerModel>(this)] {
        if (self)
            self->setBusy(false);
    });
    return block;
}

ServerResultBlock ServerModel::sendAnswer(Answer onAnswer)
{
    return sendAnswer(QString(), std::move(onAnswer));
}

ServerResultBlock ServerModel::sendAnswer(const QString &label, Answer onAnswer)
{
    setSending(true);
    ServerResultBlock block = busyAnswer(
        label, [this, onAnswer = std::move(onAnswer)](const std::shared_ptr<ServerReturnInfo> &info) {
            setSending(false);
            if (onAnswer)
                onAnswer(info);
        });
    block.onDropped(sendDropped());
    return block;
}

ServerResultBlock ServerModel::sendCall(Answer onSuccess)
{
    return sendCall(QString(), std::move(onSuccess));
}

ServerResultBlock ServerModel::sendCall(const QString &label, Answer onSuccess)
{
    return sendAnswer(label, tipOrSucceed(std::move(onSuccess)));
}

ServerResultBlock ServerModel::sendTipCall(Answer onSuccess)
{
    setSending(true);
    ServerResultBlock block = guarded(this, [this, answer = tipOrSucceed(std::move(onSuccess))](
                                                const std::shared_ptr<ServerReturnInfo> &info) {
        setSending(false);
        answer(info);
    });
    block.onDropped(sendDropped());
    return block;
}

ServerResultBlock ServerModel::busyCall(Answer onSuccess)
{
    return busyCall(QString(), std::move(onSuccess));
}

ServerResultBlock ServerModel::busyCall(const QString &label, Answer onSuccess)
{
    return busyAnswer(label, tipOrSucceed(std::move(onSuccess)));
}

ServerResultBlock ServerModel::tipCall(Answer onSuccess)
{
    return guarded(this, tipOrSucceed(std::move(onSuccess)));
}

ServerResultBlock ServerModel::quietCall(Answer onSuccess)
{
    return guarded(this, [onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerReturnInfo> &info) {
        if (info->bSuccess && onSuccess)
            onSuccess(info);
    });
}

ServerResultBlock ServerModel::quietAnswer(Answer onAnswer)
{
    return guarded(this, [onAnswer = std::move(onAnswer)](const std::shared_ptr<ServerReturnInfo> &info) {
        if (onAnswer)
            onAnswer(info);
    });
}

} // namespace kerav
