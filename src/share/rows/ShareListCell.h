#pragma once

#include "platform/ui/TableViewCell.h"
#include "ui/views/CommonHeaderView.h"

#include <memory>

namespace kerav {

class BlogVo;
class Button;
class ImageView;
class Label;
class ShareListCellDelegate;
class TipNumLabel;

// The row of one share in every share list: author, time, type icon, the
// first picture or video frame, title, text or link, praise and comment
// counts, and the shield and report menu.
class ShareListCell : public TableViewCell, private CommonHeaderViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ShareListCell");
    static constexpr double kMediaHeight = 192;

    explicit ShareListCell(QWidget *parent = nullptr);
    ~ShareListCell() override;

    // The row's height for a record at a screen width.
    static double heightFor(const BlogVo &blog, double screenWidth);

    void setDelegate(ShareListCellDelegate *delegate) { m_delegate = delegate; }
    void setEntity(const std::shared_ptr<BlogVo> &blog);
    std::shared_ptr<BlogVo> entity() const { return m_blog; }
    QSizeF sizeThatFits(const QSizeF &size) const;

    void refreshSkin();
    void prepareForReuse() override;

    // The row's reactions.
    void tapContentImageView();
    void tapLinkView();
    void buttonAction(QObject *sender);

    CommonHeaderView *headerView = nullptr;
    ImageView *imgViewType = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewLevel = nullptr;
    ImageView *imgViewTimeIcon = nullptr;
    Label *lblTime = nullptr;
    Button *btnArrow = nullptr;
    QWidget *viewSepLine = nullptr;
    ImageView *imgViewSharePic = nullptr;
    ImageView *imgViewVideoIcon = nullptr;
    TipNumLabel *lblPicNum = nullptr;
    Label *lblTitle = nullptr;
    Label *lblContent = nullptr;
    QWidget *viewLinkCotainer = nullptr;
    ImageView *imgViewLinkIcon = nullptr;
    Label *lblLinkText = nullptr;
    ImageView *imgViewPraiseIcon = nullptr;
    Label *lblPraiseNum = nullptr;
    ImageView *imgViewCommentIcon = nullptr;
    Label *lblCommentNum = nullptr;

protected:
    void layoutSubviews() override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tapHeaderViewAction(CommonHeaderView *headerView) override;
    void showMenu();
    void confirmShield();
    void askReportReason();
    void shieldAuthor();
    void reportAuthor(int reasonIndex);
    QWidget *tipView() const;

    ShareListCellDelegate *m_delegate = nullptr;
    std::shared_ptr<BlogVo> m_blog;
    bool m_hasMedia = false;
    double m_contentLineHeight = 0;
};

} // namespace kerav
