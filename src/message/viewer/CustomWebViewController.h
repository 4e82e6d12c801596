#pragma once

#include "ui/screens/QNavigationViewController.h"
#include "ui/web/ContentWebView.h"

#include <QUrl>

namespace kerav {

// One web page that gets the app's cookies for that page's own address (in
// the view's own cookie store, so they go to no other host), so its server
// sees the session the app's requests hold. Only web addresses open. The bar shows the page's title; the page
// closes the screen by opening kClosePageUrl.
class CustomWebViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    static const QString kClosePageUrl;

    explicit CustomWebViewController(QWidget *parent = nullptr);

    // Set before the screen is shown.
    void setUrlFile(const QUrl &url) { urlFile = url; }
    // Leaving posts MessageNotices::kRefreshWebViewParent.
    void setBNeedFresh(bool needFresh) { bNeedFresh = needFresh; }

    // Whether a navigation of that kind to that address closes the screen.
    static bool closesPage(const QUrl &url, ContentWebView::Navigation type);

    void backButtonClicked() override;

protected:
    void viewDidLoad() override;

private:
    QUrl urlFile;
    bool bNeedFresh = false;
    ContentWebView *webView = nullptr;
};

} // namespace kerav
