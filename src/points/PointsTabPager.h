#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace kerav {

class Button;
class ScrollView;

// Pages side by side under a bar of text tabs: the selected title in
// "Menu_Title_Color" over a red stripe as wide as its text. A tap on a tab
// and a swipe that comes to rest both select a page.
class PointsTabPager : public QWidget
{
    Q_OBJECT
public:
    PointsTabPager(const QStringList &titles, double barHeight, QWidget *parent = nullptr);

    // The pages, one per title, are laid out side by side; the pager takes
    // them.
    void setPages(const QList<QWidget *> &pages);
    QList<QWidget *> pages() const { return m_pages; }
    int count() const { return int(m_tabs.size()); }
    int currentIndex() const { return m_current; }
    Button *tabAt(int index) const;
    ScrollView *pager() const { return m_pager; }

    // Selects the tab and scrolls to its page; pageSelected follows.
    void selectIndex(int index, bool animated = true);

signals:
    void pageSelected(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBar();
    void settled();

    double m_barHeight;
    QWidget *m_bar;
    QWidget *m_line;
    QWidget *m_stripe;
    QList<Button *> m_tabs;
    ScrollView *m_pager;
    QList<QWidget *> m_pages;
    int m_current = 0;
};

} // namespace kerav
