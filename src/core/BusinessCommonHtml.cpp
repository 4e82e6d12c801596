#include "core/BusinessCommon.h"

#include "core/model/UploadFileVo.h"

namespace kerav {

Html BusinessCommon::getHtmlImgByImageURL(const UploadFileVo &file)
{
    // Four pieces, each with a space before and after.
    return Html::markup(" <img data-img-id=\"%1\"  src=\"%2\"  img-max=\"%3\"  "
                        "style=\"max-width:100%;padding:0px;\" /> ",
                        {file.strID, file.strDomain + file.strMidURL, file.strDomain + file.strURL});
}

} // namespace kerav
