/*
 * Declares a screen with two public labels that start out null, so code using them early must
 * check first.
 */
#pragma once

#include "ui/screens/CommonViewController.h"

class QLabel;

namespace kerav {

// The app's name and version.
class AboutViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit AboutViewController(QWidget *parent = nullptr);

    QLabel *lblVersionNum = nullptr;
    QLabel *copyrighLab = nullptr;

protected:
    void viewDidLoad() override;
};

} // namespace kerav
