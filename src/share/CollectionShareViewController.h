/*
 * Declares a controller that acts as data source, delegate, layout delegate and card delegate of
 * its own grid, with aryShare as the one list behind these callbacks. Loading state is kept in two
 * serials and an end flag.
 */
#pragma once

#include "platform/ui/ViewController.h"
#include "share/ShareHomeViewController.h"
#include "share/StoreCollectionCell.h"
#include "ui/layouts/HMWaterflowLayout.h"

#include "platform/ui/CollectionViewDataSource.h"

#include <QPointer>

#include <memory>

namespace kerav {

class BlogVo;
class CollectionView;

// The share home's third page: the current user's collected posts as cards
// in a two-column waterfall, ten at a time.
class CollectionShareViewController : public ViewController,
                                      public CollectionViewDataSource,
                                      public CollectionViewDelegate,
                                      public HMWaterflowLayoutDelegate,
                                      public StoreCollectionCellDelegate
{
    Q_OBJECT
public:
    // How far above the top a drag must be released to reload.
    static constexpr double kPullToRefresh = 60;

    CollectionShareViewController();
    ~CollectionShareViewController() override;

    void setShareHomeViewController(ShareHomeViewController *home) { shareHomeViewController = home; }
    // Becomes null when the home screen is destroyed; this page's own navigation controller is
    // used then.
    QPointer<ShareHomeViewController> shareHomeViewController;

    // Position is the item number in the grid, so a change needs a reload.
    QList<std::shared_ptr<BlogVo>> aryShare;
    // The page the next request asks for, counted from 1.
    qint64 nPage = 1;
    double fCellWidth = 0;
    // Null until viewDidLoad() has run.
    CollectionView *collectionViewStore = nullptr;
    // Owned by the grid; this is only a view of it.
    HMWaterflowLayout *waterFlowLayout = nullptr;
    bool hasNoMoreData() const { return m_noMoreData; }
    bool isLoading() const { return m_pending != 0; }

    void loadNewData(bool refresh);
    void refreshSkin();

    void cancelStoreCollection(const std::shared_ptr<BlogVo> &blog) override;
    double waterflowLayout(HMWaterflowLayout *layout, double heightForWidth, int item) override;
    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void initData();
    void scrolled();

    // Number of the newest request.
    quint64 m_serial = 0;
    // Serial of the request being waited for, or 0 when idle.
    quint64 m_pending = 0;
    bool m_noMoreData = false;
};

} // namespace kerav
