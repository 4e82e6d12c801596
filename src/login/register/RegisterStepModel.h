#pragma once

#include "ui/models/ServerModel.h"

#include <memory>

namespace kerav {

class UserVo;

// What the steps of registration and of the password reset share: the
// record they fill in and hand from step to step, the road they are on, and
// their write. A step's write on a record is known to every step opened on
// it, so a step left and opened again while its write is out keeps its
// button off.
class RegisterStepModel : public ServerModel
{
    Q_OBJECT
public:
    // The write a step sends.
    enum class Write { None, Code, Registration, Reset };

    explicit RegisterStepModel(Write write, QObject *parent = nullptr);
    ~RegisterStepModel() override;

    // The record the steps fill in; none when reached from the login screen.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record);
    // 0: registration, 1: password reset.
    quint64 viewType() const { return m_viewType; }
    void setViewType(quint64 type) { m_viewType = type; }

protected:
    // serverCall(Wait::send(label), ...) for the step's write, known as out
    // on the record until it is answered, whatever becomes of this step:
    // isSending() holds meanwhile, in this step and in the same step opened
    // before or again.
    WriteBlock writeCall(const QString &label, Answer onSuccess, const QString &action,
                         const QString &doneText);

private:
    // The step's write on its record, as known to every step.
    QString writeKey() const;

    Write m_write;
    std::shared_ptr<UserVo> m_registerVo;
    quint64 m_viewType = 0;
};

} // namespace kerav
