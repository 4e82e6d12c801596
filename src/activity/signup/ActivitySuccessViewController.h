#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

class QLabel;

namespace kerav {

class Button;
class ImageView;

// "报名成功": the activity's poster and title and the project signed up
// for. Back returns to the activity's detail, which reloads.
class ActivitySuccessViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit ActivitySuccessViewController(QWidget *parent = nullptr);

    void setProject(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity);

    // Back to the first share detail in the stack, skipping the form, which
    // reloads; without one, back to the screen before the form.
    void backForePage() override;
    // The stack's first share detail, or -1.
    static int detailIndex(const QList<ViewController *> &stack);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    std::shared_ptr<ActivityProjectVo> m_activityProjectVo;
    std::shared_ptr<BlogVo> m_blogVo;
    QWidget *contentView = nullptr;
    QWidget *topView = nullptr;
    ImageView *imgViewPoster = nullptr;
    QLabel *lblTitle = nullptr;
    QWidget *viewProjectContainer = nullptr;
    QLabel *lblProjectTitle = nullptr;
    QLabel *lblSuccessTip = nullptr;
    QLabel *lblTipInfo = nullptr;
    QWidget *viewSep = nullptr;
    Button *btnShare = nullptr;
};

} // namespace kerav
