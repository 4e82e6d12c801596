/*
 * Keeps a selection of users and a selection of groups in step with the check flags on the records
 * that the lists draw. load comes first: it fills the stores, merges in the receivers passed by
 * the caller and builds both sets of sections. After that, taps and chooseAll change the chosen
 * lists, and a change to the users is followed by rebuildChosenSections, because the chosen-only
 * view reads those sections and not aryUserChoosed. Records are held by shared pointer, so a flag
 * set here shows wherever the same object is listed.
 */
#include "people/chooser/ChooseUserAndGroupModel.h"

#include "net/provider/ServerProviderUser.h"

#include <QSet>

namespace kerav {

void ChooseUserAndGroupModel::load(const Users &users, const Groups &groups, const Users &outUsers,
                                   const Groups &outGroups)
{
    aryUserDBData = users;
    aryGroupDBData = groups;
    aryUserChoosed.clear();
    aryGroupChoosed.clear();
    bIsUserTab = true;
    bIsAllTab = true;
    m_allSections = ContactSections::sectionsOf(aryUserDBData);

    for (const auto &user : aryUserDBData)
        user->bChecked = false;
    // A null, or a second receiver with an id already taken, is passed over. That keeps one entry
    // per id, which unchoose counts on.
    for (const auto &passed : outUsers) {
        if (!passed || isUserVoChecked(*passed))
            continue;
        std::shared_ptr<UserVo> stored;
        for (const auto &user : aryUserDBData) {
            if (user->strUserID == passed->strUserID) {
                stored = user;
                break;
            }
        }
        // The store's own object is preferred, so that the check mark shows in the full list too;
        // the passed object serves when the store lacks the id. The lock comes from the passed
        // record, so a receiver handed in with bCanNotCheck set makes tapUser refuse the store's
        // record as well.
        const auto chosen = stored ? stored : passed;
        chosen->bChecked = true;
        chosen->bCanNotCheck = passed->bCanNotCheck;
        aryUserChoosed.append(chosen);
    }

    for (const auto &group : aryGroupDBData)
        group->bChecked = false;
    for (const auto &passed : outGroups) {
        if (!passed)
            continue;
        bool known = false;
        for (const auto &chosen : aryGroupChoosed)
            known = known || chosen->strGroupID == passed->strGroupID;
        if (known)
            continue;
        std::shared_ptr<GroupVo> stored;
        for (const auto &group : aryGroupDBData) {
            if (group->strGroupID == passed->strGroupID) {
                stored = group;
                break;
            }
        }
        const auto chosen = stored ? stored : passed;
        chosen->bChecked = true;
        chosen->bCanNotCheck = passed->bCanNotCheck;
        aryGroupChoosed.append(chosen);
    }
    rebuildChosenSections();
}

QString ChooseUserAndGroupModel::title() const
{
    return bIsUserTab ? QStringLiteral("选择收件人") : QStringLiteral("选择群组");
}

QString ChooseUserAndGroupModel::tabSwitchTitle() const
{
    return bIsUserTab ? QStringLiteral("显示群组") : QStringLiteral("显示用户");
}

QString ChooseUserAndGroupModel::viewSwitchTitle() const
{
    if (!bIsAllTab)
        return bIsUserTab ? QStringLiteral("显示关注") : QStringLiteral("显示全部");
    // The count belongs to the current tab: with three users and one group chosen, the user tab
    // reads 显示已选(3) and the group tab 显示已选(1).
    const qsizetype count = bIsUserTab ? aryUserChoosed.size() : aryGroupChoosed.size();
    return QStringLiteral("显示已选(%1)").arg(count);
}

QString ChooseUserAndGroupModel::chooseAllTitle() const
{
    return bIsUserTab ? QStringLiteral("选择所有关注用户") : QStringLiteral("选择所有群组");
}

// Matches by id, so the record returned can be a different object from the one passed in.
std::shared_ptr<UserVo> ChooseUserAndGroupModel::isUserVoChecked(const UserVo &user) const
{
    for (const auto &chosen : aryUserChoosed) {
        if (chosen->strUserID == user.strUserID)
            return chosen;
    }
    return nullptr;
}

void ChooseUserAndGroupModel::choose(const std::shared_ptr<UserVo> &user)
{
    user->bChecked = true;
    // One user reached through the list and through the search is chosen
    // once, and shows chosen in both.
    if (!isUserVoChecked(*user))
        aryUserChoosed.append(user);
    for (const auto &stored : aryUserDBData) {
        if (stored->strUserID == user->strUserID)
            stored->bChecked = true;
    }
}

void ChooseUserAndGroupModel::unchoose(const QString &userID)
{
    // Stops at the first match, so it relies on an id standing in the list only once.
    for (qsizetype i = 0; i < aryUserChoosed.size(); ++i) {
        if (aryUserChoosed.at(i)->strUserID == userID) {
            aryUserChoosed.removeAt(i);
            break;
        }
    }
    // Every record of that user shows it unchosen now.
    for (const Users *list : {&aryUserDBData, &aryUserFilteredObject}) {
        for (const auto &user : *list) {
            if (user->strUserID == userID)
                user->bChecked = false;
        }
    }
}

bool ChooseUserAndGroupModel::tapUser(const std::shared_ptr<UserVo> &user)
{
    if (!user || user->bCanNotCheck)
        return false;
    if (isUserVoChecked(*user))
        unchoose(user->strUserID);
    else
        choose(user);
    // The flag is read back from the list because the tapped record may be in neither of the lists
    // that unchoose walks, as with an online result. user is a reference, so its last use comes
    // before the rebuild, which replaces the sections it may have come from.
    user->bChecked = bool(isUserVoChecked(*user));
    rebuildChosenSections();
    return true;
}

bool ChooseUserAndGroupModel::tapGroup(const std::shared_ptr<GroupVo> &group)
{
    if (!group || group->bCanNotCheck)
        return false;
    // For groups the flag decides, without a lookup in the list, so bChecked and aryGroupChoosed
    // must agree before the call.
    group->bChecked = !group->bChecked;
    if (group->bChecked) {
        aryGroupChoosed.append(group);
    } else {
        for (qsizetype i = 0; i < aryGroupChoosed.size(); ++i) {
            if (aryGroupChoosed.at(i)->strGroupID == group->strGroupID) {
                aryGroupChoosed.removeAt(i);
                break;
            }
        }
    }
    return true;
}

namespace {

// Chooses every store entry, keeping the chosen ones from elsewhere after
// them, or unchooses everything when every store entry was chosen already.
// Locked entries go with the rest.
template <class T, class IdOf>
void chooseAllOf(const QList<std::shared_ptr<T>> &store, QList<std::shared_ptr<T>> &chosen, IdOf id)
{
    QSet<QString> chosenIDs;
    for (const auto &c : chosen)
        chosenIDs.insert(id(*c));
    QSet<QString> storeIDs;
    // Stays true for an empty store, which therefore takes the unchoosing branch and empties the
    // chosen list.
    bool all = true;
    for (const auto &record : store) {
        storeIDs.insert(id(*record));
        all = all && chosenIDs.contains(id(*record));
    }
    if (all) {
        // Both lists are walked, since a chosen record and the store's record with the same id can
        // be separate objects.
        for (const auto &record : chosen)
            record->bChecked = false;
        for (const auto &record : store)
            record->bChecked = false;
        chosen.clear();
        return;
    }
    // With A, B, C in the store and X, B chosen, others becomes X and the result is A, B, C, X. B
    // is now the store's object.
    QList<std::shared_ptr<T>> others;
    for (const auto &c : chosen) {
        if (!storeIDs.contains(id(*c)))
            others.append(c);
    }
    chosen = store;
    chosen += others;
    for (const auto &record : store)
        record->bChecked = true;
}

} // namespace

void ChooseUserAndGroupModel::chooseAll()
{
    if (bIsUserTab) {
        chooseAllOf(aryUserDBData, aryUserChoosed, [](const UserVo &u) { return u.strUserID; });
        rebuildChosenSections();
    } else {
        chooseAllOf(aryGroupDBData, aryGroupChoosed, [](const GroupVo &g) { return g.strGroupID; });
    }
}

void ChooseUserAndGroupModel::setSearchText(const QString &text)
{
    strSearchText = text;
    // The last results stay in their lists on empty text; the controller hides the result table
    // instead.
    if (text.isEmpty())
        return;
    if (bIsUserTab) {
        if (!aryUserDBData.isEmpty())
            aryUserFilteredObject = ContactSections::filtered(aryUserDBData, text);
    } else if (!aryGroupDBData.isEmpty()) {
        aryGroupFilteredObject = ContactSections::filtered(aryGroupDBData, text);
    }
}

void ChooseUserAndGroupModel::rebuildChosenSections()
{
    m_chosenSections = ContactSections::sectionsOf(aryUserChoosed);
}

void ChooseUserAndGroupModel::fetchOnlinePage(int page, int pageSize, ServerResultBlock result) const
{
    // The text is read at each call, so a later page is asked for with whatever text is set by
    // then.
    ServerProvider::getAllUserListByPage(page, strSearchText, pageSize, std::move(result));
}

} // namespace kerav
