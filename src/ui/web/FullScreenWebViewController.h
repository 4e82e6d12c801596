#pragma once

#include "ui/screens/QNavigationViewController.h"

#include <QUrl>

namespace kerav {

class Button;
class ContentWebView;

// One web address full screen below the status bar, with a small translucent
// "返回" floating at the top left. Only http and https addresses load; links
// followed inside the page load in the same view.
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

    static inline const QString kRefusedText = QStringLiteral("只能打开http或https网址");

protected:
    void viewDidLoad() override;

private:
    QUrl urlFile;
    ContentWebView *m_webView = nullptr;
    Button *btnReturn = nullptr;
};

} // namespace kerav
