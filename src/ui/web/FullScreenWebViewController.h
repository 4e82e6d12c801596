#pragma once

#include "ui/screens/QNavigationViewController.h"
#include "ui/web/ContentWebView.h"

#include <QUrl>

class QLabel;

namespace kerav {

class Button;
class ContentWebView;

// One web address full screen below the status bar, with a small translucent
// "返回" floating at the top left. Only http and https addresses load; links
// followed inside the page load in the same view. A line above the page names
// the host it is on (or heading to), written as the network knows it (an
// international name in its "xn--" form), so that an address dressed as
// another ("https://kerav.example@evil.example/", a look-alike letter) shows
// where it really leads.
class FullScreenWebViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit FullScreenWebViewController(QWidget *parent = nullptr);

    // Set before the screen is shown.
    void setUrlFile(const QUrl &url) { urlFile = url; }

    // The page, once the view is loaded.
    ContentWebView *webView() const { return m_webView; }

    void backButtonClicked() override;

    static inline const QString kRefusedText = ContentWebView::kRefusedText;

protected:
    void viewDidLoad() override;

private:
    void showHost(const QUrl &url);

    QUrl urlFile;
    QLabel *m_host = nullptr;
    ContentWebView *m_webView = nullptr;
    Button *btnReturn = nullptr;
};

} // namespace kerav
