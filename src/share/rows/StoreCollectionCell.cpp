/*
 * Shows a collected post as a card and can tell the card's height before a cell exists. The grid's
 * measure (heightFor) and the cell's layout cut and measure texts through the same two helpers and
 * fonts, and their distances must be changed together. Filling a cell stores the post, starts its
 * image loads and ends with a layout, which is where title and text are set. The cancel button
 * sends the request, and the delegate hears of it when the call comes back.
 */
#include "share/rows/StoreCollectionCell.h"

#include "core/CommonText.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/BlogPictureHelper.h"
#include "share/ShareStyle.h"
#include "share/ShareTextFit.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/AvatarLook.h"
#include "ui/views/CardView.h"
#include "ui/views/TipNumLabel.h"

#include <QFontMetricsF>
#include <QPointer>

#include <limits>

namespace kerav {

namespace {

using ShareStyle::paint;

// A card's title and text show up to two lines each.
constexpr int kLines = 2;

// Used by the constructor and by heightFor, so the labels draw in the font they were measured in;
// the same goes for cardTextFont.
QFont cardTitleFont()
{
    return ShareTextFit::titleFont();
}

QFont cardTextFont()
{
    return Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
}

// The text as the card shows it, and its height: the measure and the layout
// cut alike, so no room is left under a cut text.
QString shown(const QString &text, const QFont &font, double width)
{
    return ShareTextFit::elided(text, font, width, kLines);
}

double shownHeight(const QString &text, const QFont &font, double width)
{
    // Measures the cut text, not the full one, so a long text adds no more than its shown lines to
    // the height.
    return ShareTextFit::fittingHeight(shown(text, font, width), font, width);
}

} // namespace

// Siblings stack in the order they are made: the ground comes first and lies under the rest. The
// picture is made after the type icon and would cover it, which layoutSubviews undoes by raising
// the icon.
StoreCollectionCell::StoreCollectionCell(QWidget *parent) : CollectionViewCell(kReuseIdentifier, parent)
{
    QWidget *box = contentView();
    // The card's ground, rounded as every card.
    imgViewBK = new ImageView(box);
    imgViewBK->setCornerRadius(CardView::kCornerRadius);
    imgViewType = new ImageView(box);
    imgViewPic = new ImageView(box);
    imgViewPic->setContentMode(ImageView::ScaleAspectFill);
    // Rounded as the card under it, beside the text cards.
    imgViewPic->setCornerRadius(CardView::kCornerRadius);
    lblPicNum = BlogPictureHelper::makePictureCountLabel(imgViewPic);
    lblTitle = new Label(box);
    lblTitle->setFont(cardTitleFont());
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContent = new Label(box);
    lblContent->setFont(cardTextFont());
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewSeperate = new QWidget(box);
    viewSeperate->setAutoFillBackground(true);
    imgViewHeader = new ImageView(box);
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(box);
    QFont small = lblName->font();
    small.setPixelSize(12);
    lblName->setFont(small);
    btnClear = new Button(box);
    QObject::connect(btnClear, &QAbstractButton::clicked, this, [this] { cancelStoreShare(); });
}

// With a picture the top part is a square of the card's width plus 12, without one a fixed 41 that
// clears the type icon. For a width of 170, a title of 40 and a text of 36, a card with a picture
// is 182 + 40 + 10 + 36 + 9.5 + 54 = 331.5 high, and one without is 190.5.
double StoreCollectionCell::heightFor(const BlogVo &blog, double cellWidth)
{
    const double top = blog.aryPictureUrl.isEmpty() ? 41 : cellWidth + 12;
    const double title = shownHeight(blog.strTitle, cardTitleFont(), cellWidth - 20);
    const double text = shownHeight(blog.strText, cardTextFont(), cellWidth - 20);
    return top + title + 10 + text + 9.5 + 54;
}

void StoreCollectionCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    // Both loads are stopped so that a late image of the old post does not land in a cell that
    // shows another. blogVo itself stays until the next setEntity.
    ImageLoader::shared().cancel(imgViewPic);
    ImageLoader::shared().cancel(imgViewHeader);
    imgViewPic->setImage(QPixmap());
}

