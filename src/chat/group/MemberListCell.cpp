/*
 * Hands a user's avatar address and name to the shared picture cell; a null user gives an empty
 * address and name.
 */
#include "chat/group/MemberListCell.h"

#include "core/model/UserVo.h"

#include <QUrl>

namespace kerav {

MemberListCell::MemberListCell(QWidget *parent) : PictureNameCell(kReuseIdentifier, 40, kHeight, parent)
{}

void MemberListCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    showPictureAndName(QUrl(user ? user->strHeadImageURL : QString()), user ? user->strUserName : QString());
}

} // namespace kerav
