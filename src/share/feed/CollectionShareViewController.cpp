/*
 * Shows collected posts as a two-column waterfall and opens a post's detail when its card is
 * tapped. The model owns the paged list; the adapter ties that list to the grid, and this class
 * answers the layout's heights, the taps and the cards' cancel calls. initView has to run before
 * the first refresh, since it makes the grid and the adapter. Before loading, the grid pointers
 * are null, which resizeEvent and the destructor allow for.
 */
#include "share/feed/CollectionShareViewController.h"

#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/CollectionShareModel.h"
#include "share/feed/ShareHomeViewController.h"
#include "ui/lists/PagedCollectionAdapter.h"

namespace kerav {

// m_list reads m_model, which works because the header declares m_model first.
CollectionShareViewController::CollectionShareViewController()
    : m_model(new CollectionShareModel(this)), m_list(m_model->list())
{}

CollectionShareViewController::~CollectionShareViewController()
{
    // Child widgets are destroyed by the base class, after this part of the object is gone; a
    // delegate call at that point would reach a dead object. Both pointers are null if the screen
    // never loaded.
    if (collectionViewStore)
        collectionViewStore->setDelegate(nullptr);
    if (waterFlowLayout)
        waterFlowLayout->setDelegate(nullptr);
}

void CollectionShareViewController::viewDidLoad()
{
    initView();
    m_list->refresh();
}

void CollectionShareViewController::initView()
{
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    auto layout = std::make_unique<HMWaterflowLayout>();
    layout->setColCount(2);
    layout->setDelegate(this);
    // Kept as a plain pointer, because the next line gives the layout to the collection view.
    waterFlowLayout = layout.get();
    collectionViewStore = new CollectionView(std::move(layout), this);
    collectionViewStore->setGeometry(rect());
    collectionViewStore->setAutoFillBackground(true);
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    collectionViewStore->setDelegate(this);
    const double screenWidth = kScreenWidth > 0 ? kScreenWidth : width();
    // Two equal columns from what 24 and 7 leave of the width: a screen of 375 gives (375 - 31) /
    // 2 = 172. Set before the adapter is made, as waterflowLayout measures cards with it.
    fCellWidth = (screenWidth - 24 - 7) * 0.5;
    m_grid = new PagedCollectionAdapter(collectionViewStore, this, m_list);
    m_grid->setCell<BlogVo>([this](CollectionView *view, const std::shared_ptr<BlogVo> &blog, int) {
        auto *cell = static_cast<StoreCollectionCell *>(
            view->dequeueReusableCell(StoreCollectionCell::kReuseIdentifier));
        if (!cell)
            cell = new StoreCollectionCell;
        // Runs for new and reused cells alike, so a reused one takes on this post.
        cell->setEntity(blog);
        cell->setDelegate(this);
        return cell;
    });
}

QList<std::shared_ptr<BlogVo>> CollectionShareViewController::aryShare() const
{
    return m_model->shares();
}

void CollectionShareViewController::resizeEvent(QResizeEvent *)
{
    if (collectionViewStore)
        collectionViewStore->setGeometry(rect());
}

void CollectionShareViewController::loadNewData(bool refresh)
{
    if (refresh)
        m_list->refresh();
    else
        m_list->loadMore();
}

void CollectionShareViewController::refreshSkin()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    // Colours are set as cells are filled, so the grid is reloaded to bring in the new skin.
    collectionViewStore->reloadData();
}

void CollectionShareViewController::cancelStoreCollection(const std::shared_ptr<BlogVo> &blog)
{
    m_model->removeShare(blog);
}

// Measures with fCellWidth and ignores the width passed in. An index without a record gets height
// 0.
double CollectionShareViewController::waterflowLayout(HMWaterflowLayout *, double, int item)
{
    const auto blog = m_list->recordAt<BlogVo>(item);
    return blog ? StoreCollectionCell::heightFor(*blog, fCellWidth) : 0;
}

void CollectionShareViewController::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    const auto blog = m_list->recordAt<BlogVo>(item);
    // Null means there is no detail to show, and the tap ends here.
    auto *detail = ShareDetailViewController::makeFor(blog);
    if (!detail)
        return;
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
    // Inside the share home its navigation is used, otherwise this screen's own.
    NavigationController *navigation =
        shareHomeViewController ? shareHomeViewController->navigationController() : navigationController();
    if (!navigation) {
        // Nothing has taken the detail over yet, so it is freed here.
        delete detail;
        return;
    }
    navigation->pushViewController(detail, true);
}

} // namespace kerav
