#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace kerav {

class BlogVo;
class Button;
class ImageView;
class Label;
class StoreCollectionCell;
class TipNumLabel;

class StoreCollectionCellDelegate
{
public:
    virtual ~StoreCollectionCellDelegate() = default;
    // The server has cancelled the collection of the post.
    virtual void cancelStoreCollection(const std::shared_ptr<BlogVo> &blog) = 0;
};

// The card of a collected share in the two-column grid.
class StoreCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("StoreCollectionCell");

    explicit StoreCollectionCell(QWidget *parent = nullptr);

    // The card's height for a post at a card width.
    static double heightFor(const BlogVo &blog, double cellWidth);

    void setEntity(const std::shared_ptr<BlogVo> &blog);
    void setDelegate(StoreCollectionCellDelegate *delegate) { m_delegate = delegate; }
    std::shared_ptr<BlogVo> blogVo;

    // The cancel button's action.
    void cancelStoreShare();
    void prepareForReuse() override;

    ImageView *imgViewBK = nullptr;
    ImageView *imgViewType = nullptr;
    ImageView *imgViewPic = nullptr;
    TipNumLabel *lblPicNum = nullptr;
    Label *lblTitle = nullptr;
    Label *lblContent = nullptr;
    QWidget *viewSeperate = nullptr;
    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    Button *btnClear = nullptr;

protected:
    void layoutSubviews() override;

private:
    StoreCollectionCellDelegate *m_delegate = nullptr;
};

} // namespace kerav
