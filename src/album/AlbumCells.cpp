/*
 * Fills the two kinds of grid cell for albums, one for a folder and one for a single picture. Each
 * constructor builds and places the views once, an init method fills them for an item, and
 * prepareForReuse empties them before the cell serves another. Both put the picture inside a
 * border view through framed and then size the pair with place, in that order.
 */
#include "album/AlbumCells.h"
#include "album/AlbumColors.h"

#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumInfoVO.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Views.h"

#include <QUrl>

namespace kerav {

namespace {

QColor borderColor()
{
    return SkinManage::dayColorOr(QColor(221, 221, 221), QStringLiteral("Wire_Frame_Color"));
}

// The picture's frame: a 1-point border drawn by the view behind it.
QWidget *framed(QWidget *parent, ImageView *image)
{
    // The image is moved into the border view, which then owns it as its Qt parent.
    auto *border = Views::makeView(parent, QRectF(), borderColor());
    image->setParent(border);
    return border;
}

void place(ImageView *image, const QRectF &frame)
{
    // Relies on framed having run, as the image's parent is taken to be its border. A frame of 100
    // by 100 leaves the image 98 by 98 at (1, 1), so one point of border shows on each side.
    Views::setFrame(image->parentWidget(), frame);
    Views::setFrame(image, QRectF(1, 1, frame.width() - 2, frame.height() - 2));
}

} // namespace

AlbumFolderListCell::AlbumFolderListCell() : CollectionViewCell(kReuseIdentifier)
{
    auto *cover = new ImageView;
    cover->setCornerRadius(5);
    cover->setContentMode(ImageView::ScaleAspectFill);
    // The rounded cover draws its own border: a square one behind would show at its corners.
    Views::setBackgroundColor(framed(contentView(), cover), FixedColors::kClear);
    cover->setBorder(1, borderColor());
    Views::setBackgroundColor(cover, AlbumColors::page());
    imgViewAlbum = cover;
    place(imgViewAlbum, QRectF(30, 10, 100, 100));

    folderNameLabel = new Label(contentView());
    QFont font = folderNameLabel->font();
    font.setPixelSize(16);
    font.setBold(true);
    folderNameLabel->setFont(font);
    folderNameLabel->setAlignment(Qt::AlignCenter);
    folderNameLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2;")
            .arg(AlbumColors::title().name(), FixedColors::css(FixedColors::kClear)));
    // Centred under the cover.
    Views::setFrame(folderNameLabel, QRectF(15, 120, 130, 20));

    btnDel = new Button(contentView());
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setImage(SkinManage::imageNamed(QStringLiteral("btn_photo_album_del")));
    btnDel->hide();
    connect(btnDel, &Button::clicked, this, [this] {
        // prepareForReuse drops the album, so a click on an emptied cell emits nothing.
        if (m_albumInfo)
            emit deleteRequested(m_albumInfo);
    });
    // The grid's page shows through, and the pressed look under the content.
    setSelectedBackgroundColor(AlbumColors::pressedCell());
}

void AlbumFolderListCell::initWithAlbumInfo(const std::shared_ptr<AlbumInfoVO> &album, bool deletable)
{
    m_albumInfo = album;
    const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_album_bk"));
    ImageLoader::shared().loadInto(imgViewAlbum, QUrl(album ? album->strAlbumImage : QString()), placeholder);
    const QString name = album ? album->albumFolderName : QString();
    // The name is cut to the width and font set in the constructor, so both must be set before
    // this runs. The tooltip keeps the full name.
    folderNameLabel->setText(
        folderNameLabel->fontMetrics().elidedText(name, Qt::ElideRight, int(folderNameLabel->width())));
    folderNameLabel->setToolTip(PlainText::forToolTip(name));
    // The button reaches past the cover's corner, inside the cell.
    Views::setFrame(btnDel, QRectF(110, 0, 40, 40));
    btnDel->setVisible(deletable);
    // The button covers x 110 to 150 and the cover x 30 to 130, so they overlap and the button has
    // to lie on top to be seen and clicked whole.
    btnDel->raise();
}

void AlbumFolderListCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    m_albumInfo.reset();
    // Cancelled before the image is cleared, so that a load still running for the old album does
    // not fill the cell after it has moved on.
    ImageLoader::shared().cancel(imgViewAlbum);
    imgViewAlbum->setImage(QPixmap());
    folderNameLabel->clear();
    btnDel->hide();
}

AlbumImageListCell::AlbumImageListCell() : CollectionViewCell(kReuseIdentifier)
{
    imgViewPhoto = new ImageView;
    imgViewPhoto->setContentMode(ImageView::ScaleAspectFill);
    framed(contentView(), imgViewPhoto);
    Views::setBackgroundColor(imgViewPhoto, AlbumColors::page());
    // The picture itself gets 67 by 67 of these 69 points, the rest being its border.
    place(imgViewPhoto, QRectF(4, 4, 69, 69));
    setSelectedBackgroundColor(AlbumColors::pressedCell());
}

void AlbumImageListCell::initWithAlbumImageInfoVO(const std::shared_ptr<AlbumImageInfoVO> &photo)
{
    ImageLoader::shared().loadInto(imgViewPhoto, QUrl(photo ? photo->imageMinUrl : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_image")));
}

void AlbumImageListCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    // Same order as in the folder cell: stop the load first, then empty the picture.
    ImageLoader::shared().cancel(imgViewPhoto);
    imgViewPhoto->setImage(QPixmap());
}

} // namespace kerav
