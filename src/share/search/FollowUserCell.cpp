/*
 * Fills a user row and lets its button follow or unfollow that user. The row holds the shared
 * UserVo, and the button's picture is drawn from the record's bAttentioned. A tap sends the
 * opposite of that flag; on the answer the record is changed first, then the row redrawn if it
 * still shows the same record. Reuse drops both the user and the running image load.
 */
#include "share/search/FollowUserCell.h"

#include "core/BusinessCommon.h"
#include "core/CommonSession.h"
#include "core/model/IntegralInfoVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderUser.h"
#include "people/FollowWrite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "share/search/SearchViews.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/AvatarLook.h"

#include <QLabel>

namespace kerav {

FollowUserCell::FollowUserCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewHeader = new ImageView(contentView());
    AvatarLook::apply(imgViewHeader);
    lblName = SearchViews::label(contentView(), 15, QStringLiteral("Menu_Title_Color"));
    imgViewLevel = new ImageView(contentView());
    lblInfo = SearchViews::label(contentView(), 12, QStringLiteral("Tab_Item_Color"));
    btnAttention = new Button(contentView());
    connect(btnAttention, &Button::clicked, this, [this] { attentionAction(); });
}

FollowUserCell::~FollowUserCell()
{
    // The load targets a child view that goes away with this row, so it is stopped first.
    ImageLoader::shared().cancel(imgViewHeader);
}

void FollowUserCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    ImageLoader::shared().cancel(imgViewHeader);
    // With the user dropped, an answer still under way updates its record but no longer matches
    // this row, and so leaves the button alone.
    m_user.reset();
}

void FollowUserCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    // Stands before the null check, so an emptied row does not receive the former user's picture
    // either.
    ImageLoader::shared().cancel(imgViewHeader);
    if (!user)
        return;
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(user->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user->strUserName);
    const auto level = BusinessCommon::getIntegralInfo(user->fIntegrationCount);
    // Without a level an empty picture is set, which removes the one left by the row's former
    // user.
    imgViewLevel->setImage(level ? SkinManage::imageNamed(level->strLevelImage) : QPixmap());
    lblInfo->setText(user->strRecommendDes);
    showAttention();
    layoutSubviews();
}

void FollowUserCell::showAttention()
{
    // A row without a user shows the not-followed picture.
    const bool followed = m_user && m_user->bAttentioned;
    // The followed picture's ground is a skin colour: the skin resolves it.
    btnAttention->setImage(SkinManage::imageNamed(followed ? QStringLiteral("user_attentioned")
                                                           : QStringLiteral("user_not_attention")));
}

void FollowUserCell::attentionAction()
{
    const std::shared_ptr<UserVo> user = m_user;
    if (!user)
        return;
    // The wanted state is fixed at the tap, and the block writes this value instead of flipping
    // the flag again when the answer arrives.
    const bool follow = !user->bAttentioned;
    QPointer<FollowUserCell> self(this);
    // The record is held by the block, so a row reused meanwhile shows the
    // user it holds; the write's record and store follow in FollowWrite.
    FollowWrite::send(
        user, follow,
        waitingCall(parentController, [self, user, follow](const std::shared_ptr<ServerReturnInfo> &) {
            // This block runs before the write's own steps.
            user->bAttentioned = follow;
            // The row may be gone or hold another user by now; the record above is updated in
            // either case.
            if (self && self->m_user == user)
                self->showAttention();
        }));
}

void FollowUserCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    Views::setFrame(imgViewHeader, QRectF(12, 10, 40, 40));
    // The cap keeps the level picture clear of the button. In a row 375 wide the name gets at most
    // 203, so the picture ends at 290 and the button starts at 303.
    const double nameWidth = std::min(w - 62 - 110, double(lblName->sizeHint().width()));
    Views::setFrame(lblName, QRectF(62, 10, nameWidth, 20));
    Views::setFrame(imgViewLevel, QRectF(62 + nameWidth + 5, 10, 20, 20));
    Views::setFrame(lblInfo, QRectF(62, 32, w - 62 - 80, 18));
    Views::setFrame(btnAttention, QRectF(w - 12 - 60, 16, 60, 28));
    const auto current = Common::getCurrentUserVo();
    // Hidden in the user's own row; while no current user is known it stays visible.
    btnAttention->setHidden(m_user && current && current->strUserID == m_user->strUserID);
}

} // namespace kerav
