#pragma once

#include <QWidget>

namespace kerav {

class Button;
class ScrollView;
class SearchResultPage;

// The search results: two tabs, "内容" (shares) and "用户" (users), over a
// pager holding both pages side by side, swiped or tapped. The screen gives
// it the pages.
class SearchContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kTabBarHeight = 45;

    SearchContentView(const QRectF &frame, QWidget *parent);

    // The pages of the two tabs; they become the pager's.
    void setPages(SearchResultPage *content, SearchResultPage *users);

    // A new search: the content tab shows the keyword's shares; the user list
    // forgets its rows and loads when its tab is next shown.
    void refreshSearchResult(const QString &keyword);
    // Selects a tab (0 content, 1 users) and loads its list for the keyword.
    void segmentedControlChangedValue(int index);
    int selectedSegmentIndex() const { return m_selected; }

    QString strSearchResult;
    Button *btnContent = nullptr;
    Button *btnUser = nullptr;
    ScrollView *m_scrollView = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void showSelection();
    void scrollViewDidEndDecelerating();
    void layoutPages();

    QWidget *m_tabBar = nullptr;
    QWidget *m_stripe = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_hairline = nullptr;
    int m_selected = 0;
    SearchResultPage *m_pages[2] = {nullptr, nullptr};
};

} // namespace kerav
