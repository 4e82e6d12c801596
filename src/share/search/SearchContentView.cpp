/*
 * Keeps the tab bar, the stripe and the pager in step around one selected index. A tap and a
 * finished swipe both end in segmentedControlChangedValue, which restyles the tabs, scrolls to the
 * page and asks it for the current keyword. A new search enters through refreshSearchResult, which
 * returns to the first tab and leaves the user page empty until it is selected. The pages are
 * supplied from outside through setPages, and either may be null.
 */
#include "share/search/SearchContentView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "share/search/SearchResultPage.h"
#include "share/search/SearchViews.h"

#include <cmath>

namespace kerav {

namespace {

// Qt paints the Window colour of a child widget only when auto fill is on, so both the flag and
// the palette are set.
void fill(QWidget *view, const QColor &color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace

SearchContentView::SearchContentView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    initView();
}

void SearchContentView::initView()
{
    fill(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tabBar = new QWidget(this);
    // The style sheet selects by this name, which keeps the border on the bar and off the buttons
    // inside it.
    m_tabBar->setObjectName(QStringLiteral("searchTabBar"));
    m_tabBar->setAttribute(Qt::WA_StyledBackground);
    // The day skin frames the bar; at night its border is clear.
    m_tabBar->setStyleSheet(
        QStringLiteral("#searchTabBar { background: %1; border: 1px solid %2; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")).name(QColor::HexArgb),
                 SkinManage::colorNamed(QStringLiteral("Search_Bar_Border_Color")).name(QColor::HexArgb)));
    btnContent = new Button(m_tabBar);
    btnContent->setTitle(QStringLiteral("内容"));
    btnUser = new Button(m_tabBar);
    btnUser->setTitle(QStringLiteral("用户"));
    connect(btnContent, &Button::clicked, this, [this] { segmentedControlChangedValue(0); });
    connect(btnUser, &Button::clicked, this, [this] { segmentedControlChangedValue(1); });
    m_stripe = new QWidget(m_tabBar);
    fill(m_stripe, SkinManage::accentColor());
    m_divider = SearchViews::line(m_tabBar, QRectF());
    m_hairline = SearchViews::line(this, QRectF());

    m_scrollView = new ScrollView(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setScrollsToTop(false);
    fill(m_scrollView, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, [this] { scrollViewDidEndDecelerating(); });
    // A drag released without a glide is settled here; one that goes on gliding is left to the
    // handler above, so the page is not chosen while it still moves.
    connect(m_scrollView, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            scrollViewDidEndDecelerating();
    });
    showSelection();
    // The frame was set before the children existed, so they are placed by hand here. The handler
    // ignores its event, which makes null acceptable.
    resizeEvent(nullptr);
}

// Places everything from the current size. At 320 by 500 with the user tab selected, the stripe
// starts at x 160, the pager is 454.5 high below the bar and hairline, and its content is 640
// wide.
void SearchContentView::resizeEvent(QResizeEvent *)
{
    const double w = width();
    const double h = height();
    Views::setFrame(m_tabBar, QRectF(0, 0, w, kTabBarHeight));
    Views::setFrame(btnContent, QRectF(0, 0, w / 2, kTabBarHeight));
    Views::setFrame(btnUser, QRectF(w / 2, 0, w / 2, kTabBarHeight));
    Views::setFrame(m_stripe, QRectF(m_selected * w / 2, kTabBarHeight - 2, w / 2, 2));
    Views::setFrame(m_divider, QRectF(w / 2, 7, 0.5, 30));
    Views::setFrame(m_hairline, QRectF(0, kTabBarHeight, w, 0.5));
    const double top = kTabBarHeight + 0.5;
    Views::setFrame(m_scrollView, QRectF(0, top, w, h - top));
    m_scrollView->setContentSize(QSizeF(2 * w, h - top));
    Views::setFrame(m_scrollView->contentView(), QRectF(0, 0, 2 * w, h - top));
    // Reads the pager's height, so it has to come after the pager's frame is set.
    layoutPages();
    // The start of a page moves with the width: when the view grows from 320 to 480, the user page
    // begins at 480, and the old offset would show parts of both pages.
    m_scrollView->setContentOffset(QPointF(m_selected * w, 0));
}

void SearchContentView::setPages(SearchResultPage *content, SearchResultPage *users)
{
    m_pages[0] = content;
    m_pages[1] = users;
    for (int i = 0; i < 2; ++i) {
        if (!m_pages[i])
            continue;
        // Qt hides a widget when its parent changes, so each page must be shown again afterwards.
        m_pages[i]->pageView()->setParent(m_scrollView->contentView());
        m_pages[i]->pageView()->show();
        m_pages[i]->setScrollsToTop(i == m_selected);
    }
    layoutPages();
}

void SearchContentView::layoutPages()
{
    const double w = width();
    const double h = m_scrollView->height();
    for (int i = 0; i < 2; ++i) {
        if (m_pages[i])
            Views::setFrame(m_pages[i]->pageView(), QRectF(i * w, 0, w, h));
    }
}

// Changes only the look of the tabs: fonts, title colours and the stripe. Scrolling and loading
// are left to the callers, which must set m_selected first.
void SearchContentView::showSelection()
{
    const QFont system = font();
    for (int i = 0; i < 2; ++i) {
        Button *button = i == 0 ? btnContent : btnUser;
        const bool selected = i == m_selected;
        QFont font = selected ? QFont(QStringLiteral("PingFangSC-Medium")) : system;
        font.setPixelSize(16);
        button->setFont(font);
        button->setTitleColor(SkinManage::colorNamed(selected ? QStringLiteral("Menu_Title_Color")
                                                              : QStringLiteral("Tab_Item_Color")));
    }
    Views::setFrame(m_stripe, QRectF(m_selected * width() / 2, kTabBarHeight - 2, width() / 2, 2));
}

// The keyword is stored first because a later switch to the user tab reads it from here. Clearing
// the user page drops rows of the previous search without starting a request for a tab that is not
// on view.
void SearchContentView::refreshSearchResult(const QString &keyword)
{
    strSearchResult = keyword;
    m_selected = 0;
    showSelection();
    m_scrollView->setContentOffset(QPointF(0, 0));
    if (m_pages[0])
        m_pages[0]->showResults(keyword);
    if (m_pages[1])
        m_pages[1]->clearResults();
}

// Any index other than 0 selects the user tab, so m_selected stays a valid index into m_pages.
void SearchContentView::segmentedControlChangedValue(int index)
{
    m_selected = index == 0 ? 0 : 1;
    showSelection();
    m_scrollView->setContentOffset(QPointF(m_selected * m_scrollView->width(), 0), true);
    for (int i = 0; i < 2; ++i) {
        if (m_pages[i])
            m_pages[i]->setScrollsToTop(i == m_selected);
    }
    if (m_pages[m_selected])
        m_pages[m_selected]->showResults(strSearchResult);
}

void SearchContentView::scrollViewDidEndDecelerating()
{
    const double page = m_scrollView->width();
    // A pager without width has no pages to count, and the division below would have no usable
    // result.
    if (page <= 0)
        return;
    // Rounds to the nearest page: with pages 320 wide, an offset of 300 gives 0.94 and so tab 1,
    // while 100 gives 0.31 and so tab 0.
    segmentedControlChangedValue(int(std::lround(m_scrollView->contentOffset().x() / page)));
}

} // namespace kerav
