#pragma once

#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"
#include "people/ContactSections.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class ChatObjectVo;

// The user picker's modes.
enum ChooseUserType : qint32 {
    ChooseUserTypeInvite = 0,
    ChooseUserTypeMention = 1,
    ChooseUserTypeNewChat = 2,
    ChooseUserTypeAddMember = 3,
};

// What the user picker shows and decides, without its views: the contacts
// in sections, the chosen users (keyed by their id text) with the mode's
// limit, the counter and the strip's width, the local filter, the online
// search's pages and the chat the choice starts.
class ChooseUserModel : public ServerModel
{
    Q_OBJECT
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
    // A page of the online search for the filter's text.
    void fetchOnlinePage(int page, int pageSize, ServerResultBlock result) const;

    enum class ChatStart {
        // One user, oneself: refused.
        ToSelf,
        // One other user and no chat open: that user's chat, at once.
        Single,
        // Several users, or members for the open chat: the discussion is
        // made or widened on the server (busy; discussionReady, or a tip).
        Discussion,
    };
    // How the chosen users (copies) start a chat; chat is the open chat
    // that receives them, null for a new one.
    ChatStart startChat(const Users &users, const std::shared_ptr<ChatObjectVo> &chat);

    Users aryUserDBData;
    ContactSections::Sections<UserVo> sections;
    Users aryUserChoosed;
    Users aryUserFilteredObject;
    QString strSearchText;

signals:
    // The discussion of the users was made or widened.
    void discussionReady(const QList<std::shared_ptr<UserVo>> &users, const std::shared_ptr<GroupVo> &group);

private:
    std::shared_ptr<UserVo> contactWithID(const QString &userID) const;
};

} // namespace kerav
