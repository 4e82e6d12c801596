#pragma once

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QAbstractButton;
class QLabel;

namespace kerav {

class ActivityIndicatorView;
class DimmingLayer;
class ImageView;
class ScrollView;

// A screen that draws its own top bar (theme colour, a title that ends in
// "…" when it is too long, a back button, one left and one right button)
// and keeps the container's system bar hidden. It also has a small
// waiting overlay for the time a server call runs.
class QNavigationViewController : public ViewController
{
    Q_OBJECT
public:
    explicit QNavigationViewController(QWidget *parent = nullptr);

    void setTopNavBarTitle(const QString &title);
    // The same layout with a down arrow after the title; the colour stays.
    void setTopNavBarTitleWithArrow(const QString &title);
    void setBackBarButton();
    // nullptr leaves the bar without a left button.
    void setLeftBarButton(QAbstractButton *button);
    void setRightBarButton(QAbstractButton *button);
    // Re-centres the title after a wider left button was put.
    void changeTitleFrameByBackBtn();
    // false shows the overlay and starts the spinner; true hides both.
    void isHideActivity(bool hide);
    // The back button's action: pops the container, animated.
    virtual void backButtonClicked();
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;

    // The title the bar shows.
    QString topNavBarTitle() const;
    // The bar's right button; null while there is none.
    QAbstractButton *rightNavButton() const;
    // Whether the waiting overlay is on screen.
    bool isActivityShown() const;

protected:
    // The views of the bar and the overlay, built in viewDidLoad.
    QWidget *viewTop = nullptr;
    ImageView *imgViewTopBar = nullptr;
    ScrollView *scrollViewTitle = nullptr;
    QLabel *lblTitle = nullptr;
    ImageView *arrowImageView = nullptr;
    QPointer<QAbstractButton> btnBack;
    QPointer<QAbstractButton> btnRightNav;
    ImageView *imgViewWaiting = nullptr;
    ActivityIndicatorView *activity = nullptr;

    void viewDidLoad() override;

private:
    void layoutTitle(const QString &title, bool arrow);

    DimmingLayer *m_waitingLayer = nullptr;
};

} // namespace kerav
