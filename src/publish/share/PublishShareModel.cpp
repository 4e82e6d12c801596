/*
 * Holds a share while it is composed and turns it into a post to publish. The setters store what
 * the editors return and emit changed, so a screen can redraw from the getters. publish runs
 * check, builds a separate post with makePost, opens the publish with beginPublish and then either
 * sends at once or exports the video first. The post and the picture folder are shared with the
 * callbacks, so an upload or export can finish after this model has gone.
 */
#include "publish/share/PublishShareModel.h"

#include "core/PublishBody.h"
#include "core/model/PublishVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteVo.h"
#include "net/provider/ServerProviderPublish.h"
#include "publish/PublishFolder.h"
#include "publish/share/BodyDocument.h"
#include "video/VideoCaptureModel.h"
#include "video/VideoMerge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextDocument>

namespace kerav {

PublishShareModel::PublishShareModel(QObject *parent)
    : ComposerModel(Kind::Share, parent), m_folder(std::make_shared<PublishFolder>())
{}

PublishShareModel::~PublishShareModel()
{
    // Sent or thrown away, a recorded or exported video is not needed again;
    // one on its way is the publish's to remove.
    if (!isBusy())
        VideoCaptureModel::removeOwnVideo(m_video);
}

QString PublishShareModel::screenTitle() const
{
    return m_type == Share ? QStringLiteral("发分享") : QStringLiteral("发投票");
}

void PublishShareModel::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void PublishShareModel::setBody(const QTextDocument *body, const QString &video, const QString &link)
{
    // An empty body is stored as null, which is what hasContent and makePost test for. Otherwise
    // the model keeps its own copy and doesn't depend on the editor's document.
    if (BodyDocument::isEmpty(body))
        m_body.reset();
    else
        m_body = BodyDocument::copy(*body);
    // The old file goes only when the path has changed; handing back the same video must not
    // delete the file still in use.
    if (m_video != video)
        VideoCaptureModel::removeOwnVideo(m_video);
    m_video = video;
    m_link = link;
    emit changed();
}

void PublishShareModel::setVote(const std::shared_ptr<VoteVo> &vote)
{
    m_vote = vote;
    emit changed();
}

QString PublishShareModel::voteRemark() const
{
    if (!m_vote)
        return QString();
    return QStringLiteral("%1项(%2)")
        .arg(m_vote->aryVoteOption.size())
        .arg(m_vote->nVoteType == 0 ? QStringLiteral("单选") : QStringLiteral("多选"));
}

void PublishShareModel::setTags(const QList<std::shared_ptr<TagVo>> &tags)
{
    m_tags = tags;
    emit changed();
}

QString PublishShareModel::tagRowName() const
{
    QStringList names;
    for (const auto &tag : m_tags)
        if (tag)
            names << tag->strTagName;
    // Null tags were skipped above, so a list holding nothing else also shows the placeholder.
    return names.isEmpty() ? kTagPlaceholder : names.join(QStringLiteral("、"));
}

void PublishShareModel::setUsers(const QList<std::shared_ptr<UserVo>> &users)
{
    m_users = users;
    emit changed();
}

bool PublishShareModel::hasContent() const
{
    // A link equal to the one the opener attached doesn't count as content, since the user added
    // nothing by it.
    return !m_title.isEmpty() || m_body || !m_video.isEmpty() || m_vote || !m_tags.isEmpty() ||
           !m_users.isEmpty() || (!m_link.isEmpty() && m_link != m_linkStr);
}

QString PublishShareModel::check() const
{
    // The order decides which message is told: with neither title nor body, only the missing title
    // is reported.
    if (m_title.isEmpty())
        return kNoTitle;
    if (BodyDocument::isEmpty(m_body.get()))
        return kNoBody;
    if (m_type == Vote && !m_vote)
        return kNoVote;
    return QString();
}

// Builds a fresh post on each call and leaves the composer's state alone, so a failed attempt can
// be repeated from the same data.
std::shared_ptr<PublishVo> PublishShareModel::makePost() const
{
    auto post = std::make_shared<PublishVo>();
    if (m_type == Vote && m_vote) {
        // The request writes the uploaded addresses into the options: a copy
        // keeps the editor's local pictures for another attempt.
        auto vote = std::make_shared<VoteVo>(*m_vote);
        vote->aryVoteOption.clear();
        for (const auto &option : m_vote->aryVoteOption)
            if (option)
                vote->aryVoteOption << std::make_shared<VoteOptionVo>(*option);
        post->voteVo = vote;
    }
    if (m_body) {
        // The content has to be in the post before readBody, which is given nothing but the post
        // to work on.
        post->attriContent = BodyDocument::copy(*m_body);
        PublishBody::readBody(*post);
    }
    post->strVideoPath = m_video;
    for (const auto &tag : m_tags)
        if (tag)
            post->aryTag << tag->strID;
    for (const auto &user : m_users)
        if (user)
            post->aryAT << user->strUserID;
    post->streamTitle = m_title;
    post->strShareLink = m_link;
    post->streamComefrom = 2;
    return post;
}

void PublishShareModel::publish()
{
    if (isSending())
        return;
    const QString failure = check();
    if (!failure.isEmpty()) {
        tip(failure);
        return;
    }
    const std::shared_ptr<PublishVo> post = makePost();
    // The folder keeps the pictures until the uploads have read them; a
    // composer left meanwhile leaves its video to the publish.
    const WriteBlock block = beginPublish([post, folder = m_folder](const ServerReturnInfo &, bool left) {
        // The post is shared, so this path is read when the publish ends. If an export has
        // replaced the path by then, the exported file is the one removed.
        if (left)
            VideoCaptureModel::removeOwnVideo(post->strVideoPath);
    });
    // No video, or one in the app's own video files, needs no export and is sent straight away.
    if (m_video.isEmpty() || VideoCaptureModel::isOwnVideo(m_video)) {
        ServerProvider::publishShare(post, block);
        return;
    }
    const QString output = VideoCaptureModel::uniqueFile(QStringLiteral("Choosed.mp4"));
    // Belongs to the application, not to this model, so closing the composer doesn't end the
    // export. The callback deletes it on success and on failure alike.
    auto *exporting = new QObject(QCoreApplication::instance());
    VideoMerge::mergeAsync(
        {m_video}, output, exporting, {},
        [self = QPointer<PublishShareModel>(this), exporting, post, block, output](const QString &error) {
            exporting->deleteLater();
            if (!error.isEmpty()) {
                // An export error ends the publish through the same block that a sent request
                // would use, and nothing is uploaded.
                failBeforeSending(block, error);
                return;
            }
            // Exported once: another attempt sends the same file.
            if (self)
                self->m_video = output;
            // Has to be set before publishShare, or the request would still carry the path of the
            // picked video.
            post->strVideoPath = output;
            ServerProvider::publishShare(post, block);
        });
}

} // namespace kerav
