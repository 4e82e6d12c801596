#pragma once

#include "platform/ui/IndexPath.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTimer;
class QPushButton;
class QVariantAnimation;

namespace kerav {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scrolling list of sections and rows. Only the rows that are visible have
// cells; a cell that scrolls away goes to a pool by its reuse identifier and
// comes back through dequeueReusableCell(). Row heights come from the
// delegate. Optional controls: pull down to refresh (refreshRequested) and
// load more at the end (loadMoreRequested); an empty-state view shows while
// there are no rows.
class TableView : public QWidget
{
    Q_OBJECT
public:
    enum Style { Plain, Grouped };
    enum ScrollPosition { PositionNone, PositionTop, PositionMiddle, PositionBottom };
    enum SeparatorStyle { SeparatorNone, SeparatorSingleLine };

    static constexpr double kRefreshHeight = 60;
    static constexpr double kLoadMoreHeight = 44;

    explicit TableView(Style style = Plain, QWidget *parent = nullptr);
    explicit TableView(QWidget *parent) : TableView(Plain, parent) {}
    ~TableView() override;

    Style style() const { return m_style; }

    // The colour of the refresh and load-more texts by skin key
    // ("NoSearch_Text_Color"); an invalid answer keeps the grey. Set by the
    // skin manager, which tells of each change of skin: every table colours
    // those texts again at its next layout (not at each one).
    using ColorResolver = std::function<QColor(const QString &key)>;
    static void setColorResolver(ColorResolver resolver);
    static void skinChanged();

    // Neither is owned; clear them before they go away.
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }
    TableViewDelegate *delegate() const { return m_delegate; }

    void reloadData();
    // Rebuilds the cells of these rows (heights are asked again).
    void reloadRows(const QList<IndexPath> &rows);
    // Rows were added at the end of a section and nothing else changed: only
    // the new rows are measured, and the cells shown stay as they are.
    // Anything else (fewer rows, other sections) reloads the whole table.
    void appendRows(int section);

    // A cell from the pool (prepared for reuse), or nullptr.
    TableViewCell *dequeueReusableCell(const QString &identifier);

    void setRowHeight(double height) { m_rowHeight = height; }
    double rowHeight() const { return m_rowHeight; }

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;

    // The cell of a visible row, or nullptr.
    TableViewCell *cellForRow(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // In content coordinates.
    QRectF rectForRow(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;
    // The row under a point of the view, if any.
    std::optional<IndexPath> indexPathForRowAt(const QPointF &point) const;

    void selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position = PositionNone);
    void deselectRow(const IndexPath &indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);

    double contentOffset() const { return m_offset; }
    void setContentOffset(double y, bool animated = false);
    double contentHeight() const;
    double maximumOffset() const;

    // Header and footer of the whole table; the table takes them and keeps
    // their heights.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }

    // Shown instead of the rows while there are none; the table takes it.
    void setEmptyView(QWidget *view);
    QWidget *emptyView() const { return m_emptyView; }

    void setSeparatorStyle(SeparatorStyle style);
    void setSeparatorColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    bool scrollsToTop() const { return m_scrollsToTop; }

    // Pull down past the top to refresh.
    void setRefreshEnabled(bool enabled);
    bool isRefreshEnabled() const { return m_refreshEnabled; }
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_refreshing; }

    // Scrolling to the end asks for more rows.
    void setLoadMoreEnabled(bool enabled);
    bool isLoadMoreEnabled() const { return m_loadMoreEnabled; }
    void endLoadingMore();
    bool isLoadingMore() const { return m_loadingMore; }
    // With no more data the footer says so and asks no more.
    void setNoMoreData(bool noMore);
    bool hasNoMoreData() const { return m_noMoreData; }

    // Cells waiting in the reuse pool.
    int pooledCellCount() const;

    // The delete button of a swiped row (see TableViewDelegate::canDeleteRow);
    // any press, scroll or reload hides it again.
    void showDeleteButton(const IndexPath &indexPath);
    void hideDeleteButton();
    QPushButton *deleteButton() const { return m_deleteButton; }
    std::optional<IndexPath> rowShowingDeleteButton() const { return m_deleteRow; }

    // How long after its last step a run of wheel or key scrolling counts
    // as a drag that ended.
    static constexpr int kStepScrollEndMs = 250;

    // Drag steps, as the mouse drives them; open for gesture code and tests.
    // Wheel and key scrolling (arrows, page keys, Home, End, space) report
    // the same begin and end as a drag.
    void beginDrag(const QPointF &pos);
    void dragTo(const QPointF &pos);
    void endDrag();

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    // A press and release without a drag, on a row or not.
    void tapped();
    void refreshRequested();
    void loadMoreRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Section
    {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops; // relative to the first row
        std::vector<double> rowHeights;
        double rowsHeight = 0;
        double height() const { return headerHeight + rowsHeight + footerHeight; }
    };

    void computeLayout();
    void layoutContent();
    // Moves a visible row's cell to the pool; answers it.
    TableViewCell *recycle(const IndexPath &indexPath, bool keepShown = false);
    void recycleAll();
    void applyOffset(double offset);
    // A press that taps nothing after all: its row is no longer pressed.
    void dropPress();
    void animateTo(double offset);
    void stopAnimation();
    double minimumOffset() const;
    double rowsBottom() const;
    int totalRows() const;
    void userScrolled();
    // Moves by a wheel or key step; answers whether the offset changed.
    bool stepScroll(double target);
    void updateControls();
    double rowHeightFor(const IndexPath &indexPath);

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    double m_rowHeight = 44;
    std::vector<Section> m_sections;
    double m_sectionsTop = 0;
    QHash<IndexPath, TableViewCell *> m_visible;
    QHash<QString, QList<TableViewCell *>> m_pool;
    QHash<int, QPointer<QWidget>> m_headers;
    QHash<int, QPointer<QWidget>> m_footers;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    QPointer<QWidget> m_emptyView;
    QLabel *m_refreshLabel = nullptr;
    QLabel *m_loadMoreLabel = nullptr;
    std::optional<IndexPath> m_selected;
    QPushButton *m_deleteButton = nullptr;
    std::optional<IndexPath> m_deleteRow;
    std::optional<IndexPath> m_pressedRow;
    double m_offset = 0;
    QVariantAnimation *m_animation = nullptr;
    QColor m_background;
    QColor m_separatorColor;
    SeparatorStyle m_separatorStyle = SeparatorSingleLine;
    bool m_allowsSelection = true;
    bool m_scrollEnabled = true;
    // The skin change the control texts were coloured for.
    int m_controlColors = 0;
    bool m_scrollsToTop = true;
    bool m_refreshEnabled = false;
    bool m_refreshing = false;
    bool m_loadMoreEnabled = false;
    bool m_loadingMore = false;
    bool m_noMoreData = false;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_stepScrolling = false;
    QTimer *m_stepScrollEnd = nullptr;
    bool m_inLayout = false;
    QPointF m_pressPos;
    double m_pressOffset = 0;
};

} // namespace kerav
