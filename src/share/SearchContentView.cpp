/*
 * Shows search results on two pages side by side, posts and users, under a bar with two tabs. Tab
 * clicks and finished swipes both end in segmentedControlChangedValue(), which moves the stripe
 * and the pages and hands the current keyword to the chosen list. A new keyword goes through
 * refreshSearchResult(), which returns to the first page. m_selected is the shared state from
 * which the layout, the tab colours and the scroll offset are derived.
 */
#include "share/SearchContentView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "share/SearchContentViewController.h"
#include "share/SearchViews.h"

#include <cmath>

namespace kerav {

namespace {

const QColor kMarkColor(239, 111, 88);

// A plain widget doesn't paint its palette's background by itself, hence the auto fill.
void fill(QWidget *view, const QColor &color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace

// parentController is set before initView(), which copies it to both lists.
SearchContentView::SearchContentView(const QRectF &frame, ViewController *parent)
    : QWidget(parent), parentController(parent)
{
    Views::setFrame(this, frame);
    initView();
}

void SearchContentView::initView()
{
    fill(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(QStringLiteral("searchTabBar"));
    // Makes a plain QWidget draw the background and border given by its style sheet.
    m_tabBar->setAttribute(Qt::WA_StyledBackground);
    // The day skin frames the bar; at night its border is clear.
    const QColor border =
        SkinManage::getCurrentSkin() == SkinManage::kDaySkin ? QColor(221, 208, 204) : Qt::transparent;
    // The name selector keeps the border off the buttons inside the bar. HexArgb keeps the alpha;
    // without it the transparent border would turn into opaque black.
    m_tabBar->setStyleSheet(
        QStringLiteral("#searchTabBar { background: %1; border: 1px solid %2; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")).name(QColor::HexArgb),
                 border.name(QColor::HexArgb)));
    btnContent = new Button(m_tabBar);
    btnContent->setTitle(QStringLiteral("内容"));
    btnUser = new Button(m_tabBar);
    btnUser->setTitle(QStringLiteral("用户"));
    connect(btnContent, &Button::clicked, this, [this] { segmentedControlChangedValue(0); });
    connect(btnUser, &Button::clicked, this, [this] { segmentedControlChangedValue(1); });
    m_stripe = new QWidget(m_tabBar);
    fill(m_stripe, kMarkColor);
    m_divider = SearchViews::line(m_tabBar, QRectF());
    m_hairline = SearchViews::line(this, QRectF());

    m_scrollView = new ScrollView(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setScrollsToTop(false);
    fill(m_scrollView, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    // Both lists sit in the scroll view's content, so they move together as it scrolls.
    shareSearchViewController = new SearchContentViewController(0, m_scrollView->contentView());
    userSearchViewController = new SearchContentViewController(1, m_scrollView->contentView());
    for (SearchContentViewController *list : {shareSearchViewController, userSearchViewController})
        list->parentController = parentController;
    // Only the list in sight may answer a scroll to the top; segmentedControlChangedValue() moves
    // this right along with the selection.
    shareSearchViewController->tableViewData->setScrollsToTop(true);
    userSearchViewController->tableViewData->setScrollsToTop(false);
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, [this] { scrollViewDidEndDecelerating(); });
    // A drag that stops dead has no deceleration to wait for, so the page is settled here.
    connect(m_scrollView, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            scrollViewDidEndDecelerating();
    });
    showSelection();
    // Places the children for the frame set in the constructor. The event is never read, so null
    // will do.
    resizeEvent(nullptr);
}

void SearchContentView::resizeEvent(QResizeEvent *)
{
    const double w = width();
    const double h = height();
    Views::setFrame(m_tabBar, QRectF(0, 0, w, kTabBarHeight));
    Views::setFrame(btnContent, QRectF(0, 0, w / 2, kTabBarHeight));
    Views::setFrame(btnUser, QRectF(w / 2, 0, w / 2, kTabBarHeight));
    // Half the bar wide: at a width of 400 the second tab puts it at x = 200.
    Views::setFrame(m_stripe, QRectF(m_selected * w / 2, kTabBarHeight - 2, w / 2, 2));
    Views::setFrame(m_divider, QRectF(w / 2, 7, 0.5, 30));
    Views::setFrame(m_hairline, QRectF(0, kTabBarHeight, w, 0.5));
    const double top = kTabBarHeight + 0.5;
    Views::setFrame(m_scrollView, QRectF(0, top, w, h - top));
    m_scrollView->setContentSize(QSizeF(2 * w, h - top));
    Views::setFrame(m_scrollView->contentView(), QRectF(0, 0, 2 * w, h - top));
    Views::setFrame(shareSearchViewController, QRectF(0, 0, w, h - top));
    Views::setFrame(userSearchViewController, QRectF(w, 0, w, h - top));
    // Offsets depend on the width, so the page must be set again: when 400 grows to 600, the
    // second page starts at 600, and the old offset would show parts of both.
    m_scrollView->setContentOffset(QPointF(m_selected * w, 0));
}

void SearchContentView::showSelection()
{
    const QFont system = font();
    for (int i = 0; i < 2; ++i) {
        Button *button = i == 0 ? btnContent : btnUser;
        const bool selected = i == m_selected;
        // The unselected tab uses the widget's own font, so only the selected one changes family.
        QFont font = selected ? QFont(QStringLiteral("PingFangSC-Medium")) : system;
        font.setPixelSize(16);
        button->setFont(font);
        button->setTitleColor(SkinManage::colorNamed(selected ? QStringLiteral("Menu_Title_Color")
                                                              : QStringLiteral("Tab_Item_Color")));
    }
    Views::setFrame(m_stripe, QRectF(m_selected * width() / 2, kTabBarHeight - 2, width() / 2, 2));
}

// Only the posts are searched at once. The user list is emptied, so no results of the former
// keyword remain, and gets the new one when its tab is chosen.
void SearchContentView::refreshSearchResult(const QString &keyword)
{
    strSearchResult = keyword;
    m_selected = 0;
    showSelection();
    m_scrollView->setContentOffset(QPointF(0, 0));
    shareSearchViewController->refreshData(keyword);
    userSearchViewController->clearData();
}

void SearchContentView::segmentedControlChangedValue(int index)
{
    // Any index but 0 selects the users, which keeps m_selected at 0 or 1 for the layout.
    m_selected = index == 0 ? 0 : 1;
    showSelection();
    m_scrollView->setContentOffset(QPointF(m_selected * m_scrollView->width(), 0), true);
    SearchContentViewController *selected =
        m_selected == 0 ? shareSearchViewController : userSearchViewController;
    // Both are switched off before the chosen one is switched on, so the two are never on
    // together.
    shareSearchViewController->tableViewData->setScrollsToTop(false);
    userSearchViewController->tableViewData->setScrollsToTop(false);
    selected->tableViewData->setScrollsToTop(true);
    // Runs on each call, so choosing the current tab again also refreshes its list.
    selected->refreshData(strSearchResult);
}

void SearchContentView::scrollViewDidEndDecelerating()
{
    const double page = m_scrollView->width();
    // Without a width there is no page to work out, and the division below would be by zero.
    if (page <= 0)
        return;
    // Rounds to the nearest page: an offset of 380 on a page of 400 is 0.95 and gives page 1.
    // Settling back on the same page refreshes it too.
    segmentedControlChangedValue(int(std::lround(m_scrollView->contentOffset().x() / page)));
}

} // namespace kerav
