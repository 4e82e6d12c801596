/*
 * Turns a composed body with inline pictures into HTML in two steps. readBody records where each
 * picture sits and which file it shows, and gives the HTML at once when there is none;
 * applyUploadedPictures later swaps the recorded runs for image tags. The ranges are positions in
 * the document, so its text must stay unchanged between the two calls.
 */
#include "core/PublishBody.h"

#include "core/BusinessCommon.h"
#include "core/model/PublishVo.h"
#include "core/model/UploadFileVo.h"
#include "core/text/SYTextAttachment.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kerav {

namespace {

constexpr QChar kObjectCharacter(0xFFFC);

} // namespace

void PublishBody::collectPictureRuns(const QTextDocument &body, QList<TextRange> &ranges, QStringList &paths)
{
    ranges.clear();
    paths.clear();
    for (QTextBlock block = body.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto attachment = SYTextAttachment::fromFormat(fragment.charFormat());
            if (!attachment)
                continue;
            // Equal formats side by side share a fragment: each object
            // character is a picture of its own.
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) != kObjectCharacter)
                    continue;
                // fragment.position() counts from the start of the document with one place for
                // each block separator. toPlainText() puts one newline there, so the same offset
                // fits the plain text that htmlBody cuts up.
                ranges.append(TextRange{fragment.position() + i, 1});
                paths.append(attachment->strImagePath);
            }
        }
    }
}

std::optional<Html> PublishBody::htmlBody(const QString &text, const QList<TextRange> &ranges,
                                          const QList<Html> &tags)
{
    if (ranges.size() != tags.size())
        return std::nullopt;
    qsizetype done = 0;
    for (const TextRange &range : ranges) {
        // In a text of 5 characters the ranges {1,1} and {3,1} pass, with done going 0, 2, 4. In
        // the reverse order {1,1} fails, because 1 lies before 4.
        if (range.location < done || range.length < 0 || range.end() > text.size())
            return std::nullopt;
        done = range.end();
    }
    // Built front to back; the same as splicing the tags in from the last
    // range to the first, where each earlier range keeps its place.
    Html html;
    qsizetype at = 0;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        html += Html::typed(text.mid(at, ranges.at(i).location - at));
        html += tags.at(i);
        at = ranges.at(i).end();
    }
    html += Html::typed(text.mid(at));
    return html;
}

void PublishBody::readBody(PublishVo &post)
{
    if (!post.attriContent)
        return;
    collectPictureRuns(*post.attriContent, post.aryAttriRange, post.imgList);
    post.streamContent = post.imgList.isEmpty() ? Html::typed(post.attriContent->toPlainText()) : Html();
}

bool PublishBody::applyUploadedPictures(PublishVo &post, const QList<std::shared_ptr<UploadFileVo>> &files)
{
    if (!post.attriContent || files.size() != post.aryAttriRange.size())
        return false;
    QList<Html> tags;
    for (const auto &file : files) {
        if (!file)
            return false;
        tags.append(BusinessCommon::getHtmlImgByImageURL(*file));
    }
    const std::optional<Html> html = htmlBody(post.attriContent->toPlainText(), post.aryAttriRange, tags);
    if (!html)
        return false;
    // Nothing in the post is written above this point, so each earlier return leaves it as it was.
    // The recorded ranges belong to the old text and do not fit the new one.
    post.attriContent->setPlainText(html->text());
    post.streamContent = *html + Html::markup(" <br /> ");
    return true;
}

} // namespace kerav
