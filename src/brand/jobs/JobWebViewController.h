#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class ContentWebView;
class JobVo;
class JobWebModel;

// One job's web page with the app's cookies for its host. Opened for an
// outside job (flag 0) it offers "移除"; for the workbench (flag 1) not.
class JobWebViewController : public CommonViewController
{
    Q_OBJECT
public:
    JobWebViewController(const std::shared_ptr<JobVo> &job, int nFlag, QWidget *parent = nullptr);

    std::shared_ptr<JobVo> jobVo() const;
    int flag() const;
    JobWebModel *model() const { return m_model; }
    ContentWebView *webViewContent() const { return m_web; }

    // One web page back, or the screen goes on the first page.
    void backForePage() override;
    void righBarClick() override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    JobWebModel *m_model = nullptr;
    ContentWebView *m_web = nullptr;
};

} // namespace kerav
