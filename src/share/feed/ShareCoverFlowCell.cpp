/*
 * Draws one post as a card: avatar, name and time on top, then the picture beside the title and
 * either text or a link, with the counts at the bottom. setEntity fills the labels and stores the
 * full title, text and picture address, then calls layoutSubviews. That method cuts the texts to
 * the room there is and starts the picture load through loadPicture, which needs the picture
 * view's final size. prepareForReuse clears the picture state between posts.
 */
#include "share/feed/ShareCoverFlowCell.h"

#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/BlogPictureHelper.h"
#include "share/ShareStyle.h"
#include "share/ShareTextFit.h"
#include "ui/views/AvatarLook.h"
#include "ui/views/CardView.h"
#include "ui/views/TipNumLabel.h"

namespace kerav {

namespace {

using ShareStyle::paint;

// Everything in viewBottomContainer is placed relative to this line, not to the card's top.
constexpr double kHeaderHeight = 50;

} // namespace

ShareCoverFlowCell::ShareCoverFlowCell(QWidget *parent) : CollectionViewCell(kReuseIdentifier, parent)
{
    // A card, rounded as every card: its sheet draws the rounded ground.
    viewContainer = new QWidget(contentView());
    // setEntity's style sheet selects by this name, which keeps the ground and the rounding off
    // the child views.
    viewContainer->setObjectName(QStringLiteral("ShareFlowCard"));
    viewContainer->setAttribute(Qt::WA_StyledBackground);
    imgViewHeader = new ImageView(viewContainer);
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(viewContainer);
    lblName->setFont(ShareTextFit::titleFont());
    imgViewTimeIcon = new ImageView(viewContainer);
    lblTime = new Label(viewContainer);
    QFont small = lblTime->font();
    small.setPixelSize(11);
    lblTime->setFont(small);
    viewSepLine = new QWidget(viewContainer);
    viewSepLine->setAutoFillBackground(true);
    viewBottomContainer = new QWidget(viewContainer);
    imgViewSharePic = new ImageView(viewBottomContainer);
    imgViewSharePic->setContentMode(ImageView::ScaleAspectFill);
    lblPicNum = BlogPictureHelper::makePictureCountLabel(imgViewSharePic);
    lblTitle = new Label(viewBottomContainer);
    lblTitle->setFont(ShareTextFit::titleFont());
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContent = new Label(viewBottomContainer);
    lblContent->setFont(ShareTextFit::contentFont());
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewLinkCotainer = new QWidget(viewBottomContainer);
    imgViewLinkIcon = new ImageView(viewLinkCotainer);
    lblLinkText = new Label(viewLinkCotainer);
    lblLinkText->setFont(ShareTextFit::contentFont());
    imgViewPraiseIcon = new ImageView(viewBottomContainer);
    lblPraiseNum = new Label(viewBottomContainer);
    imgViewCommentIcon = new ImageView(viewBottomContainer);
    lblCommentNum = new Label(viewBottomContainer);
    lblPraiseNum->setFont(small);
    lblCommentNum->setFont(small);
}

// Cancels both loads so that a late picture of the previous post cannot land in the next one. The
// address is cleared along with the image; otherwise a post with the same picture would pass for
// loaded and stay blank.
void ShareCoverFlowCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    ImageLoader::shared().cancel(imgViewSharePic);
    ImageLoader::shared().cancel(imgViewHeader);
    imgViewSharePic->setImage(QPixmap());
    m_loadedUrl.clear();
}

