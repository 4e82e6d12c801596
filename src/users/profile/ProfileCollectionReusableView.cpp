/*
 * Builds the notice shown in place of a closed collection and decides when it appears. setData
 * works out whether the collection may be seen, then sets the panel's visibility and height
 * together. layoutPanel applies that height, and runs again on each resize to keep the logo and
 * tip centred.
 */
#include "users/profile/ProfileCollectionReusableView.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

ProfileCollectionReusableView::ProfileCollectionReusableView(QWidget *parent) : QWidget(parent)
{
    const QColor background = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, background);
    viewContainer = Views::makeView(this, QRectF(0, 0, 320, 0), background);
    imgViewLogo = new ImageView(SkinManage::imageNamed(QStringLiteral("logo_bottom")), viewContainer);
    lblTip = new Label(QStringLiteral("收藏夹未被公开"), viewContainer);
    lblTip->setAlignment(Qt::AlignCenter);
    QFont font = lblTip->font();
    font.setPixelSize(14);
    lblTip->setFont(font);
    QPalette pal = lblTip->palette();
    pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    lblTip->setPalette(pal);
    // Starts hidden with height 0 until setData is called.
    viewContainer->hide();
    layoutPanel();
}

void ProfileCollectionReusableView::setData(const std::shared_ptr<UserVo> &user)
{
    const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
    // One's own collection counts as open whatever bViewFavorite says. A null user is neither own
    // nor open, so the panel shows.
    const bool own = user && current && current->strUserID == user->strUserID;
    const bool open = own || (user && user->bViewFavorite);
    viewContainer->setVisible(!open);
    constraintViewH = open ? 0 : kPanelHeight;
    // The new height does not resize this widget, so no resize event would apply it.
    layoutPanel();
}

void ProfileCollectionReusableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void ProfileCollectionReusableView::layoutPanel()
{
    // Falls back to 320 while the widget has no width; the logo then sits at x 148.5 and the tip
    // is 296 wide.
    const double w = width() > 0 ? width() : 320;
    Views::setFrame(viewContainer, QRectF(0, 0, w, constraintViewH));
    Views::setFrame(imgViewLogo, QRectF((w - 23) / 2, 130, 23, 23));
    Views::setFrame(lblTip, QRectF(12, 165, w - 24, 20));
}

} // namespace kerav
