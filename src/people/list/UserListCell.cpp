/*
 * Fills a row with a user's avatar, name, position and phone number. The frames are computed in
 * initWithUserVo and not on resize, because the position starts where the measured name ends; each
 * fill therefore sets a text before measuring it. The session's current user, not the user shown,
 * decides whether the edit button is hidden.
 */
#include "people/list/UserListCell.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/CustomHeaderView.h"

#include <QPushButton>

namespace kerav {

namespace {

// The colour goes into the palette's WindowText role, which a QLabel uses for its text, so no
// style sheet is needed.
QLabel *makeLabel(QWidget *parent, int pixelSize, const QColor &color)
{
    auto *label = new Label(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

UserListCell::UserListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Subtitle, reuseIdentifier, parent)
{
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    customHeaderView = new CustomHeaderView(10, QString(), contentView());
    lblName = makeLabel(contentView(), 16, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    const QColor detail = SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color"));
    lblPosition = makeLabel(contentView(), 14, detail);
    lblPhoneNum = makeLabel(contentView(), 14, detail);
    btnIntegration = new QPushButton(QStringLiteral("积分编辑"), contentView());
    btnIntegration->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 0.5px solid %3; border-radius: 3px;")
            .arg(skin("myjob_Button_title_color").name(), skin("other_other_color").name(),
                 skin("myjob_Button_BorderLayer_color").name()));
    Views::setFrame(btnIntegration, QRectF());
}

void UserListCell::initWithUserVo(const std::shared_ptr<UserVo> &user)
{
    m_userVo = user;
    if (!user)
        return;
    customHeaderView->refreshView(user, QRectF(15, 10, 40, 40));
    lblName->setText(user->strUserName);
    // The width is measured after the text is set and also places the position label: a name 48
    // wide puts it at 60 + 48 + 10 = 118.
    const double w1 = Label::lineWidth(lblName);
    Views::setFrame(lblName, QRectF(60, 12.5, w1, 17));
    lblPosition->setText(user->strPosition);
    Views::setFrame(lblPosition, QRectF(60 + w1 + 10, 12.5, Label::lineWidth(lblPosition), 15));
    Views::setFrame(lblPhoneNum, QRectF(60, 32.5, 251, 15));
    // The number appears only if the user's record allows it; otherwise a fixed text takes its
    // place.
    lblPhoneNum->setText(user->bViewPhone ? user->strPhoneNumber : QStringLiteral("未公开"));
    const auto current = Common::getCurrentUserVo();
    // Without a current user nobody counts as moderator, and the button stays hidden.
    const bool moderator = current && current->nBadge == 1;
    if (!moderator)
        Views::setFrame(btnIntegration, QRectF());
    btnIntegration->setHidden(!moderator);
}

} // namespace kerav
