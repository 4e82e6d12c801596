#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <deque>
#include <functional>

namespace kerav {

class PageViewController;
class ScrollView;

class PageViewControllerDataSource
{
public:
    virtual ~PageViewControllerDataSource() = default;
    // The neighbours of a page, or nullptr at either end.
    virtual ViewController *viewControllerBefore(PageViewController *pager, ViewController *page) = 0;
    virtual ViewController *viewControllerAfter(PageViewController *pager, ViewController *page) = 0;
};

class PageViewControllerDelegate
{
public:
    virtual ~PageViewControllerDelegate() = default;
    // After a swipe came to rest; completed tells whether the page changed.
    virtual void didFinishAnimating(PageViewController *pager, bool finished,
                                    const QList<ViewController *> &previous, bool completed)
    {}
};

// Pages side by side in a scroll view, one showing; swipes move to the
// neighbours the data source names. At rest the scroll view's offset equals
// its width (the current page sits in the middle of three slots).
class PageViewController : public ViewController
{
    Q_OBJECT
public:
    enum NavigationDirection { Forward, Reverse };
    using Completion = std::function<void(bool finished)>;

    explicit PageViewController(QWidget *parent = nullptr);

    void setDataSource(PageViewControllerDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(PageViewControllerDelegate *delegate) { m_delegate = delegate; }

    // Shows the page; animated moves slide it in from the side the direction
    // names. Requests made while a slide runs wait their turn.
    void setViewControllers(const QList<ViewController *> &pages, NavigationDirection direction,
                            bool animated, Completion completion = {});
    QList<ViewController *> viewControllers() const;

    ScrollView *scrollView() const { return m_scroll; }

    static int animationDurationMs();
    static void setAnimationDurationMs(int ms);

protected:
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Request
    {
        QPointer<ViewController> page;
        NavigationDirection direction;
        bool animated;
        Completion completion;
    };
    void runNext();
    void place(ViewController *page, int slot);
    void recentre();
    void loadNeighbours();
    void adopt(ViewController *page);
    void onDragBegan();
    void onSettled();

    PageViewControllerDataSource *m_dataSource = nullptr;
    PageViewControllerDelegate *m_delegate = nullptr;
    ScrollView *m_scroll;
    QPointer<ViewController> m_current;
    QPointer<ViewController> m_before;
    QPointer<ViewController> m_after;
    std::deque<Request> m_queue;
    bool m_running = false;
    bool m_userMove = false;
};

} // namespace kerav
