/*
 * Builds a top bar and a pager with three share pages, and routes taps, page changes and skin
 * changes between them. The pages are known by position: 0 is all shares, 1 the followed users'
 * shares, and anything above is the collections grid. The sign-in itself runs in the model, whose
 * signedIn signal comes back here to switch the button off and play the animation. The tab bar is
 * hidden through hideBottomWhenPushed when a page pushes a screen, and returns when this screen
 * appears again.
 */
#include "share/feed/ShareHomeViewController.h"

#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/ShareStyle.h"
#include "share/feed/CollectionShareViewController.h"
#include "share/feed/ShareHomeModel.h"
#include "share/feed/ShareListViewController.h"
#include "share/search/MainSearchViewController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/SwipePageContainer.h"

namespace kerav {

namespace {} // namespace

ShareHomeViewController::ShareHomeViewController() : m_model(new ShareHomeModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &ShareHomeModel::signedIn, this, [this](double integral, double total) {
        // The model exists from construction but the button only from initView on, hence the
        // check.
        if (btnRight)
            btnRight->setEnabled(false);
        BusinessCommon::addAnimation(integral, total, this);
    });
}

ShareHomeViewController::~ShareHomeViewController() = default;

void ShareHomeViewController::viewDidLoad()
{
    // Own bar, no swipe back from here.
    setInteractivePopDisabled(true);
    setPrefersNavigationBarHidden(true);
    initData();
    initView();
}

void ShareHomeViewController::initView()
{
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    // The global screen size is used once it is set; until then the widget's own size stands in.
    const double screenWidth = kScreenWidth > 0 ? kScreenWidth : width();
    const double screenHeight = kScreenHeight > 0 ? kScreenHeight : height();
    const double bar = NAV_BAR_HEIGHT;
    const double status = kStatusBarHeight;

    viewNavBar = Views::makeView(this, QRectF(0, 0, screenWidth, bar), skin("Theme_Color"));

    btnSearch = new Button(viewNavBar);
    btnSearch->setCornerRadius(5);
    Views::setFrame(btnSearch, QRectF(12, 28, 45, 28));

    btnRight = new Button(viewNavBar);
    btnRight->setCornerRadius(5);
    QFont font = btnRight->font();
    font.setPixelSize(14);
    btnRight->setFont(font);
    btnRight->setTitle(QStringLiteral("签到"), Button::Normal);
    // Each state has its own title, so switching the button off is all it takes to change the
    // wording.
    btnRight->setTitle(QStringLiteral("已签"), Button::Disabled);
    // The button keeps 12 from the right edge and 8 from the status bar and the bar's bottom. On a
    // screen 375 wide, with a status height of 20 and a bar of 64, it sits at x 318, y 28 and is
    // 28 high.
    Views::setFrame(btnRight, QRectF(screenWidth - 12 - 45, status + 8, 45, bar - status - 16));

    btnScrollToTop = new Button(viewNavBar);
    Views::setFrame(btnScrollToTop, QRectF(100, status + 8, screenWidth - 200, bar - status - 16));

    // The day's flag lives on the user, so a sign-in made before this screen was built must be
    // picked up here.
    if (m_model->signedInToday())
        btnRight->setEnabled(false);

    imgViewTitle = new ImageView(viewNavBar);
    Views::setFrame(imgViewTitle, QRectF((screenWidth - 23) / 2, 30, 23, 23));

    for (Button *button : {btnSearch, btnRight, btnScrollToTop})
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonAction(button); });

    // The pager gets what the two bars leave: on a screen 667 high with a bar of 64, 667 - 64 - 49
    // = 554.
    swipeNavigationController = new SwipePageContainer(
        QRect(0, int(bar), int(screenWidth), int(screenHeight - bar - kTabBarHeight)), this);
    // These titles must stay in the same order as the pages appended below, and as the index tests
    // in updateScrollToTopState and scrollVisiblePageToTop.
    swipeNavigationController->setButtonText(
        {QStringLiteral("全部"), QStringLiteral("关注"), QStringLiteral("收藏")});
    swipeNavigationController->setFItemWidth(80);
    swipeNavigationController->setFSelectionWidth(34);
    swipeNavigationController->setNavDelegate(this);

    shareListViewController = new ShareListViewController;
    // The type has to be set before the page loads its view, because the page picks its model from
    // it at that moment.
    shareListViewController->setShareListType(ShareListViewController::ShareListTypeAll);
    attentionShareViewController = new ShareListViewController;
    attentionShareViewController->setShareListType(ShareListViewController::ShareListTypeAttention);
    collectionShareViewController = new CollectionShareViewController;
    // With the home set, a page pushes through this screen's navigation controller and can hide
    // the tab bar.
    for (ShareListViewController *list : {shareListViewController, attentionShareViewController})
        list->setShareHomeViewController(this);
    collectionShareViewController->setShareHomeViewController(this);
    swipeNavigationController->viewControllerArray()
        << shareListViewController << attentionShareViewController << collectionShareViewController;
    swipeNavigationController->initView();
    swipeNavigationController->show();
    // The first painting also happens here. It must follow the creation of the buttons, the logo
    // and the pager, since refreshSkin uses them all without checking each.
    refreshSkin();
    updateScrollToTopState(0);
}

