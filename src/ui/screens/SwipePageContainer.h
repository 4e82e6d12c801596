#pragma once

#include "platform/ui/PageViewController.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace kerav {

class Button;
class ScrollView;
class SwipePageContainerDelegate;

// Screens side by side as swipeable pages under a bar of title buttons. A
// tap on a title moves to its page, a swipe slides the selection bar under
// the titles with the finger, and every settled change goes to the delegate.
// Set the titles, widths, delegate and pages, then call initView() once.
class SwipePageContainer : public QWidget,
                           private PageViewControllerDataSource,
                           private PageViewControllerDelegate
{
    Q_OBJECT
public:
    // Height and top of the title buttons, top and height of the selection bar.
    static constexpr double HEIGHT = 42;
    static constexpr double Y_BUFFER = 0;
    static constexpr double SELECTOR_Y_BUFFER = 40;
    static constexpr double SELECTOR_HEIGHT = 2;
    static constexpr int kButtonTagBase = 1000;

    explicit SwipePageContainer(const QRect &frame, QWidget *parent = nullptr);
    ~SwipePageContainer() override;

    void setButtonText(const QStringList &titles) { m_buttonText = titles; }
    QStringList buttonText() const { return m_buttonText; }
    void setFItemWidth(double width) { m_fItemWidth = width; }
    double fItemWidth() const { return m_fItemWidth; }
    void setFSelectionWidth(double width) { m_fSelectionWidth = width; }
    double fSelectionWidth() const { return m_fSelectionWidth; }
    void setNavDelegate(SwipePageContainerDelegate *delegate) { m_navDelegate = delegate; }

    // The pages, in order; the container takes them.
    QList<ViewController *> &viewControllerArray() { return m_viewControllerArray; }

    void initView();
    void refreshSkin();
    int currentPageIndex() const { return m_currentPageIndex; }

    void tapSegmentButtonAction(Button *button);
    void updateCurrentPageIndex(int index);

    PageViewController *pageController() const { return m_pageController; }
    ScrollView *pageScrollView() const { return m_pageScrollView; }
    QWidget *navigationView() const { return m_navigationView; }
    QWidget *viewLine() const { return m_viewLine; }
    QWidget *selectionBar() const { return m_selectionBar; }
    bool isPageScrollingFlag() const { return m_isPageScrollingFlag; }
    bool hasAppearedFlag() const { return m_hasAppearedFlag; }
    // The title button of a page.
    Button *buttonAt(int index) const;

private:
    void viewWillAppear();
    void setupPageViewController();
    void setupSegmentButtons();
    void setupSelector();
    void scrollViewDidScroll();

    ViewController *viewControllerBefore(PageViewController *pager, ViewController *page) override;
    ViewController *viewControllerAfter(PageViewController *pager, ViewController *page) override;
    void didFinishAnimating(PageViewController *pager, bool finished, const QList<ViewController *> &previous,
                            bool completed) override;

    QList<ViewController *> m_viewControllerArray;
    QStringList m_buttonText;
    double m_fItemWidth = 80;
    double m_fSelectionWidth = 34;
    SwipePageContainerDelegate *m_navDelegate = nullptr;
    int m_currentPageIndex = 0;
    PageViewController *m_pageController = nullptr;
    ScrollView *m_pageScrollView = nullptr;
    QWidget *m_navigationView = nullptr;
    QWidget *m_viewLine = nullptr;
    QWidget *m_selectionBar = nullptr;
    bool m_isPageScrollingFlag = false;
    bool m_hasAppearedFlag = false;
};

} // namespace kerav
