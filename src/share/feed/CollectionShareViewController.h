#pragma once

#include "platform/ui/ViewController.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/rows/StoreCollectionCell.h"
#include "ui/layouts/HMWaterflowLayout.h"

#include "platform/ui/CollectionViewDataSource.h"
#include "ui/lists/PagedList.h"

#include <QPointer>

#include <memory>

namespace kerav {

class BlogVo;
class CollectionShareModel;
class CollectionView;
class PagedCollectionAdapter;

// The share home's third page: the current user's collected posts as cards
// in a two-column waterfall, ten at a time.
class CollectionShareViewController : public ViewController,
                                      public CollectionViewDelegate,
                                      public HMWaterflowLayoutDelegate,
                                      public StoreCollectionCellDelegate
{
    Q_OBJECT
public:
    CollectionShareViewController();
    ~CollectionShareViewController() override;

    void setShareHomeViewController(ShareHomeViewController *home) { shareHomeViewController = home; }

    // The collected posts shown, in order.
    QList<std::shared_ptr<BlogVo>> aryShare() const;
    // Their pages: the grid's records, page number and last-page answer.
    PagedList *list() const { return m_list; }
    // The grid, once the screen loaded, and the width of its cards.
    CollectionView *grid() const { return collectionViewStore; }
    double cellWidth() const { return fCellWidth; }
    bool hasNoMoreData() const { return m_list->isLastPage(); }
    bool isLoading() const { return m_list->isLoading(); }

    // Page 1 again, or the next page.
    void loadNewData(bool refresh);
    void refreshSkin();

    void cancelStoreCollection(const std::shared_ptr<BlogVo> &blog) override;
    double waterflowLayout(HMWaterflowLayout *layout, double heightForWidth, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();

    QPointer<ShareHomeViewController> shareHomeViewController;
    double fCellWidth = 0;
    CollectionView *collectionViewStore = nullptr;
    HMWaterflowLayout *waterFlowLayout = nullptr;

    CollectionShareModel *m_model = nullptr;
    // The model's.
    PagedList *m_list = nullptr;
    PagedCollectionAdapter *m_grid = nullptr;
};

} // namespace kerav
