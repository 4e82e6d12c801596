/*
 * Publishes a share; deleting one and reading tags are single requests. A publish is a shared
 * Publishing object: start() sends the picture, video and vote option uploads without waiting in
 * between, and each answer stores its result in the post or the body. The last one to finish
 * either reports a failure or calls create(), which posts the whole body. m_pending counts what is
 * still open, so every increment needs exactly one finishOne().
 */
#include "net/provider/ServerProviderPublish.h"

#include "core/PublishBody.h"
#include "core/model/PublishVo.h"
#include "core/model/UploadFileVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

const QString kPictureUploadFailed = QStringLiteral("图片上传失败，请稍后再试");

// One publish on its way: the uploads under way and what they left behind.
// Lives, shared by the upload answers, until the call has answered.
class Publishing : public std::enable_shared_from_this<Publishing>
{
public:
    Publishing(std::shared_ptr<PublishVo> post, WritingCall result)
        : m_post(std::move(post)), m_result(std::move(result))
    {}

    // Call it once, on an object already owned by a shared_ptr, since upload() uses
    // shared_from_this(). With pictures, a video and one option picture the count rises to 4 if no
    // answer comes in between; the finishOne() below makes it 3, and the third answer ends the
    // publish.
    void start()
    {
        // Counts the starting itself, so that no answer can finish the
        // publish before every upload has been started.
        ++m_pending;
        if (!m_post->imgList.isEmpty())
            upload(m_post->imgList, [](Publishing &self, const Files &files) {
                // A false here fails the whole publish, even though the upload itself went
                // through.
                if (!PublishBody::applyUploadedPictures(*self.m_post, files))
                    self.fail(kPictureUploadFailed);
            });
        if (!m_post->strVideoPath.isEmpty())
            upload({m_post->strVideoPath}, [](Publishing &self, const Files &files) {
                QJsonArray videos;
                for (const auto &file : files)
                    videos.append(QJsonObject{{QStringLiteral("id"), file->strID}});
                self.m_body.insert(QStringLiteral("videoList"), videos);
            });
        if (m_post->voteVo) {
            for (const auto &option : m_post->voteVo->aryVoteOption) {
                if (!option || option->strImage.isEmpty())
                    continue;
                // Each answer holds its own option, so the option uploads may finish in any order.
                upload({option->strImage}, [option](Publishing &self, const Files &files) {
                    if (files.isEmpty())
                        self.fail(kPictureUploadFailed);
                    else
                        option->strImage = files.first()->strURL;
                });
            }
        }
        // Takes back the count from the top. When there is nothing to upload, this brings it to
        // zero and posts the share at once.
        finishOne();
    }

private:
    using Files = QList<std::shared_ptr<UploadFileVo>>;
    using Uploaded = std::function<void(Publishing &self, const Files &files)>;

    void upload(const QStringList &paths, Uploaded uploaded)
    {
        // Counted before the request starts, so its answer can never find the count too low.
        ++m_pending;
        auto self = shared_from_this();
        newRequest(ServerURL::getFormUploadFileURL(), m_result)
            ->uploadBatchFileToServer(
                paths, [self, uploaded](const Files &files, const OptionalNetworkError &error) {
                    if (error)
                        self->fail(error->localizedDescription);
                    else
                        uploaded(*self, files);
                    // Runs after success and failure alike, and only once the result is stored,
                    // because it may go straight on to create().
                    self->finishOne();
                });
    }

    // Only records the failure. The other uploads run on, and finishOne() answers when the last is
    // back, so the caller hears of it once.
    void fail(const QString &text)
    {
        // When several uploads fail, the last answer's text stands.
        m_failed = true;
        m_errorText = text;
    }

    void finishOne()
    {
        if (--m_pending > 0)
            return;
        // One failed upload is enough to keep the share from being posted, even if the others
        // succeeded.
        if (m_failed) {
            auto info = std::make_shared<ServerReturnInfo>();
            info->strErrorMsg = m_errorText;
            m_result(info);
            return;
        }
        create();
    }

    // Reads what the uploads left behind, the options' new paths in the post and "videoList" in
    // m_body, so it must not run before the last answer.
    void create()
    {
        const PublishVo &post = *m_post;
        if (const auto &vote = post.voteVo) {
            QJsonObject voteBody{{QStringLiteral("voteType"), vote->nVoteType}};
            // The limits go along only for vote type 1; other types send neither.
            if (vote->nVoteType == 1) {
                voteBody.insert(QStringLiteral("minItem"), vote->nMinOption);
                voteBody.insert(QStringLiteral("maxItem"), vote->nMaxOption);
            }
            QJsonArray options;
            for (const auto &option : vote->aryVoteOption) {
                // Null options are passed over here as in start(), so the list sent may be shorter
                // than aryVoteOption.
                if (!option)
                    continue;
                QJsonObject item{{QStringLiteral("content"), option->strOptionName}};
                if (!option->strImage.isEmpty())
                    item.insert(QStringLiteral("imageUrl"), option->strImage);
                options.append(item);
            }
            voteBody.insert(QStringLiteral("voteOptionList"), options);
            m_body.insert(QStringLiteral("vote"), voteBody);
            m_body.insert(QStringLiteral("isSignup"), 4);
        }
        // Sent even when empty, unlike "atUserIdList" and "thirdLink", which are left out.
        m_body.insert(QStringLiteral("tagIdList"), QJsonArray::fromStringList(post.aryTag));
        if (!post.aryAT.isEmpty())
            m_body.insert(QStringLiteral("atUserIdList"), QJsonArray::fromStringList(post.aryAT));
        m_body.insert(QStringLiteral("titleName"), post.streamTitle);
        m_body.insert(QStringLiteral("streamContent"), post.streamContent.text());
        m_body.insert(QStringLiteral("streamComefrom"), QString::number(post.streamComefrom));
        m_body.insert(QStringLiteral("isDraft"), QString::number(post.isDraft));
        if (!post.strShareLink.isEmpty())
            m_body.insert(QStringLiteral("thirdLink"), post.strShareLink);
        postToServer(ServerURL::getPublishShare(), m_body, m_result,
                     [](ServerReturnInfo &info, const QJsonValue &reply) {
                         info.data = ReplyValue::integer(reply.toObject().value(QStringLiteral("integral")));
                     });
    }

    std::shared_ptr<PublishVo> m_post;
    WritingCall m_result;
    // Filled in two stages: "videoList" by the video's answer, the rest by create().
    QJsonObject m_body;
    int m_pending = 0;
    bool m_failed = false;
    QString m_errorText;
};

} // namespace

void publishShare(std::shared_ptr<PublishVo> post, WriteBlock result)
{
    // Q_ASSERT does nothing in release builds, so passing a non-null post is up to the caller.
    Q_ASSERT(post);
    if (result.isCancelled())
        return;
    // No pointer is kept here: after this line the object lives only through the copies held by
    // the upload callbacks.
    std::make_shared<Publishing>(std::move(post), writing(std::move(result)))->start();
}

void deleteShareArticle(const QString &postId, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getDeleteShareArticleURL(), postId), writing(result));
}

void getTagVoListByType(const QString &type, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getTagVoListByTypeURL(), type), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data =
                          QVariant::fromValue(readTagList(reply.toObject().value(QStringLiteral("content"))));
                  });
}

} // namespace kerav::ServerProvider
