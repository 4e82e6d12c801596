/*
 * Keeps a row of text tabs and a paging scroll view on the same page, with m_current as the shared
 * index. A tab click goes straight to selectIndex(), while a swipe reaches it through settled(),
 * which works out the page from the scroll offset. selectIndex() then marks the tab, moves the
 * stripe, scrolls and emits pageSelected. resizeEvent() places everything again from m_current and
 * the new width, and setPages() borrows it for the first layout.
 */
#include "points/PointsTabPager.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"

#include <QFontMetrics>

#include <cmath>

namespace kerav {

PointsTabPager::PointsTabPager(const QStringList &titles, double barHeight, QWidget *parent)
    : QWidget(parent), m_barHeight(barHeight)
{
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    m_pager = new ScrollView(this);
    m_pager->setPagingEnabled(true);
    m_pager->setScrollsToTop(false);
    Views::setBackgroundColor(m_pager, skin("Page_BK_Color"));
    connect(m_pager, &ScrollView::didEndDecelerating, this, &PointsTabPager::settled);
    // A drag that ends without decelerating is already at rest, so the page is settled here;
    // otherwise didEndDecelerating does it.
    connect(m_pager, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            settled();
    });

    m_bar = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    // The day skin draws a line under the tabs; the night skin none.
    m_line = Views::makeView(m_bar, QRectF(),
                             SkinManage::getCurrentSkin() == 0 ? QColor(221, 208, 204) : QColor());
    for (int i = 0; i < titles.size(); ++i) {
        auto *tab = new Button(Button::Custom, m_bar);
        tab->setObjectName(QStringLiteral("PointsTab%1").arg(i));
        tab->setTitle(titles.at(i));
        QFont font = tab->font();
        // Five titles of four characters fill a narrow bar.
        font.setPixelSize(titles.size() >= 5 ? 14 : 16);
        tab->setFont(font);
        tab->setTitleColor(skin("Tab_Item_Color"));
        tab->setTitleColor(skin("Menu_Title_Color"), Button::Selected);
        connect(tab, &Button::clicked, this, [this, i] { selectIndex(i); });
        m_tabs << tab;
    }
    // Made after the tabs, so it is stacked above them and stays visible along their lower edge.
    m_stripe = Views::makeView(m_bar, QRectF(), PointsText::themeRed());
    // The first tab is marked directly, without selectIndex(), so no pageSelected goes out for the
    // starting page.
    if (!m_tabs.isEmpty())
        m_tabs.first()->setSelected(true);
}

Button *PointsTabPager::tabAt(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr;
}

void PointsTabPager::setPages(const QList<QWidget *> &pages)
{
    m_pages = pages;
    for (QWidget *page : pages)
        page->setParent(m_pager->contentView());
    // The null event skips the base class call and runs only the layout, so new pages get their
    // frames even when the pager's size stays the same.
    resizeEvent(nullptr);
}

void PointsTabPager::selectIndex(int index, bool animated)
{
    // An index out of range is dropped, but the current one is not: a tap on the selected tab
    // emits pageSelected again.
    if (index < 0 || index >= m_tabs.size())
        return;
    m_current = index;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setSelected(i == index);
    layoutBar();
    m_pager->setContentOffset(QPointF(index * width(), 0), animated);
    emit pageSelected(index);
}

void PointsTabPager::settled()
{
    if (width() <= 0)
        return;
    const int index = int(m_pager->contentOffset().x() / width());
    // A swipe that falls back to the page it started from selects nothing and emits nothing.
    if (index != m_current)
        selectIndex(index);
}

void PointsTabPager::layoutBar()
{
    if (m_tabs.isEmpty())
        return;
    // The tabs keep off the bar's ends, so that the outer titles do not
    // run to the screen's sides. Each tab is its title and an equal share of
    // the room left, so that the titles stand the same distance apart
    // however long each is.
    constexpr double kSideInset = 8;
    QList<double> textWidths;
    double texts = 0;
    for (Button *tab : std::as_const(m_tabs)) {
        textWidths << double(QFontMetrics(tab->font()).horizontalAdvance(tab->title()));
        texts += textWidths.last();
    }
    const double room = width() - 2 * kSideInset;
    // At width 316 the room is 300; titles 40, 50 and 60 wide leave 150, so each tab gets 50 more
    // and they measure 90, 100 and 110, ending at 308. Titles wider than the room in total get
    // equal tabs instead.
    const double share = std::max(0.0, room - texts) / m_tabs.size();
    double x = kSideInset;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const double tabWidth = texts > room ? room / m_tabs.size() : textWidths.at(i) + share;
        Views::setFrame(m_tabs.at(i), QRectF(x, 0, tabWidth, m_barHeight));
        if (i == m_current) {
            // In crowded tabs a title can be wider than its tab; the stripe then stops at the
            // tab's width and doesn't run under its neighbours.
            const double textWidth = std::min(tabWidth, textWidths.at(i));
            Views::setFrame(m_stripe, QRectF(x + (tabWidth - textWidth) / 2, m_barHeight - 3, textWidth, 3));
        }
        x += tabWidth;
    }
}

void PointsTabPager::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    Views::setFrame(m_bar, QRectF(0, 0, width(), m_barHeight));
    Views::setFrame(m_line, QRectF(0, m_barHeight - 1, width(), 1));
    layoutBar();
    // With a bar of 44 the pager starts at 44.5, which setFrame() rounds to 45, leaving one row of
    // this widget's own background between them.
    const double top = m_barHeight + 0.5;
    const double pageHeight = std::max(0.0, height() - top);
    Views::setFrame(m_pager, QRectF(0, top, width(), pageHeight));
    m_pager->setContentSize(QSizeF(width() * std::max<qsizetype>(1, m_pages.size()), pageHeight));
    for (int i = 0; i < m_pages.size(); ++i)
        Views::setFrame(m_pages.at(i), QRectF(i * width(), 0, width(), pageHeight));
    // Offsets are in points, so a new width moves every page: page 2 starts at 640 when the width
    // is 320 and at 800 when it is 400. Setting the offset again keeps the current page in view.
    m_pager->setContentOffset(QPointF(m_current * width(), 0));
}

} // namespace kerav
