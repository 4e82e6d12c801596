/*
 * Shows that a bet was accepted: a picture and title in a top band, a thin line, and a note on
 * where the result will appear. viewDidLoad creates the views with empty frames and resizeEvent
 * places them from the current width. Going back does not simply return to the previous screen but
 * looks through the navigation stack for the fixtures list.
 */
#include "points/football/LotterySuccessViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/football/FootballLotteryViewController.h"

namespace kerav {

LotterySuccessViewController::LotterySuccessViewController(QWidget *parent) : CommonViewController(parent)
{}

void LotterySuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("竞猜成功"));
    viewContainerView = Views::makeView(this, QRectF(), skin("Page_BK_Color"));
    viewTop = Views::makeView(viewContainerView, QRectF(), skin("Function_BK_Color"));
    imgViewResult = new ImageView(viewTop);
    imgViewResult->setContentMode(ImageView::ScaleAspectFit);
    imgViewResult->setImage(SkinManage::imageNamed(QStringLiteral("football_success")));
    lblTitle = PointsViews::label(
        viewTop, 20, true, SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")), Qt::AlignCenter);
    lblTitle->setText(QStringLiteral("投注成功"));
    viewLine = Views::makeView(viewContainerView, QRectF(), skin("Wire_Frame_Color"));
    footballResultLabel =
        PointsViews::label(viewContainerView, 14, false, skin("Tab_Item_Color"), Qt::AlignCenter);
    footballResultLabel->setWordWrap(true);
    footballResultLabel->setText(QStringLiteral("比赛结束后公布结果，可在“竞猜记录”中查看"));
}

void LotterySuccessViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // The container is the first view created, so while it is null there is nothing to place yet.
    if (!viewContainerView)
        return;
    const double w = width();
    Views::setFrame(viewContainerView, rect());
    Views::setFrame(viewTop, QRectF(0, 0, w, 160));
    // Centres the 60 wide picture: with w = 360 it starts at x = 150. It ends at y = 90, 14 above
    // the title, and the title ends at 134, inside the 160 high band.
    Views::setFrame(imgViewResult, QRectF((w - 60) / 2, 30, 60, 60));
    Views::setFrame(lblTitle, QRectF(0, 104, w, 30));
    Views::setFrame(viewLine, QRectF(0, 160, w, 0.5));
    Views::setFrame(footballResultLabel, QRectF(20, 176, w - 40, 48));
}

void LotterySuccessViewController::backForePage()
{
    // Without a navigation controller there is no stack to search, so the inherited return
    // applies.
    NavigationController *navigation = navigationController();
    if (!navigation) {
        CommonViewController::backForePage();
        return;
    }
    for (ViewController *screen : navigation->viewControllers()) {
        // The cast gives null for screens of other types. The first match ends the search, and the
        // screens stacked above it go with the pop.
        if (qobject_cast<FootballLotteryViewController *>(screen)) {
            // The bet's answer has already told the fixtures.
            navigation->popToViewController(screen, true);
            return;
        }
    }
    // Opened some other way: a plain return rather than a dead end.
    CommonViewController::backForePage();
}

} // namespace kerav
