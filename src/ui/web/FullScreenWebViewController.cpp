#include "ui/web/FullScreenWebViewController.h"

#include "core/CommonImage.h"
#include "core/Globals.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/web/ContentWebView.h"

#include <QTimer>

namespace kerav {

FullScreenWebViewController::FullScreenWebViewController(QWidget *parent) : QNavigationViewController(parent)
{}

void FullScreenWebViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    const double H = kScreenHeight > 0 ? kScreenHeight : 568;
    const double S = kStatusBarHeight;

    // A clear bar without a title or a back button.
    if (imgViewTopBar)
        imgViewTopBar->setImage(QPixmap::fromImage(Common::getImageWithColor(Qt::transparent)));
    Views::setBackgroundColor(this, QColor(46, 49, 50));
    setLeftBarButton(nullptr);

    m_webView = new ContentWebView(this);
    Views::setFrame(m_webView, QRectF(0, S, W, H - S));
    m_webView->setPageBackgroundColor(Qt::transparent);
    connect(m_webView, &ContentWebView::loadStarted, this, [this] { isHideActivity(false); });
    connect(m_webView, &ContentWebView::loadFinished, this, [this](bool) { isHideActivity(true); });
    Views::addSubview(this, m_webView);

    if (ContentWebView::isWebAddress(urlFile)) {
        m_webView->load(urlFile);
    } else {
        // Nothing but web addresses opens here; say so and leave the page empty.
        QTimer::singleShot(0, this, [this] { Common::bubbleTip(kRefusedText, this); });
    }

    btnReturn =
        Utils::backButton(Utils::getNavLeftBtnFrame(QSizeF(60, 60)), this, [this] { backButtonClicked(); });
    btnReturn->setParent(this);
    // The chevron on a dark veil, so it reads over any page.
    btnReturn->setBackgroundColor(QColor(0, 0, 0, 128));
    btnReturn->setTitleColor(Qt::white);
    btnReturn->setBorder(1, Qt::transparent);
    btnReturn->setCornerRadius(3);
    Views::addSubview(this, btnReturn);
    btnReturn->raise();
    setBackControl(btnReturn);
}

void FullScreenWebViewController::backButtonClicked()
{
    if (m_webView)
        m_webView->stop();
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
