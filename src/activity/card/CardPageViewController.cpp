/*
 * Runs one business-card page in a web view and puts each navigation the view reports to
 * CardBridge before it may go on. The bridge's answer goes to the subclass through perform; Load
 * and CompanyPage then let the view follow the address, and other actions refuse it. Subclasses
 * supply the address and the reactions, so loading starts in viewDidLoad and not in the
 * constructor, where their overrides could not be reached yet.
 */
#include "activity/card/CardPageViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Views.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

namespace {

QString skinCss(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key)).name();
}

// The card host's pages draw a white card on the day page grey; at night
// they take the skin's colours, and their white-on-accent action the primary
// button's, where white on the accent itself would not read.
QString nightStyleScript()
{
    // The seven-argument form of arg fills each marker wherever it occurs, so %3 gives cards,
    // inputs and plain links the same text colour.
    const QString css =
        QStringLiteral("body{background:%1}.card{background:%2;color:%3}.card .title,.card label{color:%4}"
                       ".card input{background:%5;color:%3;border-color:%6}"
                       ".actions a{background:%7}"
                       ".actions a.plain,body>a{background:%2;color:%3;border-color:%6}")
            .arg(skinCss("Page_BK_Color"), skinCss("Function_BK_Color"), skinCss("Menu_Title_Color"),
                 skinCss("Content_Color"), skinCss("All_textField_bg_color"), skinCss("Wire_Frame_Color"),
                 skinCss("Primary_Button_Color"));
    // The style text lands inside a single-quoted script string. A single quote or a line break in
    // it would end the string early, and the whole script would fail to parse.
    return QStringLiteral("(function(){var s=document.createElement('style');s.textContent='%1';"
                          "document.head.appendChild(s);})();")
        .arg(css);
}

} // namespace

CardPageViewController::CardPageViewController(CardBridge::Page page, QWidget *parent)
    : CommonViewController(parent), m_page(page)
{}

void CardPageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_webView = new ContentWebView(this);
    m_webView->setObjectName(QStringLiteral("CardWebView"));
    m_webView->setGeometry(rect());
    m_webView->setNavigationFilter([this](const QUrl &url, ContentWebView::Navigation type) {
        CardBridge::NavigationType kind = CardBridge::NavigationType::Other;
        switch (type) {
        case ContentWebView::Navigation::LinkClicked:
            kind = CardBridge::NavigationType::LinkClicked;
            break;
        case ContentWebView::Navigation::FormSubmitted:
            kind = CardBridge::NavigationType::FormSubmitted;
            break;
        case ContentWebView::Navigation::BackForward:
            kind = CardBridge::NavigationType::BackForward;
            break;
        case ContentWebView::Navigation::Reload:
            kind = CardBridge::NavigationType::Reload;
            break;
        default:
            break;
        }
        return navigationRequested(url, kind);
    });
    connect(m_webView, &ContentWebView::loadStarted, this, [this] {
        // m_hud is a QPointer and turns null once the HUD is deleted, so a load that starts while
        // one still exists adds no second.
        if (!m_hud)
            m_hud = ProgressHUD::showHUDAddedTo(this, true);
    });
    connect(m_webView, &ContentWebView::loadFinished, this, [this](bool ok) {
        // This comes before ok is looked at, so a failed load takes the spinner down too.
        ProgressHUD::hideHUDForView(this, true);
        if (ok && SkinManage::getCurrentSkin() == SkinManage::kNightSkin &&
            CardBridge::isOnCardHost(m_webView->url()))
            m_webView->runJavaScript(nightStyleScript(), ContentWebView::World::App);
    });
    // Loading comes last, with the filter and both handlers in place, so the first page meets them
    // as well.
    m_webView->load(pageUrl());
}

void CardPageViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the web view.
    if (m_webView)
        m_webView->setGeometry(rect());
}

bool CardPageViewController::navigationRequested(const QUrl &url, CardBridge::NavigationType type)
{
    // The hook runs before perform, so a subclass can put its bar back first and let the action
    // change it again.
    aboutToDecide();
    const QUrl current = m_webView ? m_webView->url() : QUrl();
    const CardBridge::Action action = CardBridge::decide(m_page, url, type, current);
    perform(action, url);
    return action == CardBridge::Action::Load || action == CardBridge::Action::CompanyPage;
}

void CardPageViewController::backForePage()
{
    // While the page has history, back stays on this screen; on the first page it falls to the
    // base class.
    if (m_webView && m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    CommonViewController::backForePage();
}

} // namespace kerav
