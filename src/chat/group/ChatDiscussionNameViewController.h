#pragma once

#include "ui/screens/QNavigationViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class ChatObjectVo;

// Renames a discussion on the chat server. The name is trimmed and holds 1
// to 50 characters; on success the chat details reload and the screen closes.
class ChatDiscussionNameViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;
    static inline const QString kEmptyMessage = QStringLiteral("聊天组名称不允许为空");
    static inline const QString kTooLongMessage = QStringLiteral("聊天组名称不允许超过50个字符");

    explicit ChatDiscussionNameViewController(QWidget *parent = nullptr);

    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat) { m_chatObjectVo = chat; }

    // Whether an edit that turns the text into `result` is allowed: one that
    // inserts may not make it longer than 50 characters.
    static bool shouldChangeCharacters(const QString &current, const QString &result);
    // The message that refuses a name, or nothing when it may be sent.
    static QString checkName(const QString &name);

    void modifyDiscussionName();
    QLineEdit *nameField() const { return txtName; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;
    QLineEdit *txtName = nullptr;
};

} // namespace kerav
