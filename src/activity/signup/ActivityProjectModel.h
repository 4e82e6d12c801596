#pragma once

#include "activity/signup/ProjectSignupModel.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kerav {

// The sign-up form of one project without views: its state, the texts it
// shows, the checks and the request. The state is fixed when the form is
// made; after a sign-up the user leaves through the success page. A form
// opened while a sign-up of its project travels from another keeps its
// button off until the answer.
class ActivityProjectModel : public ProjectSignupModel
{
    Q_OBJECT
public:
    enum class State {
        SignedUp, // read-only, the user's own sign-up
        Ended,    // read-only, empty
        Open,     // prefilled with the current user's details
    };
    struct Inputs
    {
        QString name;
        QString phone;
        QString company;
    };

    ActivityProjectModel(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity,
                         QObject *parent = nullptr);
    ~ActivityProjectModel() override;

    State state() const;
    QString buttonTitle() const;
    bool editable() const { return state() == State::Open; }
    // Whether the sign-up button is on.
    bool canSignUp() const { return editable() && !isSending(); }
    // What the inputs show when the form opens.
    Inputs initialInputs() const;

    QString nameText() const;
    QString deadlineText() const;
    QString periodText() const;
    QString addressText() const;

    // The first empty input's message, in the form's order; blanks pass.
    static QString check(const Inputs &inputs);
    // Checks, records "applyButton" and sends; a failure's text comes as a
    // tip and the inputs stay with the screen. Nothing while a sign-up of
    // the project travels.
    void signup(const Inputs &inputs);

    // How the sign-up is recorded (the analytics event by default).
    void setEventRecorder(std::function<void(const QString &)> record) { m_record = std::move(record); }

    // Where the page scrolls so that an input whose bottom lies at bottom
    // stays above the keyboard; nothing when it already does.
    static std::optional<double> scrollFor(double bottom, double pageHeight, double offset);

signals:
    void signedUp();
    // Whether the button is on changed (a sign-up was sent or answered).
    void signupStateChanged();

private:
    void signupEnded(bool success) override;

    std::function<void(const QString &)> m_record;
};

} // namespace kerav
