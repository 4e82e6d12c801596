#pragma once

#include "message/compose/MessageComposeModel.h"

namespace kerav {

// The vote message composer's form: the message fields with a vote of
// options, each a text, a picture or both. Option ids start at 100 and are
// never reused.
class PublishVoteModel : public MessageComposeModel
{
    Q_OBJECT
public:
    static constexpr qint64 kFirstOptionId = 100;

    explicit PublishVoteModel(QObject *parent = nullptr);

    const QList<std::shared_ptr<VoteOptionVo>> &options() const { return m_options; }
    // 0 single choice, 1 multiple choice.
    qint64 voteType() const { return m_voteType; }
    void setVoteType(qint64 type);
    void addOption();
    // Removes the option at the index (and deletes its picture file).
    void removeOption(int index);
    // The text of the option with that id.
    void setOptionText(qint64 optionId, const QString &text);
    // The option's picture file; an empty path removes the picture and
    // deletes its file.
    void setOptionPicture(int index, const QString &path);
    // Options with a text, or else a picture.
    int validOptionCount() const;

signals:
    void optionsChanged();

protected:
    QString checkExtra(MessageVo &message) const override;
    bool hasOwnEdits() const override { return validOptionCount() > 0; }

private:
    std::shared_ptr<VoteOptionVo> newOption();

    QList<std::shared_ptr<VoteOptionVo>> m_options;
    qint64 m_voteType = 0;
    qint64 m_nextId = kFirstOptionId;
};

} // namespace kerav
