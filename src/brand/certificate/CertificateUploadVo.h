#pragma once

#include "core/model/AttachmentVo.h"

#include <QString>

#include <memory>

namespace kerav {

// One certificate type of the certificate tool and the photo taken for it.
class CertificateUploadVo
{
public:
    // 0 vehicle licence, 1 driving licence, 2 identity card.
    int nType = 0;
    QString strTypeName;
    // The photo: imgAttach the picture, strAttachLocalPath its JPEG file.
    std::shared_ptr<AttachmentVo> attach;
};

} // namespace kerav
