#pragma once

#include "ui/models/ServerModel.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace kerav {

class AlbumImageInfoVO;
class AlbumInfoVO;

// The pictures of one album without views: the grid, the viewer's list and
// the upload of picked pictures into one of my albums (type 0).
class AlbumImageListModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kMaxPick = 9;

    // One viewer entry: the full picture, then the small one.
    struct ViewerEntry
    {
        QUrl full;
        QUrl small;
    };

    AlbumImageListModel(const std::shared_ptr<AlbumInfoVO> &album, int albumType, QObject *parent = nullptr);
    ~AlbumImageListModel() override;

    int albumType() const { return m_type; }
    QString title() const;
    bool canUpload() const { return m_type == 0; }
    bool uploaded() const { return m_uploaded; }
    bool isUploading() const { return m_uploading; }

    const QList<std::shared_ptr<AlbumImageInfoVO>> &photos() const { return m_photos; }
    const QList<ViewerEntry> &viewerList() const { return m_viewer; }
    // The viewer's index of a grid cell; -1 for a picture the viewer lacks.
    int viewerIndex(int gridIndex) const;

    // The escaped entries of the pictures that have both addresses; the
    // records are left as they are.
    static QList<ViewerEntry> viewerEntries(const QList<std::shared_ptr<AlbumImageInfoVO>> &photos,
                                            QList<int> *gridIndexes = nullptr);
    // The size a picture is uploaded at: 1024 wide when both sides exceed 1200.
    static QSize uploadSize(const QSize &size);
    // Scales and writes the pictures as JPEG (quality 0.8) into folder, named
    // by the time and their 1-based place; the paths in pick order, or none
    // when one could not be written.
    static QStringList writeUploads(const QList<QImage> &images, const QString &folder);

    void load();
    // Uploads the picked pictures (at most nine); they are scaled and written
    // off the main thread into a folder of this upload's own, and go up even
    // when the album is left meanwhile.
    void upload(const QList<QImage> &images);
    // Leaving the screen: after an upload the my-albums grid reloads.
    void leave();

signals:
    void photosChanged();
    void uploadFinished(bool ok);

private:
    std::shared_ptr<AlbumInfoVO> m_album;
    int m_type = 0;
    bool m_uploaded = false;
    bool m_left = false;
    bool m_uploading = false;
    QList<std::shared_ptr<AlbumImageInfoVO>> m_photos;
    QList<ViewerEntry> m_viewer;
    QList<int> m_viewerGrid;
};

} // namespace kerav
