#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

#include <memory>

namespace kerav {

class ChatObjectVo;

// Renaming a discussion without views: the name's checks and its request.
// The name is trimmed and holds 1 to 50 characters; on success the chat
// details are told to reload.
class ChatDiscussionNameModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;
    static inline const QString kEmptyMessage = QStringLiteral("聊天组名称不允许为空");
    static inline const QString kTooLongMessage = QStringLiteral("聊天组名称不允许超过50个字符");

    explicit ChatDiscussionNameModel(QObject *parent = nullptr);
    ~ChatDiscussionNameModel() override;

    void setChat(const std::shared_ptr<ChatObjectVo> &chat) { m_chat = chat; }
    // The name the field starts with: none for a chat named after its members.
    QString initialName() const;

    // Whether an edit that turns the text into `result` is allowed: one that
    // inserts may not make it longer than 50 characters.
    static bool shouldChangeCharacters(const QString &current, const QString &result);
    // The message that refuses a name, or nothing when it may be sent.
    static QString checkName(const QString &name);

    // Sends the name trimmed (busy until answered, a failure tipped); a
    // refused name is tipped and sends nothing, as does a missing chat.
    void rename(const QString &name);

signals:
    void renamed();

private:
    std::shared_ptr<ChatObjectVo> m_chat;
};

} // namespace kerav
