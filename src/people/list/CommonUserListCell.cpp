/*
 * Shows one user in a reusable row and reports taps on the follow button. The constructor creates
 * the views once; setEntity then fills them for each user and lays them out again, because the
 * level icon sits right after a name of varying width. The row changes no follow state itself: it
 * emits the user it holds and draws whatever the record says at the next fill.
 */
#include "people/list/CommonUserListCell.h"

#include "core/BusinessCommon.h"
#include "core/model/IntegralInfoVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

CommonUserListCell::CommonUserListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    // The cell paints its own fill: a widget background under it never shows.
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewHeader = new ImageView(SkinManage::imageNamed(QStringLiteral("default_m")), contentView());
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(15);
    lblName->setFont(font);
    lblName->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    imgViewLevel = new ImageView(contentView());
    btnAttention = new Button(contentView());
    // The user is read at the moment of the click, so a reused cell reports the one it shows now.
    // An empty cell emits nothing.
    connect(btnAttention, &QAbstractButton::clicked, this, [this] {
        if (m_user)
            emit followTapped(m_user);
    });
    viewLine =
        Views::makeView(contentView(), QRectF(), SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
}

CommonUserListCell::~CommonUserListCell()
{
    // The image view is a child and is destroyed only after this body, so the pending load is
    // dropped while its target still exists.
    ImageLoader::shared().cancel(imgViewHeader);
}

QString CommonUserListCell::attentionImageName(bool attentioned)
{
    return attentioned ? QStringLiteral("user_attentioned") : QStringLiteral("user_not_attention");
}

void CommonUserListCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(user ? user->strHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user ? user->strUserName : QString());
    const auto level = BusinessCommon::getIntegralInfo(user ? user->fIntegrationCount : 0);
    imgViewLevel->setImage(level ? SkinManage::imageNamed(level->strLevelImage) : QPixmap());
    btnAttention->setImage(SkinManage::imageNamed(attentionImageName(user && user->bAttentioned)));
    // The new name has a new width, so the row is laid out at once. The null event marks this
    // direct call and keeps it from the base class.
    resizeEvent(nullptr);
}

void CommonUserListCell::setFollowButtonShown(bool shown)
{
    btnAttention->setHidden(!shown);
}

void CommonUserListCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        TableViewCell::resizeEvent(event);
    const int w = width();
    imgViewHeader->setGeometry(15, 10, 40, 40);
    lblName->adjustSize();
    // The name may take what the margins, button and level icon leave over. In a row 320 wide that
    // is 320 - 158 = 162: the name ends at 226, the icon covers 232 to 255 and the button starts
    // at 257.
    lblName->setGeometry(65, 20, std::min(lblName->width(), w - 65 - 48 - 15 - 30), 20);
    imgViewLevel->setGeometry(lblName->geometry().right() + 6, 18, 24, 24);
    btnAttention->setGeometry(w - 15 - 48, 15, 48, 30);
    viewLine->setGeometry(15, int(kHeight) - 1, w - 15, 1);
}

} // namespace kerav
