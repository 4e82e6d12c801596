#include "brand/jobs/JobWebViewController.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "brand/jobs/JobWebPage.h"
#include "brand/jobs/MyJobListModel.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

JobWebViewController::JobWebViewController(const std::shared_ptr<JobVo> &job, int nFlag, QWidget *parent)
    : CommonViewController(parent), m_job(job ? job : std::make_shared<JobVo>()), m_flag(nFlag)
{
    setTitle(m_job->strName);
}

void JobWebViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_job->strName);
    if (m_flag == 0)
        navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("移除")));
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_web = new ContentWebView(this);
    m_web->setObjectName(QStringLiteral("webViewContent"));
    m_web->setGeometry(rect());
    m_web->setNavigationFilter(
        [](const QUrl &url, ContentWebView::Navigation) { return JobWebPage::follows(url); });
    connect(m_web, &ContentWebView::loadStarted, this,
            [this] { Common::showProgressView(QStringLiteral("加载中..."), this, false); });
    connect(m_web, &ContentWebView::loadFinished, this, [this](bool ok) {
        Common::hideProgressView(this);
        if (!ok)
            Common::bubbleTip(QStringLiteral("加载失败"), this);
    });
    const QUrl url = JobWebPage::pageUrl(m_job->strJobURL);
    if (!JobWebPage::follows(url)) {
        Common::bubbleTip(QStringLiteral("加载失败"), this);
        return;
    }
    m_web->load(url, ContentWebView::cookiesFor(url, NetworkAccess::cookieJar()));
}

void JobWebViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_web)
        m_web->setGeometry(rect());
}

void JobWebViewController::backForePage()
{
    if (m_web && m_web->canGoBack()) {
        m_web->goBack();
        return;
    }
    CommonViewController::backForePage();
}

void JobWebViewController::righBarClick()
{
    if (m_flag != 0)
        return;
    const int answer = Common::ask(QStringLiteral("您确定要移除该工作？"), QStringLiteral("取消"),
                                   {QStringLiteral("确定")}, this);
    if (answer == 1)
        removeJob();
}

void JobWebViewController::removeJob()
{
    VelMoraService::editVelmoraJob(
        m_job->strID, 2, waitingCall(this, QStringLiteral("移除中..."), [this](const auto &) {
            backForePage();
            NotificationCenter::defaultCenter().postNotification(BrandNotices::kRefreshJob);
        }));
}

} // namespace kerav
