/*
 * Keeps the picker's contacts and chosen users and turns the choice into a chat. load fills the
 * contacts, appear rebuilds the chosen list from the pre-chosen users, and tapUser and
 * removeChosen then edit it. A choice is held twice, in aryUserChoosed and in the bChecked flag of
 * the records, so both are changed together. Users are compared by strUserID, because one person
 * can arrive as different objects from the contacts, the pre-chosen list or a search.
 */
#include "people/chooser/ChooseUserModel.h"

#include "core/CommonSession.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "net/provider/ServerProviderChat.h"
#include "net/provider/ServerProviderUser.h"
#include "people/PeopleNotices.h"
#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>

namespace kerav {

void ChooseUserModel::fetchOnlinePage(int page, int pageSize, ServerResultBlock result) const
{
    ServerProvider::getAllUserListByPage(page, strSearchText, pageSize, std::move(result));
}

ChooseUserModel::ChatStart ChooseUserModel::startChat(const Users &users,
                                                      const std::shared_ptr<ChatObjectVo> &chat)
{
    // With an open chat even one user goes on to the server call below, as a member to add; only
    // without a chat can one user mean a single chat.
    if (!chat && users.size() == 1) {
        const auto current = Common::getCurrentUserVo();
        if (current && current->strUserID == users.first()->strUserID)
            return ChatStart::ToSelf;
        return ChatStart::Single;
    }
    QList<std::shared_ptr<ChatObjectVo>> chats;
    for (const auto &user : users) {
        auto single = std::make_shared<ChatObjectVo>();
        single->nType = ChatSessionTypeSingle;
        single->strVestID = user->strUserID;
        single->strNAME = user->strUserName;
        single->strIMGURL = user->strHeadImageURL;
        chats.append(single);
    }
    // Only an existing discussion grows; any other chat starts a new one.
    const bool grows = chat && !chat->strGroupNodeID.isEmpty() && chat->bDiscussion;
    ServerProvider::createOrUpdateChatDiscussion(
        chats, chat,
        serverCall(Wait::overlay(),
                   [this, users](const std::shared_ptr<ServerReturnInfo> &info) {
                       emit discussionReady(users, recordOf<GroupVo>(info->data));
                   })
            .whenLeft(grows ? QStringLiteral("添加成员") : QStringLiteral("发起讨论组"),
                      grows ? QStringLiteral("成员已添加") : QStringLiteral("讨论组已创建"))
            .afterwards([self = QPointer<ChooseUserModel>(this), chat](const ServerReturnInfo &info) {
                // The picker that stays hands the discussion on itself.
                if (!info.bSuccess || self)
                    return;
                // The QPointer turns null once the model is destroyed, so this runs for a
                // successful call whose picker is gone. chat is captured by value and so is still
                // there to be sent along.
                NotificationCenter::defaultCenter().postNotification(
                    PeopleNotices::kDiscussionReadyLeft,
                    QVariantMap{
                        {QStringLiteral("chat"), QVariant::fromValue(chat)},
                        {QStringLiteral("group"), QVariant::fromValue(recordOf<GroupVo>(info.data))}});
            }));
    // Says only that the call was made; its outcome comes through the callbacks above.
    return ChatStart::Discussion;
}

void ChooseUserModel::load(const Users &contacts)
{
    aryUserDBData.clear();
    for (const auto &user : contacts) {
        // Null entries are dropped here, which lets the loops over aryUserDBData read each record
        // without a check.
        if (user)
            aryUserDBData.append(user);
    }
    sections = ContactSections::sectionsOf(aryUserDBData);
    aryUserChoosed.clear();
    aryUserFilteredObject.clear();
}

std::shared_ptr<UserVo> ChooseUserModel::contactWithID(const QString &userID) const
{
    for (const auto &user : aryUserDBData) {
        if (user->strUserID == userID)
            return user;
    }
    return nullptr;
}

void ChooseUserModel::appear()
{
    aryUserChoosed.clear();
    for (const auto &user : aryUserDBData)
        user->bChecked = false;
    const bool lock = chooseUserType != ChooseUserTypeMention;
    for (const auto &passed : aryUserPreChoosed) {
        // The lookup runs on the list being built, so a user passed twice is added once.
        if (!passed || isUserVoChecked(*passed))
            continue;
        // The contact's own record is preferred, so that the flags set below land on the record in
        // aryUserDBData.
        auto chosen = contactWithID(passed->strUserID);
        if (!chosen)
            chosen = passed;
        chosen->bChecked = true;
        if (lock)
            chosen->bCanNotCheck = true;
        aryUserChoosed.append(chosen);
    }
}

ChooseUserModel::Tap ChooseUserModel::tapUser(const std::shared_ptr<UserVo> &user)
{
    if (!user || user->bCanNotCheck)
        return Tap::Ignored;
    const bool chosen = bool(isUserVoChecked(*user));
    // The limit stops only additions: with 10 chosen a new user is refused, while a tap on one of
    // the ten still removes that user.
    if (!chosen && chooseUserType == ChooseUserTypeMention && nChooseUserNumber() >= kMentionLimit)
        return Tap::LimitReached;
    if (chosen) {
        removeChosen(user->strUserID);
        // The tapped record may be another object than the chosen one, so its flag is cleared here
        // as well.
        user->bChecked = false;
        return Tap::Unchosen;
    }
    user->bChecked = true;
    aryUserChoosed.append(user);
    return Tap::Chosen;
}

void ChooseUserModel::removeChosen(const QString &userID)
{
    for (qsizetype i = 0; i < aryUserChoosed.size(); ++i) {
        if (aryUserChoosed.at(i)->strUserID == userID) {
            aryUserChoosed.at(i)->bChecked = false;
            aryUserChoosed.removeAt(i);
            // appear and tapUser look for the id before they add, so an id stands in the list at
            // most once.
            break;
        }
    }
    // When the choice was made on a search result, the contact with the same id can be a separate
    // object whose flag also has to go.
    if (const auto contact = contactWithID(userID))
        contact->bChecked = false;
}

std::shared_ptr<UserVo> ChooseUserModel::isUserVoChecked(const UserVo &user) const
{
    for (const auto &chosen : aryUserChoosed) {
        if (chosen->strUserID == user.strUserID)
            return chosen;
    }
    return nullptr;
}

QString ChooseUserModel::counterText() const
{
    if (chooseUserType == ChooseUserTypeMention)
        return QStringLiteral("(%1/%2)").arg(nChooseUserNumber()).arg(kMentionLimit);
    return QStringLiteral("(%1)").arg(nChooseUserNumber());
}

bool ChooseUserModel::isAddMarkShown() const
{
    return !(chooseUserType == ChooseUserTypeMention && nChooseUserNumber() >= kMentionLimit);
}

double ChooseUserModel::stripContentWidth() const
{
    // Three chosen users and the add mark take 50 * (3 + 1) = 200; ten while mentioning take 50 *
    // 10 = 500, as the mark is then hidden.
    return kSlotWidth * (nChooseUserNumber() + (isAddMarkShown() ? 1 : 0));
}

ChooseUserModel::Users ChooseUserModel::doneCopies() const
{
    Users copies;
    for (const auto &chosen : aryUserChoosed) {
        // The receiver gets records of its own, apart from those whose flags change with each tap;
        // bChecked and bCanNotCheck are not carried over.
        auto copy = std::make_shared<UserVo>();
        copy->strUserID = chosen->strUserID;
        copy->strUserName = chosen->strUserName;
        copy->strHeadImageURL = chosen->strHeadImageURL;
        copy->strQP = chosen->strQP;
        copy->strJP = chosen->strJP;
        copies.append(copy);
    }
    return copies;
}

void ChooseUserModel::setSearchText(const QString &text)
{
    strSearchText = text;
    // Without contacts the filtered list is still empty from load. With empty text the old hits
    // stay in it, out of sight because the controller goes back to the contact table.
    if (text.isEmpty() || aryUserDBData.isEmpty())
        return;
    aryUserFilteredObject = ContactSections::filtered(aryUserDBData, text);
}

} // namespace kerav