void ShareHomeViewController::paintSignInButton()
{
    btnRight->setTitleColor(skin("Nav_Btn_Color"), Button::Normal);
    btnRight->setTitleColor(skin("Theme_Color"), Button::Disabled);
    // Both states share one background, so a button that is switched off differs only in its title
    // and title colour.
    const QPixmap back = QPixmap::fromImage(Common::getImageWithColor(skin("Nav_Btn_BK_Color")));
    btnRight->setBackgroundImage(back, Button::Normal);
    btnRight->setBackgroundImage(back, Button::Disabled);
}

void ShareHomeViewController::refreshSkin()
{
    // The bar is the first widget initView makes, so a null bar means there is nothing to paint
    // yet.
    if (!viewNavBar)
        return;
    Views::setBackgroundColor(viewNavBar, skin("Theme_Color"));
    btnSearch->setImage(SkinManage::imageNamed(QStringLiteral("home_search_bk")));
    paintSignInButton();
    imgViewTitle->setImage(SkinManage::imageNamed(QStringLiteral("logo_small_white")));
    swipeNavigationController->refreshSkin();
}

void ShareHomeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController *navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(
            QPixmap::fromImage(Common::getImageWithColor(skin("Theme_Color"))));
}

void ShareHomeViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // This undoes hideBottomWhenPushed once a pushed screen has gone. The pointer is a QPointer
    // and reads null if the home screen was destroyed.
    if (homeViewController)
        homeViewController->setTabBarHidden(false);
}

void ShareHomeViewController::hideBottomWhenPushed()
{
    if (homeViewController)
        homeViewController->setTabBarHidden(true);
}

void ShareHomeViewController::pageIndexChanged(int index)
{
    updateScrollToTopState(index);
}

void ShareHomeViewController::updateScrollToTopState(int index)
{
    // All pages are switched off before one is switched on, so that at most one of them answers a
    // scroll-to-top request. A page without a table or grid yet is skipped.
    if (shareListViewController->shareTable())
        shareListViewController->shareTable()->setScrollsToTop(false);
    if (attentionShareViewController->shareTable())
        attentionShareViewController->shareTable()->setScrollsToTop(false);
    if (collectionShareViewController->grid())
        collectionShareViewController->grid()->setScrollsToTop(false);
    if (index == 0 && shareListViewController->shareTable())
        shareListViewController->shareTable()->setScrollsToTop(true);
    else if (index == 1 && attentionShareViewController->shareTable())
        attentionShareViewController->shareTable()->setScrollsToTop(true);
    else if (index > 1 && collectionShareViewController->grid())
        collectionShareViewController->grid()->setScrollsToTop(true);
}

void ShareHomeViewController::buttonAction(QObject *sender)
{
    if (sender == btnRight)
        signIn();
    else if (sender == btnScrollToTop)
        scrollVisiblePageToTop();
    else if (sender == btnSearch)
        presentViewController(new CommonNavigationController(new MainSearchViewController), false);
}

void ShareHomeViewController::scrollVisiblePageToTop()
{
    const int index = swipeNavigationController->currentPageIndex();
    // The flags are set again from the pager's current index, so they agree with the page about to
    // be scrolled.
    updateScrollToTopState(index);
    if (index == 0) {
        if (shareListViewController->shareTable())
            shareListViewController->shareTable()->setContentOffset(0, true);
    } else if (index == 1) {
        if (attentionShareViewController->shareTable())
            attentionShareViewController->shareTable()->setContentOffset(0, true);
    } else if (CollectionView *grid = collectionShareViewController->grid()) {
        // Only the vertical offset returns to zero; the grid keeps its horizontal one.
        grid->setContentOffset(QPointF(grid->contentOffset().x(), 0), true);
    }
}

void ShareHomeViewController::signIn()
{
    // The button goes off only after a successful reply. A second tap while the request is running
    // gets past this check and is turned away by the model's isBusy().
    if (btnRight->isEnabled())
        m_model->signIn();
}

} // namespace kerav
