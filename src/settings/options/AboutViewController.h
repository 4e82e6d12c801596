#pragma once

#include "ui/screens/CommonViewController.h"

class QLabel;

namespace kerav {

class ImageView;

// The app's name and version.
class AboutViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit AboutViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *lblVersionNum = nullptr;
    QLabel *copyrighLab = nullptr;

    // Built before the screen has its size: placed again on each resize.
    void layoutViews();

    ImageView *m_logo = nullptr;
};

} // namespace kerav
