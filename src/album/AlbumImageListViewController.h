#pragma once

#include "platform/picker/PickedImage.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

namespace kerav {

class AlbumImageListModel;
class AlbumInfoVO;
class CollectionView;
class ImagePicker;

// The pictures of one album in a grid; a tap shows them full screen, and
// my albums take up to nine pictures from the photo library.
class AlbumImageListViewController : public QNavigationViewController,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate
{
    Q_OBJECT
public:
    AlbumImageListViewController(const std::shared_ptr<AlbumInfoVO> &album, int albumType,
                                 QWidget *parent = nullptr);
    ~AlbumImageListViewController() override;

    AlbumImageListModel *model() const { return m_model; }
    CollectionView *collectionViewImageList() const { return m_grid; }

    void uploadImage();
    // The picker's answer: at most nine go up.
    void imagesPicked(const PickedImageList &images);
    void backButtonClicked() override;

    int numberOfItems(CollectionView *collectionView) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, int item) override;
    void didSelectItem(CollectionView *collectionView, int item) override;

protected:
    void viewDidLoad() override;

private:
    AlbumImageListModel *m_model = nullptr;
    CollectionView *m_grid = nullptr;
    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
