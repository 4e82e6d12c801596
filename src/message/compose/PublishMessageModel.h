#pragma once

#include "message/compose/MessageComposeModel.h"

#include <QStringList>

namespace kerav {

class ScheduleVo;
class VoteVo;

// The message composer's form: a new message, a reply or a forward, with up
// to nine pictures (files of the composer, in strip order).
class PublishMessageModel : public MessageComposeModel
{
    Q_OBJECT
public:
    static constexpr int kMaxPictures = 9;
    static constexpr int kPreviewLength = 150;

    explicit PublishMessageModel(QObject *parent = nullptr);

    // Sets the type and, for a reply or forward, the message it starts
    // from: the reply's receiver and subject, the forward's subject.
    void start(int fromType, const std::shared_ptr<MessageVo> &previous);
    std::shared_ptr<MessageVo> previous() const { return m_previous; }
    bool isForward() const { return publishType() == 2 && m_previous; }

    const QStringList &pictures() const { return m_pictures; }
    bool canAddPicture() const { return m_pictures.size() < kMaxPictures; }
    // False, adding nothing, when the strip is full.
    bool addPicture(const QString &path);
    // Removes the picture at the index and deletes its file.
    void removePicture(int index);

    // The forward's preview: " - 转自:%@ " and the cut text with the vote
    // or invitation summary.
    static QString forwardAuthorLine(const MessageVo &forwarded);
    static QString forwardPreview(const MessageVo &forwarded);
    // The body sent with a forward: the typed text (escaped), the forwarded
    // HTML and its vote or invitation block.
    static Html forwardBody(const QString &typed, const MessageVo &forwarded);

signals:
    void picturesChanged();

protected:
    void prepare(MessageVo &message) const override;
    QString sendKey() const override;
    Html composedBody() const override;
    bool hasOwnEdits() const override { return !m_pictures.isEmpty(); }

private:
    static Html voteBlock(const VoteVo &vote);
    static Html scheduleBlock(const ScheduleVo &schedule);

    std::shared_ptr<MessageVo> m_previous;
    QStringList m_pictures;
};

} // namespace kerav
