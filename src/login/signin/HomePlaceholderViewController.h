#pragma once

#include "ui/screens/CommonViewController.h"

class QLabel;

namespace kerav {

// Stands for the home screen until its own feature registers it: the screen
// every login ends on. It greets the current user and, like the home screen,
// takes the navigation back to the first-start screen at logout.
class HomePlaceholderViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit HomePlaceholderViewController(QWidget *parent = nullptr);
    ~HomePlaceholderViewController() override;

protected:
    void viewDidLoad() override;

private:
    QLabel *lblWelcome = nullptr;

    void exitApp();
};

} // namespace kerav
