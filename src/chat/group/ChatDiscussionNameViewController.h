#pragma once

#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

class QLineEdit;

namespace kerav {

class Button;
class ChatDiscussionNameModel;
class ChatObjectVo;

// Renames a discussion on the chat server (ChatDiscussionNameModel); on
// success the screen closes.
class ChatDiscussionNameViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit ChatDiscussionNameViewController(QWidget *parent = nullptr);

    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);

    void modifyDiscussionName();
    // Back (and Escape): asks before dropping a name typed and not saved.
    void backButtonClicked() override;
    QLineEdit *nameField() const { return txtName; }

protected:
    void viewDidLoad() override;

private:
    ChatDiscussionNameModel *m_model;
    QLineEdit *txtName = nullptr;
    QPointer<Button> btnSave;
};

} // namespace kerav
