#pragma once

#include <QString>

namespace kerav {

class UploadFileVo;

// Business rules that several features share. Static members only.
class BusinessCommon
{
public:
    BusinessCommon() = delete;

    // The picture tag of an uploaded picture in a post's HTML body: "src" is
    // the middle-size picture, "img-max" the full-size one the detail page
    // opens. Every value is escaped for an HTML attribute.
    static QString getHtmlImgByImageURL(const UploadFileVo &file);

    // The push tags {"1"} and the current user's login account as alias for
    // this device; nothing is awaited.
    static void setJPUSHAliasAndTags();
    // No tags and the empty alias.
    static void clearJPUSHAliasAndTags();
};

} // namespace kerav
