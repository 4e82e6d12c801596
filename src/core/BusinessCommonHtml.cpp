#include "core/BusinessCommon.h"

#include "core/model/UploadFileVo.h"

namespace kerav {

QString BusinessCommon::getHtmlImgByImageURL(const UploadFileVo &file)
{
    // Four pieces, each with a space before and after.
    return QStringLiteral(" <img data-img-id=\"%1\"  src=\"%2\"  img-max=\"%3\"  "
                          "style=\"max-width:100%;padding:0px;\" /> ")
        .arg(file.strID.toHtmlEscaped(), (file.strDomain + file.strMidURL).toHtmlEscaped(),
             (file.strDomain + file.strURL).toHtmlEscaped());
}

} // namespace kerav
