#pragma once

#include "ui/screens/QNavigationViewController.h"
#include "ui/web/ContentWebView.h"

#include <QByteArray>
#include <QUrl>

class QNetworkCookieJar;

namespace kerav {

// One web page whose first request carries the app's cookies for that
// page's own address, so its server sees the session the app's requests
// hold. The bar shows the page's title; the page closes the screen by
// opening kClosePageUrl.
class CustomWebViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    static const QString kClosePageUrl;
    static const QString kRefreshParent; // "RefreshCustomWebViewParent"

    explicit CustomWebViewController(QWidget *parent = nullptr);

    // Set before the screen is shown.
    QUrl urlFile;
    // Leaving posts kRefreshParent.
    bool bNeedFresh = false;
    ContentWebView *webView = nullptr;

    // The Cookie header of the jar's cookies for the address, empty for
    // anything but http(s) or when none matches.
    static QByteArray cookieHeader(const QUrl &url, QNetworkCookieJar *jar);
    // Whether a navigation of that kind to that address closes the screen.
    static bool closesPage(const QUrl &url, ContentWebView::Navigation type);

    void backButtonClicked() override;

protected:
    void viewDidLoad() override;
};

} // namespace kerav
