/*
 * Names each write by the address of the record it is on and its kind, so that step models opened
 * on the same record share one sending state. The constructor hooks that shared list into
 * ServerModel, and writeCall() enters the write in it.
 */
#include "login/register/RegisterStepModel.h"

#include "core/model/UserVo.h"
#include "login/LoginNotices.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

constexpr WritesInFlight kStepWrites{LoginNotices::kRegisterWritingChanged,
                                     WritesInFlight::Tell::BeginAndEnd};

} // namespace

RegisterStepModel::RegisterStepModel(Write write, QObject *parent) : ServerModel(parent), m_write(write)
{
    sendsKnownAs(kStepWrites.notice(),
                 [this] { return m_write != Write::None && kStepWrites.contains(writeKey()); });
}

RegisterStepModel::~RegisterStepModel() = default;

void RegisterStepModel::setRegisterVo(std::shared_ptr<UserVo> record)
{
    // The key follows the record, so a new record can change isSending() though no write began or
    // ended; the signal goes out only on a real change.
    const bool was = isSending();
    m_registerVo = std::move(record);
    if (was != isSending())
        emit sendingChanged(isSending());
}

QString RegisterStepModel::writeKey() const
{
    // Without a record the write is this step's own.
    const void *owner =
        m_registerVo ? static_cast<const void *>(m_registerVo.get()) : static_cast<const void *>(this);
    // Code is 1 and Reset is 3, so on one record their keys differ only after the slash.
    return QStringLiteral("%1/%2").arg(quintptr(owner)).arg(int(m_write));
}

WriteBlock RegisterStepModel::writeCall(const QString &label, Answer onSuccess, const QString &action,
                                        const QString &doneText)
{
    // The record stays while its write is out, so its address names no other.
    return kStepWrites.out(writeKey(), serverCall(Wait::send(label), std::move(onSuccess))
                                           .whenLeft(action, doneText)
                                           .afterwards([record = m_registerVo](const ServerReturnInfo &) {}));
}

} // namespace kerav
