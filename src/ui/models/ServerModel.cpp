#include "ServerModel.h"

#include <algorithm>

namespace kerav {

ServerModel::ServerModel(QObject *parent) : QObject(parent)
{}

ServerModel::~ServerModel() = default;

void ServerModel::setBusy(bool busy)
{
    const bool wasBusy = isBusy();
    m_busyCalls = std::max(0, m_busyCalls + (busy ? 1 : -1));
    if (wasBusy != isBusy())
        emit busyChanged(isBusy());
}

void ServerModel::setSending(bool sending)
{
    const bool wasSending = isSending();
    m_sends = std::max(0, m_sends + (sending ? 1 : -1));
    if (wasSending != isSending())
        emit sendingChanged(isSending());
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
    return guarded(this,
                   [this, onAnswer = std::move(onAnswer)](const std::shared_ptr<ServerReturnInfo> &info) {
                       setBusy(false);
                       if (onAnswer)
                           onAnswer(info);
                   });
}

ServerResultBlock ServerModel::sendAnswer(Answer onAnswer)
{
    setSending(true);
    return busyAnswer([this, onAnswer = std::move(onAnswer)](const std::shared_ptr<ServerReturnInfo> &info) {
        setSending(false);
        if (onAnswer)
            onAnswer(info);
    });
}

ServerResultBlock ServerModel::busyCall(Answer onSuccess)
{
    return busyCall(QString(), std::move(onSuccess));
}

ServerResultBlock ServerModel::busyCall(const QString &label, Answer onSuccess)
{
    return busyAnswer(
        label, [this, onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerReturnInfo> &info) {
            if (!info->bSuccess) {
                tip(info->strErrorMsg);
                return;
            }
            if (onSuccess)
                onSuccess(info);
        });
}

ServerResultBlock ServerModel::tipCall(Answer onSuccess)
{
    return guarded(this,
                   [this, onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerReturnInfo> &info) {
                       if (!info->bSuccess) {
                           tip(info->strErrorMsg);
                           return;
                       }
                       if (onSuccess)
                           onSuccess(info);
                   });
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
