#pragma once

#include "activity/card/CardPageViewController.h"

namespace kerav {

// "我的名片": the user's card page, shared out when the page asks, with an
// edit button that opens the card editor.
class CardWebViewController : public CardPageViewController
{
    Q_OBJECT
public:
    explicit CardWebViewController(QWidget *parent = nullptr);

    void setUpNavigationBar();
    void righBarClick() override;
    void doShareToWeixin(const QString &address);

protected:
    void viewDidLoad() override;
    QUrl pageUrl() const override;
    void aboutToDecide() override { setUpNavigationBar(); }
    void perform(CardBridge::Action action, const QUrl &url) override;
};

} // namespace kerav
