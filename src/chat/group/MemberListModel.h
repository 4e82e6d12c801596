#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class ChatObjectVo;
class GroupVo;
class UserVo;

// A group chat's members without views: the search by name and pinyin, and
// the members read again from the server after some were added, which the
// chat details are told of when the list is left.
class MemberListModel : public ServerModel
{
    Q_OBJECT
public:
    using Users = QList<std::shared_ptr<UserVo>>;

    explicit MemberListModel(QObject *parent = nullptr);
    ~MemberListModel() override;

    // The members whose name, then pinyin initials, then full pinyin holds
    // the text (any case), each group in member order; a member is listed once.
    static Users filterMembers(const Users &all, const QString &text);

    void setChat(const std::shared_ptr<ChatObjectVo> &chat) { m_chat = chat; }
    std::shared_ptr<ChatObjectVo> chat() const { return m_chat; }
    // The members as fetched; all are listed.
    void setMembers(const Users &members);
    const Users &members() const { return m_members; }
    // Those listed now.
    const Users &listed() const { return m_listed; }

    // A search began with the first text and lasts until endSearch(). An
    // empty text keeps the last results.
    void setSearchText(const QString &text);
    void endSearch();
    bool isSearching() const { return m_searching; }

    // The picker's answer: users added to the group read the members again
    // (busy until answered, a failure tipped). Half an answer does nothing.
    void membersAdded(const Users &users, const std::shared_ptr<GroupVo> &group);
    // 1 once members were added, which makes the chat details reload.
    qint64 refreshState() const { return m_refreshState; }
    // Tells the chat details to reload when members were added.
    void leave();

signals:
    void listedChanged();

private:
    void search();
    void showMembers(const Users &members);

    std::shared_ptr<ChatObjectVo> m_chat;
    Users m_members;
    Users m_listed;
    Users m_found;
    QString m_text;
    bool m_searching = false;
    qint64 m_refreshState = 0;
};

} // namespace kerav
