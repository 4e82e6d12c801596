/*
 * Creates the mark, avatar and name that the pickers' rows share and fills them from a user
 * record. showUser lets checkImageFor pick the mark, which asks the delegate if there is one, so
 * setDelegate has to come before the row is filled. updateCheckImage changes the mark alone
 * afterwards.
 */
#include "people/chooser/ChooseUserRow.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/chooser/ChooseUserCellDelegate.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

ChooseUserRow::ChooseUserRow(const char *reuseIdentifier, Marks marks, QWidget *parent)
    : TableViewCell(QString::fromLatin1(reuseIdentifier), parent), m_marks(std::move(marks))
{
    imgViewCheck = new ImageView(contentView());
    imgViewHead = new ImageView(contentView());
    AvatarLook::apply(imgViewHead);
    lblName = new Label(contentView());
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

QString ChooseUserRow::checkImageFor(UserVo &user, ChooseUserCellDelegate *delegate, const Marks &marks)
{
    if (delegate) {
        const auto chosen = delegate->isUserVoChecked(user);
        // Brings the record's flag in line with the chosen list, also for a record fresh from a
        // search.
        user.bChecked = bool(chosen);
        if (!chosen)
            return marks.unchecked;
        if (chosen->bCanNotCheck) {
            // The chosen record may be another object with the same id; with its lock copied,
            // ChooseUserModel::tapUser ignores taps on this record too.
            user.bCanNotCheck = true;
            return marks.locked;
        }
        return marks.checked;
    }
    if (user.bCanNotCheck)
        return marks.locked;
    return user.bChecked ? marks.checked : marks.unchecked;
}

bool ChooseUserRow::showUser(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    if (!user)
        return false;
    strCheckImage = checkImageFor(*user, m_delegate, m_marks);
    imgViewCheck->setImage(SkinManage::imageNamed(strCheckImage));
    ImageLoader::shared().loadInto(imgViewHead, QUrl(user->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user->strUserName);
    return true;
}

void ChooseUserRow::updateCheckImage(bool checked)
{
    // Locked is no case here: the picker calls this after a tap the model accepted, and the model
    // ignores taps on locked users.
    strCheckImage = checked ? m_marks.checked : m_marks.unchecked;
    imgViewCheck->setImage(SkinManage::imageNamed(strCheckImage));
}

} // namespace kerav
