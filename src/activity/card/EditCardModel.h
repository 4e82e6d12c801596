#pragma once

#include "ui/models/ServerModel.h"

#include <QImage>
#include <QString>
#include <QUrl>

namespace kerav {

// The card editor page's photo without views: the picked picture cut
// square, written and uploaded, and the script that hands its address to
// the page.
class EditCardModel : public ServerModel
{
    Q_OBJECT
public:
    explicit EditCardModel(QObject *parent = nullptr);

    // The editor of the signed-in user's card.
    static QUrl pageUrl();

    // A picked picture: cut, written under the app's tmp folder and
    // uploaded; a picture that cannot be written is told as a tip.
    void photoPicked(const QImage &picture);
    // Uploads a written photo.
    void upload(const QString &path);

signals:
    // The photo is on the server: the script gives the page its address.
    void uploaded(const QString &pageScript);
};

} // namespace kerav