void ShareCoverFlowCell::setEntity(const std::shared_ptr<BlogVo> &blog)
{
    // A null post leaves the card as it was.
    if (!blog)
        return;
    viewContainer->setStyleSheet(QStringLiteral("#ShareFlowCard { background: %1; border-radius: %2px; }")
                                     .arg(skin("Function_BK_Color").name())
                                     .arg(CardView::kCornerRadius));
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(blog->vestImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(blog->strCreateByName);
    paint(lblName, "Share_Title_Color");
    lblTime->setText(
        blog->strCreateDate.isEmpty()
            ? QString()
            : Common::getDateTimeStrStyle2(blog->strCreateDate, QStringLiteral("yy-MM-dd HH:mm")));
    paint(lblTime, "Share_Time");
    imgViewTimeIcon->setImage(SkinManage::imageNamed(QStringLiteral("share_time_icon")));
    Views::setBackgroundColor(viewSepLine, skin("Wire_Frame_Color"));
    // Kept whole, because the labels hold only the cut version and a later layout at another width
    // has to start from the full text.
    m_title = blog->strTitle;
    m_text = blog->strText;
    paint(lblTitle, "Share_Title_Color");
    paint(lblContent, "Share_Content_Color");
    m_hasPicture = !blog->aryPictureUrl.isEmpty();
    imgViewSharePic->setVisible(m_hasPicture);
    lblPicNum->setVisible(m_hasPicture);
    // The old load ends before the placeholder goes in, and the cleared address makes the layout
    // below load again, even for the same picture.
    ImageLoader::shared().cancel(imgViewSharePic);
    m_pictureUrl = m_hasPicture ? QUrl(blog->aryPictureUrl.first()) : QUrl();
    m_loadedUrl.clear();
    if (m_hasPicture) {
        imgViewSharePic->setImage(SkinManage::imageNamed(QStringLiteral("default_image")));
        lblPicNum->setText(QString::number(blog->aryPictureUrl.size()));
    }
    // Link and text share one place on the card, so exactly one of them is visible.
    const bool link = !blog->strShareLink.isEmpty();
    viewLinkCotainer->setVisible(link);
    lblContent->setVisible(!link);
    lblLinkText->setText(blog->strLinkTitle);
    paint(lblLinkText, "Content_Color");
    imgViewLinkIcon->setImage(SkinManage::imageNamed(QStringLiteral("share_link")));
    lblPraiseNum->setText(QString::number(blog->nPraiseCount));
    lblCommentNum->setText(QString::number(blog->nCommentCount));
    paint(lblPraiseNum, "Share_Praise_Txt_Color");
    paint(lblCommentNum, "Share_Praise_Txt_Color");
    imgViewPraiseIcon->setImage(SkinManage::imageNamed(QStringLiteral("praise_icon")));
    imgViewCommentIcon->setImage(SkinManage::imageNamed(QStringLiteral("comment_icon")));
    // Comes last, since it reads the title, text and picture state set above.
    layoutSubviews();
    update();
}

void ShareCoverFlowCell::layoutSubviews()
{
    const double w = contentView()->width();
    const double h = contentView()->height();
    Views::setFrame(viewContainer, QRectF(0, 0, w, h));
    Views::setFrame(imgViewHeader, QRectF(10, 8, 34, 34));
    Views::setFrame(lblName, QRectF(52, 8, w - 62, 18));
    Views::setFrame(imgViewTimeIcon, QRectF(52, 29, 12, 12));
    Views::setFrame(lblTime, QRectF(69, 29, w - 79, 13));
    Views::setFrame(viewSepLine, QRectF(10, kHeaderHeight - 0.5, w - 20, 0.5));
    const double bodyHeight = h - kHeaderHeight;
    Views::setFrame(viewBottomContainer, QRectF(0, kHeaderHeight, w, bodyHeight));

    // On a card 160 high the body is 110, so the picture is drawn at min(110, 110 - 12.5) = 97.5.
    const double picture = m_hasPicture ? 110 : 0;
    // The body is shorter than the picture's full 110 on this card.
    const double shown = qMin(picture, bodyHeight - 8.5 - 4);
    Views::setFrame(imgViewSharePic, QRectF(10, 8.5, shown, shown));
    // Needs the frame just set, as it skips an empty size.
    loadPicture();
    lblPicNum->adjustSize();
    // The badge sits in the picture's lower right corner, at least 14 wide: with 97 shown and a
    // narrow number it starts at 83, 83.
    const int badgeWidth = qMax(14, lblPicNum->width());
    lblPicNum->setGeometry(int(shown) - badgeWidth, int(shown) - 14, badgeWidth, 14);

    // Uses the full 110 even when the picture is drawn smaller, so texts start at 130 beside a
    // picture and at 10 without one.
    const double left = 10 + picture + (m_hasPicture ? 10 : 0);
    const double textWidth = w - 10 - left;
    lblTitle->setWordWrap(true);
    lblTitle->setText(ShareTextFit::elided(m_title, lblTitle->font(), textWidth, 2));
    const double titleHeight = ShareTextFit::fittingHeight(lblTitle->text(), lblTitle->font(), textWidth);
    Views::setFrame(lblTitle, QRectF(left, 10, textWidth, titleHeight));
    const double below = 10 + titleHeight + 9;
    const double counts = bodyHeight - 11 - 14;
    const double lineHeight = ShareTextFit::lineHeight(lblContent->font());
    // Whole lines that fit between title and counts. With a body of 110 the counts start at 85; a
    // title 20 high puts the text at 39, and the 46 left hold two lines of 18. One line is kept
    // even where there is no room.
    const int lines = qMax(1, int((counts - below) / lineHeight));
    lblContent->setWordWrap(true);
    lblContent->setText(ShareTextFit::elided(m_text, lblContent->font(), textWidth, lines));
    Views::setFrame(lblContent,
                    QRectF(left, below, textWidth,
                           ShareTextFit::fittingHeight(lblContent->text(), lblContent->font(), textWidth)));
    Views::setFrame(viewLinkCotainer, QRectF(left, below, textWidth, 32));
    Views::setFrame(imgViewLinkIcon, QRectF(2, 2, 28, 28));
    Views::setFrame(lblLinkText, QRectF(38, 0, textWidth - 38 - 8, 32));

    // Placed from the right edge: on a card 300 wide the praise icon is at 181 and its number runs
    // from 199.5 to 259.5, just short of the comment icon at 260. The comment number ends at the
    // card's edge.
    Views::setFrame(imgViewPraiseIcon, QRectF(w - 119, bodyHeight - 11 - 12, 12, 12));
    Views::setFrame(lblPraiseNum, QRectF(w - 119 + 12 + 6.5, bodyHeight - 11 - 14, 60, 16));
    Views::setFrame(imgViewCommentIcon, QRectF(w - 40, bodyHeight - 11 - 12, 12, 12));
    Views::setFrame(lblCommentNum, QRectF(w - 40 + 12 + 6.5, bodyHeight - 11 - 14, 40 - 12 - 6.5, 16));
}

// Called on each layout, so it loads only when the address or the size differs from the last
// request. A view without a size waits for a later layout.
void ShareCoverFlowCell::loadPicture()
{
    const QSize size = imgViewSharePic->size();
    if (!m_hasPicture || size.isEmpty() || (m_loadedUrl == m_pictureUrl && m_loadedSize == size))
        return;
    // Noted before the request, so another layout during the load does not start it again.
    m_loadedUrl = m_pictureUrl;
    m_loadedSize = size;
    ImageLoader::shared().loadInto(imgViewSharePic, m_pictureUrl,
                                   SkinManage::imageNamed(QStringLiteral("default_image")));
}

} // namespace kerav
