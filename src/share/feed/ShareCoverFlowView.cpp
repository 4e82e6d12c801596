/*
 * Fetches the top shares on construction and feeds them to a collection view as stacked cards. The
 * reply fills aryHotShare, which the data source methods read, so a change to that list shows only
 * after reloadData. A tap is judged by stacking order: the front card goes on to be selected and
 * emitted, while another card is only scrolled to the middle.
 */
#include "share/feed/ShareCoverFlowView.h"

#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderShare.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Views.h"
#include "share/feed/ShareCoverFlowCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/layouts/StackedCardLayout.h"

namespace kerav {

ShareCoverFlowView::ShareCoverFlowView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    // The frame comes first because initView takes the card and carousel widths from width().
    Views::setFrame(this, frame);
    initView();
    initData();
}

ShareCoverFlowView::~ShareCoverFlowView()
{
    // The collection view is a child widget and outlives this body, so it is detached before it
    // could call back into a half-destroyed object.
    collectionViewShare->setDataSource(nullptr);
    collectionViewShare->setDelegate(nullptr);
}

void ShareCoverFlowView::initView()
{
    auto layout = std::make_unique<StackedCardLayout>(2);
    layout->itemSize = QSizeF(width() - 54, 184);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; from then on
    // the layout belongs to the collection view.
    carouselViewLayout = layout.get();
    collectionViewShare = new CollectionView(std::move(layout), this);
    collectionViewShare->setGeometry(0, 0, width(), int(kHeight));
    collectionViewShare->setScrollsToTop(false);
    collectionViewShare->setAutoFillBackground(true);
    Views::setBackgroundColor(collectionViewShare, SkinManage::colorNamed(QStringLiteral("Share_Flow_BK")));
    collectionViewShare->setDataSource(this);
    collectionViewShare->setDelegate(this);
}

void ShareCoverFlowView::initData()
{
    aryHotShare.clear();
    ServerProvider::getTopShareList(tippingCall(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
        const auto shares = listOf<BlogVo>(info->data);
        if (!shares.isEmpty())
            aryHotShare = shares;
        collectionViewShare->reloadData();
        collectionViewShare->setContentOffset(QPointF(centredOffset(0), 0));
        emit sharesLoaded();
    }));
}

void ShareCoverFlowView::shareRecordsWith(const QList<std::shared_ptr<BlogVo>> &rows)
{
    bool changed = false;
    for (std::shared_ptr<BlogVo> &card : aryHotShare) {
        for (const std::shared_ptr<BlogVo> &row : rows) {
            // Records match by stream id. An empty id matches nothing, and a row that is already
            // the card's own record counts as no change.
            if (row && card && row != card && !row->streamId.isEmpty() && row->streamId == card->streamId) {
                card = row;
                changed = true;
                break;
            }
        }
    }
    if (changed)
        collectionViewShare->reloadData();
}

void ShareCoverFlowView::reloadCards(const std::shared_ptr<BlogVo> &deleted)
{
    if (deleted)
        aryHotShare.removeAll(deleted);
    collectionViewShare->reloadData();
}

double ShareCoverFlowView::centredOffset(int item) const
{
    // In a view 375 wide the cards are 321 wide: item 0 gives 160.5 - 187.5 = -27 and item 1 gives
    // 294, so a negative offset is normal for the first card.
    const double w = carouselViewLayout->itemSize.width();
    return w * item + w / 2 - collectionViewShare->width() / 2.0;
}

std::optional<int> ShareCoverFlowView::curIndexPath() const
{
    std::optional<int> front;
    int best = 0;
    for (int item : collectionViewShare->indexPathsForVisibleItems()) {
        const auto attrs = collectionViewShare->layoutAttributesForItem(item);
        // The first card with attributes is taken whatever its zIndex, so negative orders work
        // too; on a tie the earlier one stays.
        if (attrs && (!front || attrs->zIndex > best)) {
            front = item;
            best = attrs->zIndex;
        }
    }
    return front;
}

void ShareCoverFlowView::refreshSkin()
{
    Views::setBackgroundColor(collectionViewShare, SkinManage::colorNamed(QStringLiteral("Share_Flow_BK")));
    collectionViewShare->reloadData();
}

int ShareCoverFlowView::numberOfItems(CollectionView *)
{
    return int(aryHotShare.size());
}

CollectionViewCell *ShareCoverFlowView::cellForItem(CollectionView *collectionView, int item)
{
    auto *cell = static_cast<ShareCoverFlowCell *>(
        collectionView->dequeueReusableCell(ShareCoverFlowCell::kReuseIdentifier));
    if (!cell)
        cell = new ShareCoverFlowCell;
    cell->setEntity(aryHotShare.value(item));
    return cell;
}

bool ShareCoverFlowView::shouldSelectItem(CollectionView *collectionView, int item)
{
    const auto front = curIndexPath();
    // With no visible card, front is empty and equals no item, so the tap scrolls.
    if (front == item)
        return true;
    // The tapped card comes to rest in the middle, fully opaque.
    collectionView->setContentOffset(QPointF(centredOffset(item), 0), true);
    return false;
}

void ShareCoverFlowView::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, false);
    emit shareSelected(aryHotShare.value(item));
}

} // namespace kerav
