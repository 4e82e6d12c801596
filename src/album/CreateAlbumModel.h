#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

namespace kerav {

// Creating one of my albums by its name, without views.
class CreateAlbumModel : public ServerModel
{
    Q_OBJECT
public:
    explicit CreateAlbumModel(QObject *parent = nullptr);

    // Why a name cannot be sent; empty when it can (it goes as typed).
    static QString refusal(const QString &name);

    // Sends the name unless it is refused (told as a tip) or a creation is
    // in flight; the album grids read their albums again once it is made.
    void create(const QString &name);
    // Whether a creation is out, sent from here or from this form left
    // before.
    static bool isCreateOut();

signals:
    void created();
    // A creation went out or was answered.
    void createOutChanged(bool out);
};

} // namespace kerav
