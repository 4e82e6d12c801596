#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class AlbumImageInfoVO;
class AlbumInfoVO;
class Button;
class ImageView;

// One album of a folder grid: its cover, its name and, where the album may
// be deleted, the delete button.
class AlbumFolderListCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AlbumFolderListCell");

    AlbumFolderListCell();

    void initWithAlbumInfo(const std::shared_ptr<AlbumInfoVO> &album, bool deletable);
    std::shared_ptr<AlbumInfoVO> album() const { return m_albumInfo; }
    void prepareForReuse() override;

    ImageView *imgViewAlbum = nullptr;
    QLabel *folderNameLabel = nullptr;
    Button *btnDel = nullptr;

signals:
    void deleteRequested(const std::shared_ptr<kerav::AlbumInfoVO> &album);

private:
    std::shared_ptr<AlbumInfoVO> m_albumInfo;
};

// One small picture of an album.
class AlbumImageListCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AlbumImageListCell");

    AlbumImageListCell();

    void initWithAlbumImageInfoVO(const std::shared_ptr<AlbumImageInfoVO> &photo);
    void prepareForReuse() override;

    ImageView *imgViewPhoto = nullptr;
};

} // namespace kerav
