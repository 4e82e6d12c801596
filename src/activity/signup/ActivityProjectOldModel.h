#pragma once

#include "activity/signup/ProjectSignupModel.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kerav {

class UserVo;

// The earlier project page without views: its sign-up state, who may see the
// people signed up, the four-field checks and the sign-up, after which the
// page shows the user as signed up. A sign-up of the project on its way,
// from this page or another, keeps the button off until its answer.
class ActivityProjectOldModel : public ProjectSignupModel
{
    Q_OBJECT
public:
    enum class State {
        Form,       // open and not signed up: "我要报名"
        NotStarted, // "报名尚未开始"
        Ended,      // "报名已经结束"
        SignedUp,   // "您已经成功报名"
        Nothing,    // any other status, not signed up
    };
    struct Inputs
    {
        QString realName;
        QString phone;
        QString workUnit;
        QString position;
    };

    ActivityProjectOldModel(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity,
                            QObject *parent = nullptr);

    bool isCreator() const;
    bool isSignupThisActivity() const;
    State state() const;
    // The state button's title; empty for the form and for nothing.
    static QString stateTitle(State state);
    bool showsMembers() const;
    QList<std::shared_ptr<UserVo>> members() const;

    QString periodText() const;
    // What tapping a member shows: the creator sees everything and may dial.
    QString memberText(const UserVo &member) const;
    // The number to dial: digits with at most a leading "+"; nothing else.
    static std::optional<QUrl> dialUrl(const QString &phone);

    static QString check(const Inputs &inputs);
    void signup(const Inputs &inputs);

    // The picture's height at the given width, proportions kept.
    static double pictureHeight(const QSizeF &image, double width);
    // Where the page scrolls for an input whose top lies at y.
    static std::optional<double> scrollFor(double y, double offset, double screenHeight, double barHeight);

signals:
    // The project changed (a sign-up of it answered): lay the page out
    // again.
    void changed();

private:
    void signupEnded(bool success) override;
};

} // namespace kerav
