#pragma once

#include "net/ServerReturnInfo.h"
#include "people/ContactSections.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// What the receiver chooser shows and decides, without its views: the
// followed users and the groups, the chosen ones (keyed by their id text),
// the tab, the full or chosen-only view and the local filter.
class ChooseUserAndGroupModel
{
public:
    using Users = QList<std::shared_ptr<UserVo>>;
    using Groups = QList<std::shared_ptr<GroupVo>>;

    // The store's users and groups and the receivers already chosen. A
    // receiver that is not among them stays chosen (and is returned) all
    // the same.
    void load(const Users &users, const Groups &groups, const Users &outUsers, const Groups &outGroups);

    bool bIsUserTab = true;
    bool bIsAllTab = true;

    void switchTab() { bIsUserTab = !bIsUserTab; }
    // Full view to chosen-only and back.
    void switchView() { bIsAllTab = !bIsAllTab; }

    QString title() const;
    QString tabSwitchTitle() const;
    QString viewSwitchTitle() const;
    QString chooseAllTitle() const;
    // At least one user or group chosen.
    bool isDoneEnabled() const { return !aryUserChoosed.isEmpty() || !aryGroupChoosed.isEmpty(); }

    // The user list's sections: all followed users, or the chosen ones.
    const ContactSections::Sections<UserVo> &userSections() const
    {
        return bIsAllTab ? m_allSections : m_chosenSections;
    }
    // The group list's rows: all groups, or the chosen ones.
    const Groups &groupRows() const { return bIsAllTab ? aryGroupDBData : aryGroupChoosed; }

    // A tap on a user or group (of a list or of the results). False, and
    // nothing changed, for a locked one.
    bool tapUser(const std::shared_ptr<UserVo> &user);
    bool tapGroup(const std::shared_ptr<GroupVo> &group);
    // On the current tab: unchooses everything when all is chosen, else
    // chooses every store entry.
    void chooseAll();

    // The chosen user with the id of user, or null.
    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) const;

    // The local filter of the current tab; empty text clears it.
    void setSearchText(const QString &text);
    // A page of the online search for the filter's text; the list that
    // asks tells its waiting and failures.
    void fetchOnlinePage(int page, int pageSize, ServerResultBlock result) const;
    QString strSearchText;
    Users aryUserFilteredObject;
    Groups aryGroupFilteredObject;

    Users aryUserDBData;
    Groups aryGroupDBData;
    Users aryUserChoosed;
    Groups aryGroupChoosed;

private:
    void choose(const std::shared_ptr<UserVo> &user);
    void unchoose(const QString &userID);
    void rebuildChosenSections();

    ContactSections::Sections<UserVo> m_allSections;
    ContactSections::Sections<UserVo> m_chosenSections;
};

} // namespace kerav
