#pragma once

#include "platform/ui/TableViewCell.h"

#include <QColor>

#include <memory>

namespace kerav {

class CommentListCell;
class CommentVo;
class FaceLabel;
class ImageView;
class Label;
class PraiseAnimation;

class CommentCellDelegate
{
public:
    virtual ~CommentCellDelegate() = default;
    virtual void praiseComment(const std::shared_ptr<CommentVo> &comment) {}
    virtual void commentCellIconClick(CommentListCell *cell, const std::shared_ptr<CommentVo> &comment) {}
};

// One comment of a share's detail: avatar, name, level, date, praises and
// the text with its faces and mentions; a reply starts with "回复 <name>：".
class CommentListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommentListCell");
    static const QColor kReplyNameColor;

    explicit CommentListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<CommentVo> &comment);
    std::shared_ptr<CommentVo> comment() const { return m_comment; }
    void setDelegate(CommentCellDelegate *delegate) { m_delegate = delegate; }
    // The text as shown: a reply's prefix, then the text with each mention
    // as "@name".
    static QString composedText(const CommentVo &comment);
    // "回复 <name>：" of a reply; empty for a comment on the post.
    static QString replyPrefix(const CommentVo &comment);
    // The row's height for the comment at the screen's width.
    static double heightFor(const CommentVo &comment, double screenWidth);

    void tapPraise();
    void tapHeader();

    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewLevel = nullptr;
    FaceLabel *lblContent = nullptr;
    ImageView *likeImageView = nullptr;
    Label *lblTime = nullptr;
    Label *lblPraiseNum = nullptr;
    QWidget *viewLine = nullptr;
    QWidget *praiseClickView = nullptr;
    PraiseAnimation *praiseAnimation = nullptr;
    double contentHeight = 20;

protected:
    void layoutSubviews() override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<CommentVo> m_comment;
    CommentCellDelegate *m_delegate = nullptr;
};

} // namespace kerav
