#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace kerav {

class BlogVo;
class Button;
class VoteVo;

// The vote of a vote share in its detail: the rules line, one row per
// option and the vote button. While the user may vote the rows are check
// boxes; after voting or expiry they show each option's share.
class ShareVoteView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCheckTagBase = 3000;
    static constexpr int kPictureTagBase = 999;
    static constexpr int kVoteButtonTag = 501;

    ShareVoteView(const std::shared_ptr<BlogVo> &blog, QWidget *overlayView, QWidget *parent = nullptr);

    static double blockHeight(const VoteVo &vote);
    static QString rulesText(const VoteVo &vote);
    // "1%" for 1 of 300: any vote shows at least 1%.
    static QString percentText(qint64 count, qint64 total);
    // The first rule the ticked options break, or an empty text.
    static QString checkChoice(const VoteVo &vote, const QList<qint64> &chosen);

    double height() const { return blockHeight(*m_vote); }
    bool votingForm() const;

    void doVoteOperation(Button *sender);
    void doCommitVote(Button *sender);
    void tapVoteImageView(int tag);

    Button *btnVote = nullptr;

signals:
    // An option's picture was tapped: its screen shows it.
    void pictureRequested(const QString &address);

private:
    void build();

    std::shared_ptr<BlogVo> m_blog;
    std::shared_ptr<VoteVo> m_vote;
    QPointer<QWidget> m_overlayView;
};

} // namespace kerav
