#pragma once

namespace kerav {

class CollectionView;
class CollectionViewCell;

// What a collection view shows: one section of items.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfItems(CollectionView *collectionView) = 0;
    // Asks collectionView->dequeueReusableCell(identifier) first and makes a
    // new cell only when that gives none. The view takes the cell.
    virtual CollectionViewCell *cellForItem(CollectionView *collectionView, int item) = 0;
};

// How a collection view reacts. Every operation is optional.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;

    virtual bool shouldSelectItem(CollectionView *collectionView, int item) { return true; }
    virtual void didSelectItem(CollectionView *collectionView, int item) {}
};

} // namespace kerav
