/*
 * Shows a project and its activity on one screen, places the views from the screen's width alone,
 * and decides where Back lands. setProject has to run before the view loads, because viewDidLoad
 * reads the texts and the picture's address once and nothing here reads them again. viewDidLoad
 * ends in layoutViews, which resizeEvent repeats for each new width. backForePage looks through
 * the navigation stack with detailIndex and pops several screens at once when it finds a match.
 */
#include "activity/signup/ActivitySuccessViewController.h"

#include "activity/ActivityViews.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/UiNotices.h"
#include "ui/views/CommonViews.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace kerav {

namespace {

// Centred and wrapping.
QLabel *label(QWidget *parent, int size, bool medium, const QColor &color)
{
    QLabel *lbl = ActivityViews::wrappingLabel(parent, size, medium, color);
    lbl->setAlignment(Qt::AlignCenter);
    return lbl;
}

} // namespace

ActivitySuccessViewController::ActivitySuccessViewController(QWidget *parent) : CommonViewController(parent)
{}

void ActivitySuccessViewController::setProject(std::shared_ptr<ActivityProjectVo> project,
                                               std::shared_ptr<BlogVo> activity)
{
    // Either pointer may be null: viewDidLoad then shows an empty text in its place.
    m_activityProjectVo = std::move(project);
    m_blogVo = std::move(activity);
}

void ActivitySuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("报名成功"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    contentView = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    topView = Views::makeView(contentView, QRectF(), skin("Function_BK_Color"));
    imgViewPoster = new ImageView(topView);
    imgViewPoster->setContentMode(ImageView::ScaleAspectFill);
    // The image view takes ownership of the effect. The shadow falls inside topView, whose margins
    // around the poster are wider than the blur and offset together.
    auto *shadow = new QGraphicsDropShadowEffect(imgViewPoster);
    shadow->setColor(FixedColors::shade(77));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    imgViewPoster->setGraphicsEffect(shadow);
    ImageLoader::shared().loadInto(imgViewPoster, QUrl(m_blogVo ? m_blogVo->strPictureUrl : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_image")));
    lblTitle = label(topView, 18, true, skin("Menu_Title_Color"));
    lblTitle->setText(m_blogVo ? m_blogVo->strTitle : QString());
    viewProjectContainer = Views::makeView(contentView, QRectF(), skin("Page_BK_Color"));
    lblProjectTitle = label(viewProjectContainer, 16, true, skin("Menu_Title_Color"));
    lblProjectTitle->setText(m_activityProjectVo ? m_activityProjectVo->strProjectName : QString());
    lblSuccessTip = label(contentView, 24, true, SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")));
    lblSuccessTip->setText(QStringLiteral("报名成功"));
    viewSep = Views::makeView(contentView, QRectF(), skin("Wire_Frame_Color"));
    lblTipInfo = label(contentView, 14, false, skin("Menu_Title_Color"));
    lblTipInfo->setText(QStringLiteral("请准时参加活动，可在“我的订单”中查看报名记录"));
    btnShare = new Button(Button::Custom, contentView);
    btnShare->setObjectName(QStringLiteral("ActivityShareButton"));
    btnShare->setTitle(QStringLiteral("分享活动"));
    Common::stylePrimaryButton(btnShare);
    btnShare->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    layoutViews();
}

void ActivitySuccessViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void ActivitySuccessViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad has made the views, so a null contentView means there
    // is nothing to place yet.
    if (!contentView)
        return;
    // Each block starts from the one above, so a changed height must also be carried into y. At a
    // width of 400 the poster is 320 by 160, topH is 250, the success text starts at 318, the
    // button at 430, and contentView ends at 498.
    const double w = width();
    const double posterW = w - 80;
    const double posterH = posterW * 0.5;
    Views::setFrame(imgViewPoster, QRectF(40, 20, posterW, posterH));
    Views::setFrame(lblTitle, QRectF(20, 30 + posterH, w - 40, 50));
    const double topH = 30 + posterH + 60;
    Views::setFrame(topView, QRectF(0, 0, w, topH));
    Views::setFrame(viewProjectContainer, QRectF(20, topH, w - 40, 44));
    Views::setFrame(lblProjectTitle, QRectF(10, 0, w - 60, 44));
    double y = topH + 44 + 24;
    Views::setFrame(lblSuccessTip, QRectF(20, y, w - 40, 32));
    y += 44;
    Views::setFrame(viewSep, QRectF(20, y, w - 40, 0.5));
    y += 12;
    Views::setFrame(lblTipInfo, QRectF(20, y, w - 40, 40));
    y += 56;
    Views::setFrame(btnShare, QRectF(25, y, w - 50, 44));
    y += 44 + 24;
    Views::setFrame(contentView, QRectF(0, 0, w, y));
}

int ActivitySuccessViewController::detailIndex(const QList<ViewController *> &stack)
{
    // The match is by the class name with its namespace, as text: renaming that class still
    // compiles but makes this return -1. Subclasses match too, and the lowest screen in the stack
    // wins.
    for (int i = 0; i < stack.size(); ++i) {
        if (stack.at(i) && stack.at(i)->inherits("kerav::ShareDetailViewController"))
            return i;
    }
    return -1;
}

void ActivitySuccessViewController::backForePage()
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const QList<ViewController *> stack = navigation->viewControllers();
    const int index = detailIndex(stack);
    // With four screens, the third from the top is index 1, which drops this screen and the one
    // below it. With only two, a single pop is all that is possible.
    if (index < 0) {
        // Opened from elsewhere: back past the form all the same, never a
        // back button that does nothing.
        if (stack.size() >= 3)
            navigation->popToViewController(stack.at(stack.size() - 3), true);
        else
            navigation->popViewController(true);
        return;
    }
    // Posted only on this path, where a detail screen is known to be in the stack.
    NotificationCenter::defaultCenter().postNotification(UiNotices::kRefreshShareDetail);
    navigation->popToViewController(stack.at(index), true);
}

} // namespace kerav
