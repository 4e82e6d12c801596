#pragma once

#include "platform/ui/CollectionViewDataSource.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace kerav {

class BlogVo;
class CollectionView;
class StackedCardLayout;

// The top shares as a carousel of cards above the all-shares list; the card
// nearest the middle is in front; tapped, it asks its list to open its share.
class ShareCoverFlowView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeight = 208;

    // Builds the carousel and starts loading the top shares.
    explicit ShareCoverFlowView(const QRectF &frame, QWidget *parent = nullptr);
    ~ShareCoverFlowView() override;

    QList<std::shared_ptr<BlogVo>> aryHotShare;
    CollectionView *collectionViewShare = nullptr;
    StackedCardLayout *carouselViewLayout = nullptr;

    // The front card: the visible card with the greatest stacking order.
    std::optional<int> curIndexPath() const;
    // The offset that brings the card to the middle.
    double centredOffset(int item) const;
    void refreshSkin();
    // The cards of the shares that rows also show become those rows'
    // records, so that what a detail changes shows on both.
    void shareRecordsWith(const QList<std::shared_ptr<BlogVo>> &rows);
    // The cards again, as their records now stand; deleted (by identity)
    // goes.
    void reloadCards(const std::shared_ptr<BlogVo> &deleted = nullptr);

    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;
    bool shouldSelectItem(CollectionView *collectionView, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;

signals:
    void shareSelected(const std::shared_ptr<kerav::BlogVo> &blog);
    // The top shares are in.
    void sharesLoaded();

private:
    void initView();
    void initData();
};

} // namespace kerav
