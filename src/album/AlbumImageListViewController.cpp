/*
 * Shows one album's pictures in a grid, opens the full-screen viewer on a tap and hands picked
 * pictures to the model. The AlbumImageListModel holds the data; viewDidLoad() makes the grid
 * before the first load, and photosChanged reloads it. An upload runs from uploadImage() through
 * the picker to imagesPicked() and on to the model, which loads the album again after success.
 * Going back tells the model first, so that the folder grid can hear of new pictures.
 */
#include "album/AlbumImageListViewController.h"
#include "album/AlbumColors.h"

#include "album/AlbumCells.h"
#include "album/AlbumGridLayout.h"
#include "album/AlbumImageListModel.h"
#include "core/Globals.h"
#include "core/model/AlbumImageInfoVO.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"

namespace kerav {

AlbumImageListViewController::AlbumImageListViewController(const std::shared_ptr<AlbumInfoVO> &album,
                                                           int albumType, QWidget *parent)
    : QNavigationViewController(parent), m_model(new AlbumImageListModel(album, albumType, this))
{
    setTitle(m_model->title());
    followModelCallsSmall(m_model, this);
    connect(m_model, &AlbumImageListModel::photosChanged, this, [this] {
        if (m_grid)
            m_grid->reloadData();
    });
}

AlbumImageListViewController::~AlbumImageListViewController()
{
    // The grid lives under view() and calls this screen as source and delegate, so both are
    // cleared while this part of the object still exists.
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        m_grid->setDelegate(nullptr);
    }
}

void AlbumImageListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(view(), AlbumColors::page());
    // Hiding the button is not the only guard: the model's upload() tests canUpload() again.
    if (m_model->canUpload()) {
        Button *upload =
            Utils::buttonWithTitle(QStringLiteral("上传图片"), Utils::getNavRightBtnFrame({140, 76}), this,
                                   [this] { uploadImage(); });
        upload->setObjectName(QStringLiteral("btnUploadImage"));
        setRightBarButton(upload);
    }
    setTopNavBarTitle(m_model->title());
    // Inset by 6 on each side, hence the 12 off both lengths. On a screen 375 wide that leaves
    // 363, which holds 4 columns of 77 with 55 over at the right.
    m_grid = makeAlbumGrid(
        view(), QStringLiteral("collectionViewImageList"), QSizeF(77, 77),
        QRectF(6, NAV_BAR_HEIGHT + 6, kScreenWidth - 12, kScreenHeight - NAV_BAR_HEIGHT - 12), this);
    // The grid was added last and would cover the top bar and the waiting image.
    if (viewTop)
        viewTop->raise();
    if (imgViewWaiting)
        imgViewWaiting->raise();
    m_model->load();
}

void AlbumImageListViewController::uploadImage()
{
    // The model silently turns away a second upload while one is running, so the picker is not
    // opened for pictures that would be lost.
    if (m_model->isUploading())
        return;
    PicturePicking::present(m_picker, this, ImagePicker::SourceTypePhotoLibrary, true,
                            [this](const PickedImageList &images) { imagesPicked(images); });
}

void AlbumImageListViewController::imagesPicked(const PickedImageList &images)
{
    // Going over the limit brings a notice, not a refusal: of 12 pictures the first 9 go on.
    if (images.size() > AlbumImageListModel::kMaxPick)
        Common::bubbleTip(QStringLiteral("最多选择9张照片"), view());
    QList<QImage> pictures;
    // A null image would make writeUploads() give up the whole batch, so it is left out here. The
    // cut to nine comes first: with 12 picked and one null among the first nine, 8 go up. If none
    // is left, upload() returns at once.
    for (const PickedImage &picked : images.mid(0, AlbumImageListModel::kMaxPick))
        if (!picked.image.isNull())
            pictures.append(picked.image);
    m_model->upload(pictures);
}

void AlbumImageListViewController::backButtonClicked()
{
    // Comes before the base's back, which may take this screen down and with it the model, its
    // child.
    m_model->leave();
    QNavigationViewController::backButtonClicked();
}

int AlbumImageListViewController::numberOfItems(CollectionView *)
{
    return int(m_model->photos().size());
}

CollectionViewCell *AlbumImageListViewController::cellForItem(CollectionView *collectionView, int item)
{
    auto *cell = collectionView->reusableCell<AlbumImageListCell>([] { return new AlbumImageListCell; });
    // value() passes a null pointer to the cell when the index is outside the list.
    cell->initWithAlbumImageInfoVO(m_model->photos().value(item));
    return cell;
}

void AlbumImageListViewController::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    // The viewer counts its own entries, not the grid's cells, so the index is translated. A
    // picture that lacks a usable address has no entry, and a tap on it only deselects the cell.
    const int start = m_model->viewerIndex(item);
    if (start < 0 || !navigationController())
        return;
    QList<QVariantList> images;
    // Each pair keeps the order full picture, then small one.
    for (const auto &entry : m_model->viewerList())
        images.append(QVariantList{entry.full, entry.small});
    auto *viewer = new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(images), start);
    viewer->setBShowToolBarBtn(true);
    QVariantList records;
    for (const auto &photo : m_model->photos())
        records.append(QVariant::fromValue(photo));
    viewer->setAryImageVo(records);
    navigationController()->pushViewController(viewer, true);
}

} // namespace kerav
