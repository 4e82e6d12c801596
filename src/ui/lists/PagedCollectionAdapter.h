#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "ui/lists/PagedList.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class CollectionView;
class CollectionViewCell;

// A PagedList shown in a collection view (a grid, a waterfall): it is the
// view's data source, asks for page 1 when the view is pulled down past the
// refresh distance and let go, asks for the next page when the view is
// scrolled to its end, covers the screen with the waiting overlay for a
// first load and shows a failed call's text as a tip. The collection view
// has no refresh control or footer of its own; the list's state is what
// tells the screen a page is on its way.
class PagedCollectionAdapter : public QObject, public CollectionViewDataSource
{
    Q_OBJECT
public:
    // How far the view is pulled down before a release refreshes it.
    static constexpr double kPullToRefresh = 60;

    PagedCollectionAdapter(CollectionView *view, QWidget *screen, PagedList::LastPageRule rule);
    // Over a list held elsewhere (a screen's model); the list must outlive
    // the adapter.
    PagedCollectionAdapter(CollectionView *view, QWidget *screen, PagedList *list);
    ~PagedCollectionAdapter() override;

    PagedList *list() const { return m_list; }

    // The cell of an item for records of type T; the maker dequeues or
    // makes the cell and fills every part of it from the record. A list of
    // the adapter's own reads records of type T from the replies.
    template <class T, class Maker> void setCell(Maker maker)
    {
        if (m_ownsList)
            m_list->setRecordType<T>();
        m_cell = [maker = std::move(maker)](CollectionView *view, const QVariant &record, int item) {
            return maker(view, record.value<std::shared_ptr<T>>(), item);
        };
    }

    // Page 1 under the waiting overlay, as a screen opening the list does.
    void load();
    // Page 1 again, without the overlay (the pull-down does this).
    void refresh() { m_list->refresh(); }
    void loadMore() { m_list->loadMore(); }

    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;

signals:
    // The items of the page are shown.
    void pageLoaded(int pageNumber);
    // A page could not be had; its text has been shown.
    void pageFailed(int pageNumber, const QString &message);

private:
    void attach();
    void scrolled();
    void released();
    void hideOverlay();

    QPointer<CollectionView> m_view;
    QPointer<QWidget> m_screen;
    PagedList *m_list = nullptr;
    bool m_ownsList = false;
    std::function<CollectionViewCell *(CollectionView *, const QVariant &, int)> m_cell;
    bool m_overlay = false;
};

} // namespace kerav
