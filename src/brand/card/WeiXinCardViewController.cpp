/*
 * Shows the card page in a web view below the status bar and stands between that page and the app.
 * Navigations go through navigationRequested, where the model decides whether the page loads them
 * or the app uploads, shares or returns. A photo travels from the picker to the model, and the
 * script that comes back with uploaded runs in the page.
 */
#include "brand/card/WeiXinCardViewController.h"

#include "activity/card/CardPhotoPicker.h"
#include "brand/card/WeiXinCardModel.h"
#include "core/CommonImage.h"
#include "core/Globals.h"
#include "platform/share/ShareClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

namespace {

// Translates the web view's kinds into those of CardBridge, so that deciding needs no web view
// type. Kinds without a case here become Other, which decide still reads for pseudo addresses.
CardBridge::NavigationType kindOf(ContentWebView::Navigation type)
{
    switch (type) {
    case ContentWebView::Navigation::LinkClicked:
        return CardBridge::NavigationType::LinkClicked;
    case ContentWebView::Navigation::FormSubmitted:
        return CardBridge::NavigationType::FormSubmitted;
    case ContentWebView::Navigation::BackForward:
        return CardBridge::NavigationType::BackForward;
    case ContentWebView::Navigation::Reload:
        return CardBridge::NavigationType::Reload;
    default:
        return CardBridge::NavigationType::Other;
    }
}

} // namespace

WeiXinCardViewController::WeiXinCardViewController(int nType, const QString &userId, QWidget *parent)
    : QNavigationViewController(parent), m_model(new WeiXinCardModel(nType, userId, this))
{
    followModelCallsSmall(m_model, this);
    connect(m_model, &WeiXinCardModel::uploaded, this, [this](const QString &pageScript) {
        Common::bubbleTip(QStringLiteral("图片上传成功"), view());
        // The web view is made in viewDidLoad, later than this connection, hence the check.
        if (m_web)
            m_web->runJavaScript(pageScript, ContentWebView::World::Page);
    });
    m_photoPicker = new CardPhotoPicker(this);
    connect(m_photoPicker, &CardPhotoPicker::photoTaken, m_model, &WeiXinCardModel::photoPicked);
}

WeiXinCardViewController::~WeiXinCardViewController() = default;

int WeiXinCardViewController::nType() const
{
    return m_model->nType();
}

QString WeiXinCardViewController::strUserID() const
{
    return m_model->userId();
}

QUrl WeiXinCardViewController::urlLocation() const
{
    return m_model->pageUrl();
}

void WeiXinCardViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    if (imgViewTopBar)
        imgViewTopBar->setImage(QPixmap::fromImage(Common::getImageWithColor(FixedColors::kClear)));
    Views::setBackgroundColor(view(), Qt::white);
    // On a 375 by 667 screen with a status bar of 20, this is 375 by 647 at y 20. The dark ground
    // and the web view share it.
    const QRectF below(0, kStatusBarHeight, kScreenWidth, kScreenHeight - kStatusBarHeight);
    Views::makeView(view(), below, QColor(46, 49, 50));
    setLeftBarButton(nullptr);

    m_web = new ContentWebView(view());
    m_web->setObjectName(QStringLiteral("webViewWeiXinCard"));
    Views::setFrame(m_web, below);
    m_web->setPageBackgroundColor(FixedColors::kClear);
    // Set before the load below, so that the filter is in place for the first address too.
    m_web->setNavigationFilter([this](const QUrl &url, ContentWebView::Navigation type) {
        return navigationRequested(url, kindOf(type));
    });
    // The success flag is ignored: a failed load ends the waiting as well.
    connect(m_web, &ContentWebView::loadFinished, this, [this](bool) { isHideActivity(true); });
    m_web->load(m_model->pageUrl());

    m_return = NavigationBar::makeFloatingBackButton(view(), Utils::getNavLeftBtnFrame({120, 60}));
    m_return->setObjectName(QStringLiteral("btnReturn"));
    connect(m_return, &QAbstractButton::clicked, this, [this] { backButtonClicked(); });
    // The order of raising matters: the button must lie above the web view, and the waiting view
    // above both.
    m_return->show();
    m_return->raise();
    if (imgViewWaiting)
        imgViewWaiting->raise();
}

// True lets the web view load the address; false means the app has dealt with it and the page
// stays as it is.
bool WeiXinCardViewController::navigationRequested(const QUrl &url, CardBridge::NavigationType type)
{
    switch (WeiXinCardModel::decide(url, type, m_web ? m_web->url() : QUrl())) {
    case WeiXinCardBridge::Action::Load:
        return true;
    case WeiXinCardBridge::Action::Upload:
        isHideActivity(true);
        uploadPhotoAction();
        return false;
    case WeiXinCardBridge::Action::Share:
        // FullyEncoded keeps escapes such as %20, which the default form would turn into spaces.
        shareCard(url.toString(QUrl::FullyEncoded));
        return false;
    case WeiXinCardBridge::Action::Return:
        // Calls the base class directly: the override would first step back through the web
        // history, but the page asked to leave.
        QNavigationViewController::backButtonClicked();
        return false;
    }
    return true;
}

void WeiXinCardViewController::shareCard(const QString &address)
{
    BusinessCommon::shareContentToThirdPlatform(
        this, CardBridge::shareInfo(address, m_model->userId()),
        QList<SharePlatform>{SharePlatform::WeChatSession, SharePlatform::WeChatTimeline});
}

// After two links followed from the first page, two presses step back through them and the third
// leaves the screen.
void WeiXinCardViewController::backButtonClicked()
{
    if (m_web && m_web->canGoBack()) {
        m_web->goBack();
        return;
    }
    QNavigationViewController::backButtonClicked();
}

void WeiXinCardViewController::uploadPhotoAction()
{
    m_photoPicker->ask();
}

void WeiXinCardViewController::photoPicked(const PickedImage &picked)
{
    m_photoPicker->take(picked);
}

} // namespace kerav
