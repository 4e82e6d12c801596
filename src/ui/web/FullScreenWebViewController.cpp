#include "ui/web/FullScreenWebViewController.h"

#include "core/CommonImage.h"
#include "core/Globals.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/web/ContentWebView.h"

#include <QLabel>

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
        imgViewTopBar->setImage(QPixmap::fromImage(Common::getImageWithColor(FixedColors::kClear)));
    Views::setBackgroundColor(this, QColor(46, 49, 50));
    setLeftBarButton(nullptr);

    // The host line: light text on the screen's own dark ground.
    constexpr double kHostLine = 20;
    m_host = new QLabel(this);
    m_host->setObjectName(QStringLiteral("pageHost"));
    m_host->setTextFormat(Qt::PlainText);
    m_host->setAlignment(Qt::AlignCenter);
    QFont font = m_host->font();
    font.setPixelSize(12);
    m_host->setFont(font);
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_host->setPalette(palette);
    // Inset alike on both sides, so the name stays centred.
    Views::setFrame(m_host, QRectF(45, S, W - 90, kHostLine));
    Views::addSubview(this, m_host);

    m_webView = new ContentWebView(this);
    Views::setFrame(m_webView, QRectF(0, S + kHostLine, W, H - S - kHostLine));
    m_webView->setPageBackgroundColor(FixedColors::kClear);
    connect(m_webView, &ContentWebView::loadStarted, this, [this] { isHideActivity(false); });
    connect(m_webView, &ContentWebView::loadFinished, this, [this](bool ok) {
        isHideActivity(true);
        showHost(m_webView->url());
        // At night the page wears the skin's dark ground, as documents do.
        if (ok)
            m_webView->followNightSkin();
    });
    // Each page the view heads to, a redirect's too, is named before it shows.
    m_webView->setNavigationFilter([this](const QUrl &url, ContentWebView::Navigation) {
        showHost(url);
        return true;
    });
    Views::addSubview(this, m_webView);

    // Nothing but web addresses opens here: the view refuses any other and says so.
    showHost(urlFile);
    m_webView->load(urlFile);

    // Over the page's top left, below the host line, as a page of its own
    // gives no bar to stand on.
    btnReturn = NavigationBar::makeFloatingBackButton(this, QRectF(5, S + kHostLine + 5, 55, 30));
    connect(btnReturn, &QAbstractButton::clicked, this, [this] { backButtonClicked(); });
    Views::addSubview(this, btnReturn);
    btnReturn->raise();
    setBackControl(btnReturn);
}

void FullScreenWebViewController::showHost(const QUrl &url)
{
    if (!m_host || !ContentWebView::isWebAddress(url))
        return;
    // Cut at the front when long: the end of a host says whose it is.
    const QString host = url.host(QUrl::EncodeUnicode).toLower();
    m_host->setText(m_host->fontMetrics().elidedText(host, Qt::ElideLeft, m_host->width()));
}

void FullScreenWebViewController::backButtonClicked()
{
    if (m_webView)
        m_webView->stop();
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
