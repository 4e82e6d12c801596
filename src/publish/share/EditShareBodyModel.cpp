/*
 * Holds the state behind an editor of text with pictures: one QTextDocument, a link and a video,
 * with signals for what changes. Opening records the text, picture files and link, and hasEdits()
 * compares with that record. Pictures go in by two steps, storePictures() and then
 * insertPictures(), with m_stored carrying the images between them. A dropped video's file is
 * removed unless it equals m_composerVideo, so that member has to be current before a video is
 * replaced or the model destroyed.
 */
#include "publish/share/EditShareBodyModel.h"

#include "core/CommonValidate.h"
#include "core/PublishBody.h"
#include "core/model/BlogVo.h"
#include "core/model/PublishVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "platform/NotificationCenter.h"
#include "publish/share/BodyDocument.h"
#include "ui/UiNotices.h"
#include "video/VideoCaptureModel.h"

#include <QTextDocument>
#include <QVariantMap>

namespace kerav {

EditShareBodyModel::EditShareBodyModel(QObject *parent)
    : ServerModel(parent), m_body(new QTextDocument(this)), m_folder(std::make_shared<PublishFolder>())
{
    BodyDocument::prepare(*m_body);
    // Even an empty body gives a list of one empty string, so without this record a fresh editor
    // would differ from the default empty list and count as edited.
    m_openedBody = bodyContent();
}

double EditShareBodyModel::grownHeight(double fitted, double current)
{
    // With a current height of 128, a fitted 150 answers 150, while 128 or 100 answers -1. The
    // 0.01 tolerance keeps rounding noise from causing another layout.
    if (fitted > kMinBodyHeight && qAbs(fitted - current) > 0.01)
        return fitted;
    return -1;
}

EditShareBodyModel::~EditShareBodyModel()
{
    dropVideo(m_video);
}

QString EditShareBodyModel::title() const
{
    return m_mode == Answer ? QStringLiteral("添加回答") : QStringLiteral("编辑正文");
}

QString EditShareBodyModel::placeholder() const
{
    return m_mode == Answer ? QStringLiteral("填写回答内容") : QStringLiteral("分享新鲜事...");
}

QString EditShareBodyModel::doneTitle() const
{
    return m_mode == Answer ? QStringLiteral("发布") : QStringLiteral("完成");
}

void EditShareBodyModel::setText(const QTextDocument *body, const QString &link)
{
    BodyDocument::assign(*m_body, body);
    m_link = link;
    m_openedBody = bodyContent();
    m_openedLink = m_link;
    emit linkChanged();
}

QStringList EditShareBodyModel::bodyContent() const
{
    // In the plain text all pictures look alike, so the file paths are what tells one picture
    // swapped for another.
    return QStringList{m_body->toPlainText()} + BodyDocument::picturePaths(*m_body);
}

bool EditShareBodyModel::hasEdits() const
{
    return m_link != m_openedLink || bodyContent() != m_openedBody;
}

EditShareBodyModel::LinkResult EditShareBodyModel::sendLink(const QString &text)
{
    if (text.isEmpty()) {
        removeLink();
        return LinkResult::Removed;
    }
    if (!Common::validateURL(text))
        return LinkResult::Invalid;
    m_link = text;
    emit linkChanged();
    return LinkResult::Accepted;
}

void EditShareBodyModel::removeLink()
{
    m_link.clear();
    emit linkChanged();
}

void EditShareBodyModel::setComposerVideo(const QString &video)
{
    // Set before dropVideo(), which compares with it: the old video is judged against the
    // composer's new one.
    m_composerVideo = video;
    // Without one of the composer's, the editor keeps its own.
    if (video.isEmpty() || video == m_video)
        return;
    dropVideo(m_video);
    m_video = video;
    emit videoChanged();
}

void EditShareBodyModel::setVideo(const QString &video)
{
    if (video.isEmpty())
        return;
    // Setting the same video again must not drop it, as that could remove the file still shown.
    if (m_video != video)
        dropVideo(m_video);
    m_video = video;
    emit videoChanged();
}

void EditShareBodyModel::removeVideo()
{
    dropVideo(m_video);
    m_video.clear();
    emit videoChanged();
}

void EditShareBodyModel::dropVideo(const QString &video)
{
    if (video != m_composerVideo)
        VideoCaptureModel::removeOwnVideo(video);
}

QStringList EditShareBodyModel::storePictures(const QList<QImage> &pictures)
{
    QStringList paths;
    for (const QImage &picture : pictures) {
        const QImage written = PublishFolder::bodyPicture(picture);
        const QString path = m_folder->storePicture(written, 50);
        // A picture that could not be stored is skipped, so the answer may be shorter than the
        // input.
        if (path.isEmpty())
            continue;
        paths << path;
        m_stored.insert(path, written);
    }
    return paths;
}

int EditShareBodyModel::insertPictures(int caret, const QStringList &paths, double width)
{
    QList<QImage> pictures;
    // take() empties the entry, so a path works once. An unknown or repeated path yields a null
    // image, which keeps both lists in step and is left out on insertion.
    for (const QString &path : paths)
        pictures << m_stored.take(path);
    return BodyDocument::insertPictures(*m_body, caret, paths, pictures, width);
}

void EditShareBodyModel::userEdited()
{
    const bool enabled = !BodyDocument::isEmpty(m_body);
    if (enabled == m_doneEnabled)
        return;
    m_doneEnabled = enabled;
    emit doneEnabledChanged(enabled);
}

void EditShareBodyModel::publishAnswer()
{
    if (isBusy() || m_mode != Answer)
        return;
    auto answer = std::make_shared<PublishVo>();
    answer->strRefID = refID;
    // The request gets its own copy, so typing on while it travels does not change what is sent.
    answer->attriContent = BodyDocument::copy(*m_body);
    PublishBody::readBody(*answer);
    ServerProvider::addAnswer(
        answer, serverCall(Wait::overlay(QStringLiteral("发布中...")),
                           [this](const std::shared_ptr<ServerReturnInfo> &) { emit answered(); })
                    .whenLeft(QStringLiteral("发布"), QStringLiteral("发布成功"))
                    .afterwards([question = refID](const ServerReturnInfo &info) {
                        // The question shows it on top, whether or not the editor is open.
                        if (!info.bSuccess)
                            return;
                        // This step captures the question's id by value and not the model, so it
                        // does not depend on the editor still existing.
                        NotificationCenter::defaultCenter().postNotification(
                            UiNotices::kAnswerPublished, QVariantMap{{QStringLiteral("question"), question},
                                                                     {QStringLiteral("answer"), info.data}});
                    }));
}

} // namespace kerav
