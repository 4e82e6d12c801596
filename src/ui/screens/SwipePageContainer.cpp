/*
 * Lays out a bar of title buttons above a page view controller and keeps the two in step.
 * initView() builds the pager first, then the buttons and the selection bar, and needs the page
 * list filled by then. After that the pager asks this container for neighbouring pages, its scroll
 * position moves the bar, and a finished tap or swipe ends in updateCurrentPageIndex(), which
 * marks the title and tells the delegate. Buttons and pages are matched by index through the
 * button's tag.
 */
#include "ui/screens/SwipePageContainer.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/screens/SwipePageContainerDelegate.h"

namespace kerav {

SwipePageContainer::SwipePageContainer(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
}

SwipePageContainer::~SwipePageContainer()
{
    // The pager may still point at us while its pages go.
    if (m_pageController) {
        // QWidget deletes its children in its own destructor, after the data source and delegate
        // parts of this object are gone, so the pager has to let go of both here.
        m_pageController->setDataSource(nullptr);
        m_pageController->setDelegate(nullptr);
    }
}

// Finds the button by its tag, so page 2 is looked up as 1002. Callers check for null, since a
// page added to the list after initView() has no button.
Button *SwipePageContainer::buttonAt(int index) const
{
    return qobject_cast<Button *>(Views::viewWithTag(m_navigationView, kButtonTagBase + index));
}

void SwipePageContainer::initView()
{
    // A second call changes nothing, so titles, widths and pages set after the first are not laid
    // out.
    if (m_pageController)
        return;
    if (m_buttonText.isEmpty())
        m_buttonText = {QStringLiteral("first"),  QStringLiteral("second"), QStringLiteral("third"),
                        QStringLiteral("fourth"), QStringLiteral("etc"),    QStringLiteral("etc"),
                        QStringLiteral("etc"),    QStringLiteral("etc")};
    for (ViewController *page : m_viewControllerArray) {
        page->setParent(this);
        page->hide();
    }

    m_pageController = new PageViewController(this);
    // The page area is what the container has below the title bar.
    m_pageController->setGeometry(0, int(HEIGHT), qRound(kScreenWidth), qMax(0, height() - int(HEIGHT)));
    Views::setBackgroundColor(m_pageController, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_pageController->show();

    m_isPageScrollingFlag = false;
    m_hasAppearedFlag = false;
    viewWillAppear();
}

void SwipePageContainer::viewWillAppear()
{
    if (m_hasAppearedFlag)
        return;
    setupPageViewController();
    setupSegmentButtons();
    m_hasAppearedFlag = true;
}

void SwipePageContainer::setupPageViewController()
{
    m_pageController->setDelegate(this);
    m_pageController->setDataSource(this);
    if (!m_viewControllerArray.isEmpty())
        m_pageController->setViewControllers({m_viewControllerArray.first()}, PageViewController::Forward,
                                             true);
    // The scroll view is reached as a direct child of the pager. Its signals drive the selection
    // bar, and the flag they hold from the start of a drag to the end of the glide makes taps do
    // nothing in between.
    for (ScrollView *scroll : m_pageController->findChildren<ScrollView *>(Qt::FindDirectChildrenOnly)) {
        m_pageScrollView = scroll;
        connect(scroll, &ScrollView::didScroll, this, &SwipePageContainer::scrollViewDidScroll);
        connect(scroll, &ScrollView::willBeginDragging, this, [this] { m_isPageScrollingFlag = true; });
        connect(scroll, &ScrollView::didEndDecelerating, this, [this] { m_isPageScrollingFlag = false; });
        scroll->setScrollsToTop(false);
    }
}

void SwipePageContainer::setupSegmentButtons()
{
    m_navigationView = Views::makeView(this, QRectF(0, 0, width(), HEIGHT),
                                       SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    const int n = int(m_viewControllerArray.size());
    // Centres the row: three 80-wide titles in a 375-wide container start at 67.5. A row wider
    // than the container gets a negative start and runs over both ends equally.
    const double left = (width() - n * m_fItemWidth) / 2;
    for (int i = 0; i < n; ++i) {
        auto *button = new Button(Button::Custom, m_navigationView);
        Views::setFrame(button, QRectF(left + i * m_fItemWidth, Y_BUFFER, m_fItemWidth, HEIGHT));
        Views::setTag(button, kButtonTagBase + i);
        connect(button, &QAbstractButton::clicked, this, [this, button] { tapSegmentButtonAction(button); });
        button->setTitle(m_buttonText.value(i));
        QFont font = button->font();
        font.setPixelSize(16);
        button->setFont(font);
        button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Share_Swipe_Title")), Button::Normal);
        button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Share_Swipe_Title_H")),
                              Button::Selected);
    }
    m_viewLine = Views::makeView(m_navigationView, QRectF(0, 41.5, kScreenWidth, 0.5),
                                 SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    setupSelector();
    m_navigationView->show();
    m_navigationView->raise();
    // Also tells the delegate of page 0, so the delegate must be ready for a call during
    // initView().
    updateCurrentPageIndex(0);
}

void SwipePageContainer::setupSelector()
{
    m_selectionBar =
        Views::makeView(m_navigationView, QRectF(0, SELECTOR_Y_BUFFER, m_fSelectionWidth, SELECTOR_HEIGHT),
                        SkinManage::accentColor());
    // A button from 67.5 to 147.5 has its centre at 107.5, so a 34-wide bar starts at 90.5.
    // Without pages there is no button and the bar stays at 0.
    if (Button *current = buttonAt(m_currentPageIndex)) {
        const QRectF f = Views::frame(current);
        Views::setFrame(m_selectionBar, QRectF(f.center().x() - m_fSelectionWidth / 2, SELECTOR_Y_BUFFER,
                                               m_fSelectionWidth, SELECTOR_HEIGHT));
    }
    m_selectionBar->raise();
}

void SwipePageContainer::scrollViewDidScroll()
{
    if (!m_selectionBar || kScreenWidth <= 0)
        return;
    Button *current = buttonAt(m_currentPageIndex);
    if (!current)
        return;
    const double offset = m_pageScrollView->contentOffset().x();
    // An offset of one container width leaves the bar under the current title. With container and
    // screen both 375 wide and items of 80, an offset of 562.5 gives -(375 - 562.5) / 375 * 80 =
    // +40, half a title to the right.
    const double cx = Views::frame(current).center().x() - (width() - offset) / kScreenWidth * m_fItemWidth;
    const QRectF f = Views::frame(m_selectionBar);
    Views::setFrame(m_selectionBar, QRectF(cx - f.width() / 2, f.y(), f.width(), f.height()));
}

void SwipePageContainer::tapSegmentButtonAction(Button *button)
{
    if (m_isPageScrollingFlag || !button)
        return;
    const int target = Views::tag(button) - kButtonTagBase;
    if (target < 0 || target >= m_viewControllerArray.size())
        return;
    const int current = m_currentPageIndex;
    // A completion may come after the container is deleted; the QPointer is null by then.
    QPointer<SwipePageContainer> self = this;
    auto done = [self](int index) {
        return [self, index](bool finished) {
            if (self && finished)
                self->updateCurrentPageIndex(index);
        };
    };
    // Steps through the pages in between: from 0 to 2 the pager gets page 1, then page 2, and each
    // finished step reports its own index. A tap on the current title does nothing.
    if (target > current) {
        for (int i = current + 1; i <= target; ++i)
            m_pageController->setViewControllers({m_viewControllerArray[i]}, PageViewController::Forward,
                                                 true, done(i));
    } else if (target < current) {
        for (int i = current - 1; i >= target; --i)
            m_pageController->setViewControllers({m_viewControllerArray[i]}, PageViewController::Reverse,
                                                 true, done(i));
    }
}

// The index is stored before the delegate is called, so currentPageIndex() already answers with
// the new page. The selection bar is not moved here; it follows the scroll signal.
void SwipePageContainer::updateCurrentPageIndex(int index)
{
    m_currentPageIndex = index;
    for (int i = 0; i < m_viewControllerArray.size(); ++i)
        if (Button *b = buttonAt(i))
            b->setSelected(i == index);
    if (m_navDelegate)
        m_navDelegate->pageIndexChanged(m_currentPageIndex);
}

void SwipePageContainer::refreshSkin()
{
    if (!m_pageController)
        return;
    Views::setBackgroundColor(m_pageController, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(m_navigationView, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    Views::setBackgroundColor(m_viewLine, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    for (int i = 0; i < m_viewControllerArray.size(); ++i) {
        if (Button *b = buttonAt(i)) {
            b->setTitleColor(SkinManage::colorNamed(QStringLiteral("Share_Swipe_Title_H")), Button::Selected);
            b->setTitleColor(SkinManage::colorNamed(QStringLiteral("Share_Swipe_Title")), Button::Normal);
        }
    }
}

ViewController *SwipePageContainer::viewControllerBefore(PageViewController *, ViewController *page)
{
    const int index = m_viewControllerArray.indexOf(page);
    // Covers both the first page, index 0, and a page that is not in the list, index -1.
    if (index <= 0)
        return nullptr;
    return m_viewControllerArray[index - 1];
}

ViewController *SwipePageContainer::viewControllerAfter(PageViewController *, ViewController *page)
{
    const int index = m_viewControllerArray.indexOf(page);
    if (index < 0 || index + 1 >= m_viewControllerArray.size())
        return nullptr;
    return m_viewControllerArray[index + 1];
}

void SwipePageContainer::didFinishAnimating(PageViewController *pager, bool, const QList<ViewController *> &,
                                            bool completed)
{
    // A page turn that was not carried through leaves the index and the titles as they were.
    if (!completed)
        return;
    const QList<ViewController *> shown = pager->viewControllers();
    if (shown.isEmpty())
        return;
    const int index = m_viewControllerArray.indexOf(shown.last());
    if (index >= 0)
        updateCurrentPageIndex(index);
}

} // namespace kerav
