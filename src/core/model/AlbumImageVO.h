#pragma once

#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumInfoVO.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// One photo album with its pictures.
class AlbumImageVO
{
public:
    std::shared_ptr<AlbumInfoVO> albumInfo;
    QString userID;
    QList<std::shared_ptr<AlbumImageInfoVO>> imageList;
};

} // namespace kerav
