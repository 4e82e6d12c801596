#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/TableViewCell.h"
#include "ui/layouts/HMWaterflowLayout.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kerav {

class BlogVo;
class CollectionView;
class ProfileCollectionReusableView;
class UserVo;

// The screen that holds the row keeps the row's height: the row measures its
// grid and hands a new height back.
class ProfileCollectionRowHost
{
public:
    virtual ~ProfileCollectionRowHost() = default;
    virtual qint64 collectionRowHeight() const = 0;
    virtual void setCollectionRowHeight(qint64 height) = 0;
    // A card was tapped: the screen opens its share.
    virtual void openCollectedShare(const std::shared_ptr<BlogVo> &blog) = 0;
};

// The one row of a profile's collected shares: a two-column waterfall of
// cards, whose content height the row hands back to the profile page.
class UserProfileCollectionCell : public TableViewCell,
                                  public CollectionViewDataSource,
                                  public CollectionViewDelegate,
                                  public HMWaterflowLayoutDelegate
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("UserProfileCollectionCell");
    using BlogList = QList<std::shared_ptr<BlogVo>>;

    explicit UserProfileCollectionCell(QWidget *parent = nullptr);
    ~UserProfileCollectionCell() override;

    // The screen that opens the cards' shares and keeps the row's height;
    // owner guards host (the same object, as a QObject).
    void setHost(QObject *owner, ProfileCollectionRowHost *host);
    double fCellWidth = 0;

    // The profile's user; the head panel shows when its collection is private.
    void setUserVo(const std::shared_ptr<UserVo> &user);
    const std::shared_ptr<UserVo> &userVo() const { return m_user; }
    ProfileCollectionReusableView *headerView() const { return m_header; }
    ProfileCollectionRowHost *host() const { return m_hostOwner ? m_host : nullptr; }

    // The shares shown; a removal is told by shareRemoved.
    void setData(const std::shared_ptr<BlogList> &shares);
    const std::shared_ptr<BlogList> &aryShare() const { return m_shares; }
    CollectionView *collectionViewStore() const { return m_collection; }

    // The content height changed: tell the page when the row's height is new.
    void contentSizeChanged();
    // How many times the row asked the page to reload.
    int parentReloadCount() const { return m_reloads; }

    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;
    double waterflowLayout(HMWaterflowLayout *layout, double heightForWidth, int item) override;
    // A card's share is no longer collected.
    void cancelStoreCollection(const std::shared_ptr<BlogVo> &blog);

signals:
    // A share left the row: the page's list drops it too.
    void shareRemoved(const std::shared_ptr<BlogVo> &blog);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QObject> m_hostOwner;
    ProfileCollectionRowHost *m_host = nullptr;
    void reload();
    void layoutHeader();

    std::shared_ptr<UserVo> m_user;
    std::shared_ptr<BlogList> m_shares;
    ProfileCollectionReusableView *m_header = nullptr;
    CollectionView *m_collection = nullptr;
    HMWaterflowLayout *m_layout = nullptr;
    int m_reloads = 0;
};

} // namespace kerav
