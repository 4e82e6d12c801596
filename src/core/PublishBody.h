#pragma once

#include "core/Html.h"
#include "core/text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTextDocument;

namespace kerav {

class PublishVo;
class UploadFileVo;

// How a composed body with inline pictures becomes the HTML body of a share
// or an answer. Static members only.
class PublishBody
{
public:
    PublishBody() = delete;

    // The picture runs of body, in text order: each attachment character is
    // one run; paths gets the attachment's local picture file.
    static void collectPictureRuns(const QTextDocument &body, QList<TextRange> &ranges, QStringList &paths);

    // The HTML of a plain text whose ranges are replaced by tags (range i by
    // tag i): the text between them is typed text (Html::typed). None when
    // the ranges are not in order inside the text or do not match the tags
    // in number.
    static std::optional<Html> htmlBody(const QString &text, const QList<TextRange> &ranges,
                                        const QList<Html> &tags);
    // Reads the post's body (attriContent, when set): its picture runs and
    // files, and streamContent, its HTML at once when it holds no picture,
    // else once its pictures are uploaded (applyUploadedPictures).
    static void readBody(PublishVo &post);

    // After the body's pictures were uploaded (files in imgList order): puts
    // each picture's tag in place of its run of attriContent, makes
    // attriContent that HTML and streamContent the HTML followed by
    // " <br /> ". False, and nothing changed, without attriContent or when
    // the files do not match the runs.
    static bool applyUploadedPictures(PublishVo &post, const QList<std::shared_ptr<UploadFileVo>> &files);
};

} // namespace kerav
