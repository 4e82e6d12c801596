#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class AlbumInfoVO;

// One grid of album folders without views: 0 my albums, 1 public albums, 2
// a user's albums, 3 a group's albums (nothing lists them). Reloads on the
// two album notifications; deletes with the question the screen asks.
class AlbumFolderListModel : public ServerModel
{
    Q_OBJECT
public:
    explicit AlbumFolderListModel(int albumType, QObject *parent = nullptr);
    ~AlbumFolderListModel() override;

    int albumType() const { return m_type; }
    // A user's grid (type 2) lists this user.
    void setUser(const QString &userID, const QString &userName);
    QString groupID;
    QString title() const;

    const QList<std::shared_ptr<AlbumInfoVO>> &folders() const { return m_folders; }
    // Only my albums that are not a default album can be deleted.
    bool canDelete(const AlbumInfoVO &album) const;
    static QString deleteQuestion(const AlbumInfoVO &album);

    void load();
    void remove(const std::shared_ptr<AlbumInfoVO> &album);

signals:
    void foldersChanged();

private:
    int m_type = 0;
    QString m_userID;
    QString m_userName;
    QList<std::shared_ptr<AlbumInfoVO>> m_folders;
};

} // namespace kerav
