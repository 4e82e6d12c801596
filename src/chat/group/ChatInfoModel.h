#pragma once

#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

class ChatObjectVo;
class GroupVo;
class UserVo;

// The settings of one chat without views: loading it, the member grid with
// its "+" and "-" items and the remove mode, who may remove members, the
// switches, clearing, leaving, and what the sessions list and the
// conversation must learn when the details go.
class ChatInfoModel : public ServerModel
{
    Q_OBJECT
public:
    // The grid's pseudo members.
    static inline const QString kAddMember = QStringLiteral("+");
    static inline const QString kRemoveMember = QStringLiteral("-");

    // Rows of the settings table.
    enum Row { RowName, RowSticky, RowNotification, RowClear };
    // What a tap on a grid item asks of the screen.
    enum class MemberTap { Nothing, AddMembers };
    // What follows a picker that made or extended a discussion.
    enum class AfterChoose { Nothing, Reloading, NewDiscussion };

    explicit ChatInfoModel(QObject *parent = nullptr);
    ~ChatInfoModel() override;

    static bool isPseudoMember(const UserVo &user);
    // The members without the grid's add and remove items.
    static QList<std::shared_ptr<UserVo>> realMembers(const QList<std::shared_ptr<UserVo>> &members);

    // The chat as the opener knows it; replaced by each record loaded.
    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);
    std::shared_ptr<ChatObjectVo> m_chatObjectVo() const { return m_chat; }

    bool isSingle() const;
    bool isDiscussion() const;
    // The current user founded this discussion.
    bool isFounder() const;

    // The grid's items: the members, then "+", and "-" for the founder.
    QList<std::shared_ptr<UserVo>> gridItems() const;
    // The members counted in the title and the all-members row.
    qsizetype memberCount() const { return m_memberCount; }
    QString title() const;
    QString allMembersText() const;
    // The name row's value.
    QString nameText() const;

    int sectionCount() const;
    int rowCount(int section) const;
    Row rowAt(int section, int row) const;

    // The grid shows its remove badges.
    bool bShowDeleteBtn() const { return m_removeMode; }

    void refreshData();
    void togglePin();
    void togglePush();
    void clearHistory();
    void exitGroup();
    void removeMember(const std::shared_ptr<UserVo> &user);

    MemberTap tapMember(const std::shared_ptr<UserVo> &user);
    void longPressMember(const std::shared_ptr<UserVo> &user);
    // A tap on the grid beside its items.
    void tapGrid();
    // Who the picker shows chosen and locked when members are added.
    QList<std::shared_ptr<UserVo>> preChosenForAdding() const;

    // The picker's discussion, or none.
    void setChosenGroup(const std::shared_ptr<GroupVo> &group);
    std::shared_ptr<GroupVo> chosenGroup() const { return m_chosenGroup; }
    AfterChoose afterChoose();

    // The discussion's name or members changed elsewhere.
    void infoChanged(bool renamed);

    // What changed, as the last change set it: 1 the sessions list reloads,
    // 2 also the conversation's title, 3 also its history.
    qint64 nRefreshState() const { return m_refreshState; }
    // Every kind of change is kept, so that a clear followed by a pin still
    // reaches the conversation.
    bool listNeedsReload() const { return m_refreshState > 0 || m_titleChanged || m_historyCleared; }
    bool titleChanged() const { return m_titleChanged; }
    bool historyCleared() const { return m_historyCleared; }
    // The screen leaves, telling what changed: a change answered from now
    // on is told as it is answered.
    void leave() { m_left = true; }

signals:
    // A record came from the server, or a member left: lay out again.
    void chatChanged();
    // The settings rows changed (or go back to the record after a failure).
    void rowsChanged();
    void removeModeChanged(bool on);
    // The user left the discussion.
    void exited();

private:
    using Done = std::function<void(const std::shared_ptr<ServerReturnInfo> &)>;
    ServerResultBlock call(Done done, std::function<void()> failed = {});
    // A change of the chat: done and failed as call()'s; a success marks
    // state (markChanged), and is told to the sessions list and the
    // conversation at once when the settings have gone or are going.
    WriteBlock write(const QString &action, qint64 state, Done done, std::function<void()> failed = {});
    void markChanged(qint64 state);
    void setRemoveMode(bool on);

    std::shared_ptr<ChatObjectVo> m_chat;
    qsizetype m_memberCount = 0;
    bool m_removeMode = false;
    std::shared_ptr<GroupVo> m_chosenGroup;
    qint64 m_refreshState = 0;
    bool m_titleChanged = false;
    bool m_historyCleared = false;
    bool m_left = false;
};

} // namespace kerav
