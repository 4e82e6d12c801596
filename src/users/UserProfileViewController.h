#pragma once

#include "ui/screens/CommonViewController.h"

namespace kerav {

// A user's profile page. Until the profile is built it shows only its
// title; openers set strUserID and push it.
class UserProfileViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit UserProfileViewController(QWidget *parent = nullptr);

    QString strUserID;

protected:
    void viewDidLoad() override;
};

} // namespace kerav
