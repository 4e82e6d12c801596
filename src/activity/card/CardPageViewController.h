#pragma once

#include "activity/card/CardBridge.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>

namespace kerav {

class ContentWebView;
class ProgressHUD;

// A business-card page in a web view: a spinner while it loads, and a
// back that steps back in the page's history before it leaves.
class CardPageViewController : public CommonViewController
{
    Q_OBJECT
public:
    ContentWebView *webView() const { return m_webView; }

    // One page back in the history, or the screen goes on the first page.
    void backForePage() override;
    // What the screen does with a navigation the bridge did not keep to
    // itself; true loads it.
    bool navigationRequested(const QUrl &url, CardBridge::NavigationType type);

protected:
    CardPageViewController(CardBridge::Page page, QWidget *parent);

    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // The page's address.
    virtual QUrl pageUrl() const = 0;
    // Every decision of the page passes here first.
    virtual void aboutToDecide() {}
    // An action the bridge decided on.
    virtual void perform(CardBridge::Action action, const QUrl &url) = 0;

    QPointer<ProgressHUD> m_hud;

private:
    CardBridge::Page m_page;
    ContentWebView *m_webView = nullptr;
};

} // namespace kerav
