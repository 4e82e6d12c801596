#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class ContentWebView;
class JobVo;

// One job's web page with the app's cookies for its host. Opened for an
// outside job (flag 0) it offers "移除"; for the workbench (flag 1) not.
class JobWebViewController : public CommonViewController
{
    Q_OBJECT
public:
    JobWebViewController(const std::shared_ptr<JobVo> &job, int nFlag, QWidget *parent = nullptr);

    std::shared_ptr<JobVo> jobVo() const { return m_job; }
    int flag() const { return m_flag; }
    ContentWebView *webViewContent() const { return m_web; }

    // One web page back, or the screen goes on the first page.
    void backForePage() override;
    void righBarClick() override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void removeJob();

    std::shared_ptr<JobVo> m_job;
    int m_flag = 0;
    ContentWebView *m_web = nullptr;
};

} // namespace kerav
