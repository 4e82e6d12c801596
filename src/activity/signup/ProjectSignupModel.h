#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "ui/models/ServerModel.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

namespace kerav {

// What the project sign-up forms share: the project and its activity,
// whether a sign-up of the project is on its way (from this form or
// another), the checks of the inputs and what stops a sign-up from going.
class ProjectSignupModel : public ServerModel
{
    Q_OBJECT
public:
    ~ProjectSignupModel() override;

    std::shared_ptr<ActivityProjectVo> project() const { return m_project; }
    std::shared_ptr<BlogVo> activity() const { return m_activity; }
    // A sign-up of this project is on its way, from this form or another;
    // isSending() holds meanwhile.
    bool isSigningUp() const;

protected:
    // A null project is an empty one.
    ProjectSignupModel(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity,
                       QObject *parent);

    // An input and what is said when it is empty.
    using Field = std::pair<const QString &, QString>;
    // The first empty input's message, in the form's order; blanks pass.
    static QString firstEmpty(std::initializer_list<Field> fields);
    // Whether a sign-up may go: a refusal is told as a tip, and none goes
    // while one of the project travels.
    bool maySignUp(const QString &refusal);
    // The key of the project's sign-ups on their way.
    QString signupKey() const;
    // A sign-up of the project was answered, from whichever form.
    virtual void signupEnded(bool success) = 0;

    std::shared_ptr<ActivityProjectVo> m_project;
    std::shared_ptr<BlogVo> m_activity;
};

} // namespace kerav
