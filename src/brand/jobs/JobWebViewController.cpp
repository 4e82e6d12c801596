/*
 * Shows one job's page in an embedded web view that follows web addresses only. The constructor
 * makes the model, which holds the job and its flag, while the web view comes later in
 * viewDidLoad, so code that can run earlier checks m_web first. Removal runs from the bar button
 * through a question to the model.
 */
#include "brand/jobs/JobWebViewController.h"

#include "brand/JobVo.h"
#include "brand/jobs/JobWebModel.h"
#include "brand/jobs/JobWebPage.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

JobWebViewController::JobWebViewController(const std::shared_ptr<JobVo> &job, int nFlag, QWidget *parent)
    : CommonViewController(parent), m_model(new JobWebModel(job, nFlag, this))
{
    setTitle(m_model->job()->strName);
    followModelCalls(m_model, this);
    connect(m_model, &JobWebModel::removed, this, [this] { backForePage(); });
}

std::shared_ptr<JobVo> JobWebViewController::jobVo() const
{
    return m_model->job();
}

int JobWebViewController::flag() const
{
    return m_model->flag();
}

void JobWebViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->job()->strName);
    if (m_model->canRemove())
        navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("移除")));
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_web = new ContentWebView(this);
    m_web->setObjectName(QStringLiteral("webViewContent"));
    m_web->setGeometry(rect());
    // The filter gives false for anything but a valid http or https URL with a host, so a tel:
    // link in the page is not followed.
    m_web->setNavigationFilter(
        [](const QUrl &url, ContentWebView::Navigation) { return JobWebPage::follows(url); });
    connect(m_web, &ContentWebView::loadStarted, this,
            [this] { Common::showProgressView(QStringLiteral("加载中..."), this, false); });
    connect(m_web, &ContentWebView::loadFinished, this, [this](bool ok) {
        Common::hideProgressView(this);
        if (!ok)
            Common::bubbleTip(QStringLiteral("加载失败"), this);
    });
    const QUrl url = m_model->pageUrl();
    // No load starts for an empty URL, so loadFinished cannot be counted on for the failure tip
    // and it is given here.
    if (url.isEmpty()) {
        Common::bubbleTip(QStringLiteral("加载失败"), this);
        return;
    }
    m_web->load(url, ContentWebView::cookiesFor(url, NetworkAccess::cookieJar()));
}

void JobWebViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the web view.
    if (m_web)
        m_web->setGeometry(rect());
}

void JobWebViewController::backForePage()
{
    // With pages A then B visited, the first call returns from B to A and the next one leaves the
    // screen.
    if (m_web && m_web->canGoBack()) {
        m_web->goBack();
        return;
    }
    CommonViewController::backForePage();
}

void JobWebViewController::righBarClick()
{
    // Asked again here, because viewDidLoad only leaves out the button and this method is public.
    if (!m_model->canRemove())
        return;
    const int answer = Common::ask(QStringLiteral("您确定要移除该工作？"), QStringLiteral("取消"),
                                   {QStringLiteral("确定")}, this);
    if (answer == 1)
        m_model->remove();
}

} // namespace kerav
