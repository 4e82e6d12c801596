/*
 * Shows one web page in a ContentWebView, loaded with the app's cookies for its address, and puts
 * the page's title in the bar. A navigation filter watches for the closing address; when the page
 * opens it, the navigation is refused and the screen goes back through backButtonClicked, which
 * first posts the refresh notice if one was requested. The address and the refresh flag are read
 * from members, so they must be set beforehand.
 */
#include "message/viewer/CustomWebViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/MessageNotices.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Views.h"

#include <QPointer>
#include <QTimer>

namespace kerav {

const QString CustomWebViewController::kClosePageUrl = QStringLiteral("http://close.kerav.app/");

CustomWebViewController::CustomWebViewController(QWidget *parent) : QNavigationViewController(parent)
{}

// A prefix match, so a path or query added after the closing address still closes the screen. Form
// submissions and back or forward moves never do, whatever their address.
bool CustomWebViewController::closesPage(const QUrl &url, ContentWebView::Navigation type)
{
    using enum ContentWebView::Navigation;
    if (type == FormSubmitted || type == BackForward)
        return false;
    return url.toString().startsWith(kClosePageUrl);
}

void CustomWebViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("页面载入中"));
    Views::setBackgroundColor(this, SkinManage::dayColorOr(Qt::white, QStringLiteral("Page_BK_Color")));
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    const double H = kScreenHeight > 0 ? kScreenHeight : 568;

    webView = new ContentWebView(this);
    webView->setObjectName(QStringLiteral("CustomWebView"));
    Views::setFrame(webView, QRectF(0, NAV_BAR_HEIGHT, W, H - NAV_BAR_HEIGHT));
    webView->setPageBackgroundColor(FixedColors::kClear);
    QPointer<CustomWebViewController> self(this);
    webView->setNavigationFilter([self](const QUrl &url, ContentWebView::Navigation type) {
        if (!closesPage(url, type))
            return true;
        // Not from inside the engine's own call.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->backButtonClicked();
        });
        // Refuses the navigation, so the closing address is never loaded as a page.
        return false;
    });
    connect(webView, &ContentWebView::loadStarted, this, [this] { isHideActivity(false); });
    connect(webView, &ContentWebView::loadFinished, this, [this](bool ok) {
        // Ends the activity display for a failed load too; the skin and the title are only for a
        // page that loaded.
        isHideActivity(true);
        if (!ok)
            return;
        webView->followNightSkin();
        // The title arrives later, through the callback; until then the bar keeps the loading
        // text.
        webView->runJavaScript(QStringLiteral("document.title"), ContentWebView::World::Page,
                               [this](const QVariant &title) { setTopNavBarTitle(title.toString()); });
    });
    Views::addSubview(this, webView);

    // Only a web page gets the app's cookies, or opens at all: the view
    // refuses any other address and says so.
    webView->load(urlFile, ContentWebView::cookiesFor(urlFile, NetworkAccess::cookieJar()));
}

void CustomWebViewController::backButtonClicked()
{
    // Posted before the base class takes the screen away. The page's closing address comes through
    // here too, so it sends the same notice.
    if (bNeedFresh)
        NotificationCenter::defaultCenter().postNotification(MessageNotices::kRefreshWebViewParent);
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
