/*
 * Declares a reusable table row for one answer and the interface that receives its praise taps. A
 * list gets the height from the static function, then sets the delegate and fills the row. The tap
 * handler leaves the praise count alone and only passes the answer on.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class BlogVo;
class Button;
class ImageView;
class Label;
class PraiseAnimation;

class AnswerCellDelegate
{
public:
    virtual ~AnswerCellDelegate() = default;
    virtual void praiseAnswer(const std::shared_ptr<BlogVo> &answer) {}
};

// One answer of a question: author, time, text, praises with their own
// button, and the answer's comment count.
class AnswerListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AnswerListCell");

    explicit AnswerListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<BlogVo> &answer);
    void setDelegate(AnswerCellDelegate *delegate) { m_delegate = delegate; }
    void praiseComment();
    static double heightFor(const BlogVo &answer, double screenWidth);

    std::shared_ptr<BlogVo> answerVo;
    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    Label *lblTime = nullptr;
    Label *lblContent = nullptr;
    Button *btnPraise = nullptr;
    Label *lblPraise = nullptr;
    Label *lblAnswerNum = nullptr;
    QWidget *viewLine = nullptr;
    PraiseAnimation *praiseAnimation = nullptr;

protected:
    void layoutSubviews() override;

private:
    // Not owned: the delegate must outlive the row or be reset to null, in which case a praise tap
    // does nothing.
    AnswerCellDelegate *m_delegate = nullptr;
};

} // namespace kerav
