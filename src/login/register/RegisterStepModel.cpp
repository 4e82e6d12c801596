#include "login/register/RegisterStepModel.h"

#include "core/model/UserVo.h"
#include "platform/ResetRegistry.h"

#include <QHash>
#include <QList>

namespace kerav {

namespace {

using WriteKey = std::pair<const void *, int>;

// The writes out, by record and kind, with how many of each.
QHash<WriteKey, int> &writesOut()
{
    static QHash<WriteKey, int> out;
    return out;
}

// Every step model alive, to tell of a write's end.
QList<RegisterStepModel *> &liveSteps()
{
    static QList<RegisterStepModel *> steps;
    return steps;
}

void resetWritesOut()
{
    writesOut().clear();
}

const ResetRegistry::Entry g_resetWritesOut("RegisterStepModel.writesOut", &resetWritesOut);

} // namespace

RegisterStepModel::RegisterStepModel(Write write, QObject *parent) : ServerModel(parent), m_write(write)
{
    liveSteps().append(this);
}

RegisterStepModel::~RegisterStepModel()
{
    liveSteps().removeOne(this);
}

void RegisterStepModel::setRegisterVo(std::shared_ptr<UserVo> record)
{
    const bool was = isWriting();
    m_registerVo = std::move(record);
    if (was != isWriting())
        emit writingChanged(isWriting());
}

const void *RegisterStepModel::writeKey() const
{
    // Without a record the write is this step's own.
    return m_registerVo ? static_cast<const void *>(m_registerVo.get()) : static_cast<const void *>(this);
}

bool RegisterStepModel::isWriting() const
{
    return m_write != Write::None && writesOut().value({writeKey(), int(m_write)}) > 0;
}

void RegisterStepModel::tellWriting(const void *key, Write write)
{
    for (RegisterStepModel *step : liveSteps()) {
        if (step->m_write == write && step->writeKey() == key)
            emit step->writingChanged(step->isWriting());
    }
}

ServerResultBlock RegisterStepModel::writeCall(const QString &label, Answer onSuccess)
{
    const Write write = m_write;
    const WriteKey key{writeKey(), int(write)};
    ++writesOut()[key];
    tellWriting(key.first, write);
    // The record stays while its write is out, so its address names no other.
    return busyCall(label, std::move(onSuccess))
        .afterwards([key, write, record = m_registerVo](const ServerReturnInfo &) {
            auto it = writesOut().find(key);
            if (it != writesOut().end() && --it.value() <= 0)
                writesOut().erase(it);
            tellWriting(key.first, write);
        });
}

} // namespace kerav
