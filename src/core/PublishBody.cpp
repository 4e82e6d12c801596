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

QString escapedRun(QString run)
{
    run.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak :
         {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        run.replace(lineBreak, QLatin1Char('\n'));
    return run.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br />"));
}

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
                ranges.append(TextRange{fragment.position() + i, 1});
                paths.append(attachment->strImagePath);
            }
        }
    }
}

QString PublishBody::htmlBody(const QString &text, const QList<TextRange> &ranges, const QStringList &tags)
{
    if (ranges.size() != tags.size())
        return QString();
    qsizetype done = 0;
    for (const TextRange &range : ranges) {
        if (range.location < done || range.length < 0 || range.end() > text.size())
            return QString();
        done = range.end();
    }
    // Built front to back; the same as splicing the tags in from the last
    // range to the first, where each earlier range keeps its place.
    QString html = QStringLiteral("");
    html.reserve(text.size() + tags.size() * 160);
    qsizetype at = 0;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        html += escapedRun(text.mid(at, ranges.at(i).location - at));
        html += tags.at(i);
        at = ranges.at(i).end();
    }
    html += escapedRun(text.mid(at));
    return html;
}

QString PublishBody::typedHtml(const QString &text)
{
    return escapedRun(text);
}

void PublishBody::readBody(PublishVo &post)
{
    if (!post.attriContent)
        return;
    collectPictureRuns(*post.attriContent, post.aryAttriRange, post.imgList);
    post.streamContent = post.attriContent->toPlainText();
    if (post.imgList.isEmpty())
        post.streamContent = typedHtml(post.streamContent);
}

bool PublishBody::applyUploadedPictures(PublishVo &post, const QList<std::shared_ptr<UploadFileVo>> &files)
{
    if (files.size() != post.aryAttriRange.size())
        return false;
    QStringList tags;
    for (const auto &file : files) {
        if (!file)
            return false;
        tags.append(BusinessCommon::getHtmlImgByImageURL(*file));
    }
    const QString text = post.attriContent ? post.attriContent->toPlainText() : post.streamContent;
    const QString html = htmlBody(text, post.aryAttriRange, tags);
    if (html.isNull())
        return false;
    if (post.attriContent)
        post.attriContent->setPlainText(html);
    post.streamContent = html + QStringLiteral(" <br /> ");
    return true;
}

} // namespace kerav