void StoreCollectionCell::setEntity(const std::shared_ptr<BlogVo> &blog)
{
    // Stored before the null check: with a null post the cell keeps its old look, but the cancel
    // button does nothing.
    blogVo = blog;
    if (!blog)
        return;
    Views::setBackgroundColor(imgViewBK, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    // Whatever is neither a vote nor a question gets the share icon.
    imgViewType->setImage(
        SkinManage::imageNamed(blog->kind == PostKind::Vote       ? QStringLiteral("collection_vote_type")
                               : blog->kind == PostKind::Question ? QStringLiteral("collection_qa_type")
                                                                  : QStringLiteral("collection_share_type")));
    const bool pictures = !blog->aryPictureUrl.isEmpty();
    imgViewPic->setVisible(pictures);
    lblPicNum->setVisible(pictures);
    // Done for posts without pictures too, where no new load would take the old one's place.
    ImageLoader::shared().cancel(imgViewPic);
    if (pictures) {
        // The badge counts all pictures of the post, though the card loads just the first.
        lblPicNum->setText(QString::number(blog->aryPictureUrl.size()));
        ImageLoader::shared().loadInto(imgViewPic, QUrl(blog->aryPictureUrl.first()),
                                       SkinManage::imageNamed(QStringLiteral("default_image")));
    }
    paint(lblTitle, "Share_Title_Color");
    paint(lblContent, "Share_Content_Color");
    Views::setBackgroundColor(viewSeperate, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(blog->vestImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(blog->strCreateByName);
    paint(lblName, "Share_Title_Color");
    btnClear->setImage(SkinManage::imageNamed(QStringLiteral("cancel_collection")));
    // Needed on each fill, since the title and text are cut and put into their labels there, not
    // here.
    layoutSubviews();
}

void StoreCollectionCell::layoutSubviews()
{
    const double w = contentView()->width();
    const double h = contentView()->height();
    Views::setFrame(imgViewBK, QRectF(0, 0, w, h));
    Views::setFrame(imgViewType, QRectF(8, 8, 24, 24));
    // A layout can come before the first setEntity, so an absent post counts as one without
    // pictures or texts.
    const bool pictures = blogVo && !blogVo->aryPictureUrl.isEmpty();
    Views::setFrame(imgViewPic, QRectF(0, 0, w, w));
    lblPicNum->adjustSize();
    // The label is sized to its number first, then kept at least 14 wide. It sits 6 from the
    // picture's right and bottom edges: on a 170 card a badge 20 wide starts at 144, 150.
    const int badgeWidth = qMax(14, lblPicNum->width());
    lblPicNum->setGeometry(int(w) - 6 - badgeWidth, int(w) - 6 - 14, badgeWidth, 14);
    imgViewType->raise();
    // The title's top distance matches the measured top part.
    const double top = pictures ? imgViewPic->width() + 12 : 41;
    const double textWidth = w - 20;
    const QString title = blogVo ? blogVo->strTitle : QString();
    const QString text = blogVo ? blogVo->strText : QString();
    lblTitle->setText(shown(title, lblTitle->font(), textWidth));
    const double titleHeight = shownHeight(title, lblTitle->font(), textWidth);
    Views::setFrame(lblTitle, QRectF(10, top, textWidth, titleHeight));
    lblContent->setText(shown(text, lblContent->font(), textWidth));
    const double textHeight = shownHeight(text, lblContent->font(), textWidth);
    Views::setFrame(lblContent, QRectF(10, top + titleHeight + 10, textWidth, textHeight));
    // Counted from the card's bottom. At the height heightFor gives, the line falls 19 below the
    // text.
    const double footerTop = h - 54 + 9.5;
    Views::setFrame(viewSeperate, QRectF(10, footerTop, w - 20, 0.5));
    Views::setFrame(imgViewHeader, QRectF(10, footerTop + 12, 24, 24));
    // Leaves 40 free at the right, where the cancel button takes the last 38.
    Views::setFrame(lblName, QRectF(40, footerTop + 12, w - 40 - 40, 24));
    Views::setFrame(btnClear, QRectF(w - 38, footerTop + 6, 36, 36));
}

void StoreCollectionCell::cancelStoreShare()
{
    // The block keeps this post, so the delegate is told of the one that was cancelled even if the
    // cell has been filled with another since.
    const auto blog = blogVo;
    if (!blog)
        return;
    ServerProvider::cancelCollection(
        blog->streamId, blog->strBlogType,
        waitingCall(this, [this, blog](const std::shared_ptr<ServerReturnInfo> &) {
            if (m_delegate)
                m_delegate->cancelStoreCollection(blog);
        }).whenLeft(QStringLiteral("取消收藏"), QStringLiteral("已取消收藏")));
}

} // namespace kerav
