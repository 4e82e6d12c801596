#pragma once

#include "ui/screens/CommonViewController.h"

class QLabel;

namespace kerav {

class Button;
class ImageView;

// The login account of the current user, and the way to its password.
class AccountViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit AccountViewController(QWidget *parent = nullptr);

    // Pushes the password screen.
    void editPassword();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *viewContainerView = nullptr;
    QLabel *accountLoginLab = nullptr;
    QLabel *lblAccount = nullptr;
    QWidget *passwordView = nullptr;
    QLabel *pwdLab = nullptr;
    ImageView *accessoryImageView = nullptr;
    Button *btnEditPassword = nullptr;

    // Built before the screen has its size: placed again on each resize.
    void layoutViews();

    QWidget *m_accountView = nullptr;
};

} // namespace kerav
