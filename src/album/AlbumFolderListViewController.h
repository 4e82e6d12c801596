#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

namespace kerav {

class AlbumFolderListModel;
class AlbumInfoVO;
class CollectionView;
class PhotoAlbumViewController;

// A grid of album folders: my albums (with "创建相册"), the public albums, a
// user's or a group's. Inside the album home its back leaves the home.
class AlbumFolderListViewController : public QNavigationViewController,
                                      public CollectionViewDataSource,
                                      public CollectionViewDelegate
{
    Q_OBJECT
public:
    explicit AlbumFolderListViewController(int albumType, QWidget *parent = nullptr);
    // A group's albums (type 3).
    static AlbumFolderListViewController *initGroupAlbumWithID(const QString &groupID);
    ~AlbumFolderListViewController() override;

    // A user's grid (type 2) names its user; set before the view loads.
    void setUser(const QString &userID, const QString &userName);
    // Places the grid inside the album home, whose back it leaves.
    void setHome(PhotoAlbumViewController *home);

    AlbumFolderListModel *model() const { return m_model; }
    CollectionView *collectionViewAlbumList() const { return m_grid; }
    void refreshData();
    void setScrollsToTop(bool on);

    void backButtonClicked() override;

    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool insideHome() const;
    void deleteAlbum(const std::shared_ptr<AlbumInfoVO> &album);

    // 0 inside the album home, 1 pushed on its own.
    int fromViewToAlbumType = 1;
    QPointer<PhotoAlbumViewController> homeViewController;
    AlbumFolderListModel *m_model = nullptr;
    CollectionView *m_grid = nullptr;
};

} // namespace kerav
