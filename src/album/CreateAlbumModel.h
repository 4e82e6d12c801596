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
    // in flight (isSending(), from here or from this form left before); the
    // album grids read their albums again once it is made.
    void create(const QString &name);

signals:
    void created();
};

} // namespace kerav
