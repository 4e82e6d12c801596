/*
 * Gives the page its fixed title once the view has loaded; the base class does the rest.
 */
#include "users/UserProfileViewController.h"

namespace kerav {

UserProfileViewController::UserProfileViewController(QWidget *parent) : CommonViewController(parent)
{}

void UserProfileViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("个人主页"));
}

} // namespace kerav
