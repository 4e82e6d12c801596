#pragma once

#include "ui/screens/CommonViewController.h"

namespace kerav {

class ImageView;
class Label;

// The bet is stored. Back returns to the guessing list, which reloads.
class LotterySuccessViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit LotterySuccessViewController(QWidget *parent = nullptr);

    void backForePage() override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *viewTop = nullptr;
    QWidget *viewContainerView = nullptr;
    QWidget *viewLine = nullptr;
    ImageView *imgViewResult = nullptr;
    Label *lblTitle = nullptr;
    Label *footballResultLabel = nullptr;
};

} // namespace kerav
