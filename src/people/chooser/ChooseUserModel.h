#pragma once

#include "people/ContactSections.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The user picker's modes.
enum ChooseUserType : qint32 {
    ChooseUserTypeInvite = 0,
    ChooseUserTypeMention = 1,
    ChooseUserTypeNewChat = 2,
    ChooseUserTypeAddMember = 3,
};

// What the user picker shows and decides, without its views: the contacts
// in sections, the chosen users (keyed by their id text) with the mode's
// limit, the counter and the strip's width, and the local filter.
class ChooseUserModel
{
public:
    using Users = QList<std::shared_ptr<UserVo>>;

    static constexpr int kMentionLimit = 10;
    // Distance between two slots of the chosen strip.
    static constexpr double kSlotWidth = 50;

    qint32 chooseUserType = ChooseUserTypeInvite;
    // Shown chosen at each appearance; only their ids are read.
    Users aryUserPreChoosed;

    // The contacts, once.
    void load(const Users &contacts);
    // Each appearance: the chosen list is rebuilt from aryUserPreChoosed
    // (locked except when mentioning). A pre-chosen user who is not among
    // the contacts is chosen all the same.
    void appear();

    enum class Tap { Ignored, LimitReached, Chosen, Unchosen };
    Tap tapUser(const std::shared_ptr<UserVo> &user);
    // The avatar of the chosen user with this id was tapped.
    void removeChosen(const QString &userID);

    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) const;
    int nChooseUserNumber() const { return int(aryUserChoosed.size()); }
    // "(n/10)" when mentioning, else "(n)".
    QString counterText() const;
    // The add mark after the avatars; hidden once the mention limit is reached.
    bool isAddMarkShown() const;
    double stripContentWidth() const;
    // New records holding the id, name, avatar and pinyin of each chosen
    // user, in the order chosen.
    Users doneCopies() const;

    // The local filter; empty text clears nothing but the text.
    void setSearchText(const QString &text);

    Users aryUserDBData;
    ContactSections::Sections<UserVo> sections;
    Users aryUserChoosed;
    Users aryUserFilteredObject;
    QString strSearchText;

private:
    std::shared_ptr<UserVo> contactWithID(const QString &userID) const;
};

} // namespace kerav
