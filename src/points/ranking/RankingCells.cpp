/*
 * Draws the rows of three rankings: users, shares and companies. Each cell makes its views in the
 * constructor, is filled by initWithData and places its views in layoutSubviews. A null record is
 * replaced by a default-constructed one, so a reused cell is overwritten in that case too. The
 * user cell has two looks, chosen by m_type, which must be set together with m_row before
 * initWithData. The helpers at the top give the cells a common card and rank style.
 */
#include "points/ranking/RankingCells.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/CompanyRankingVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/ranking/TopRankingModel.h"
#include "ui/views/CardView.h"
#include "ui/views/CommonHeaderView.h"

namespace kerav {

namespace {

CardView *card(QWidget *parent)
{
    auto *view = new CardView(parent);
    view->setObjectName(QStringLiteral("RankingCard"));
    return view;
}

void setCard(QWidget *view, const QColor &fill, bool bordered)
{
    // The cast is unchecked, so view must be a CardView such as card() makes.
    auto *card = static_cast<CardView *>(view);
    card->setFill(fill);
    card->setBordered(bordered);
}

Label *rankLabel(QWidget *parent)
{
    Label *label = PointsViews::label(parent, 20, false, skin("Tab_Item_Color"), Qt::AlignCenter);
    // font() gives a read-only reference, so the weight is changed on a copy and set back.
    QFont font = label->font();
    font.setWeight(QFont::Light);
    label->setFont(font);
    return label;
}

void showRank(Label *label, qint64 rank)
{
    label->setText(QString::number(rank));
    // The colour is set in both cases, since a reused label may still carry the highlight of
    // another rank.
    PointsViews::setTextColor(
        label, skin(TopRankingModel::isHighlighted(rank) ? "Tab_Item_Color_H" : "Tab_Item_Color"));
}

// "人均积分 12": the caption small and raised, the number large.
QString captioned(const QString &text)
{
    // Cuts after four characters: "人均积分 12" gives "人均积分" and " 12". Both parts are escaped because
    // the result is read as rich text, and passing them to one arg() call keeps a "%2" inside the
    // first from being replaced.
    return QStringLiteral("<span style=\"font-size:13px;vertical-align:top\">%1</span>"
                          "<span style=\"font-size:16px\">%2</span>")
        .arg(text.left(4).toHtmlEscaped(), text.mid(4).toHtmlEscaped());
}

} // namespace

const QString UserRankingCell::kReuseIdentifier = QStringLiteral("UserRankingCell");
const QString ShareRankingCell::kReuseIdentifier = QStringLiteral("ShareRankingCell");
const QString CompanyRankingCell::kReuseIdentifier = QStringLiteral("CompanyRankingCell");

UserRankingCell::UserRankingCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    viewCard = card(contentView());
    lblRank = rankLabel(viewCard);
    headerView = new CommonHeaderView(QRectF(0, 0, 40, 40), viewCard);
    lblName = PointsViews::label(viewCard, 16, true, skin("Menu_Title_Color"));
    lblCaption =
        PointsViews::label(viewCard, 13, false, PointsText::themeRed(), Qt::AlignRight | Qt::AlignVCenter);
    lblValue =
        PointsViews::label(viewCard, 16, false, PointsText::themeRed(), Qt::AlignRight | Qt::AlignVCenter);
    // A child of the content view and not of the card, so its frame is in the content view's
    // coordinates. Made after the card, it lies on top of it.
    viewLine = Views::makeView(contentView(), QRectF(), skin("myLine_back_color"));
}

void UserRankingCell::initWithData(const std::shared_ptr<UserVo> &user)
{
    const UserVo empty;
    // May refer to the local empty record, so u is not to be kept after this method.
    const UserVo &u = user ? *user : empty;
    setBackgroundColor(skin("Page_BK_Color"));
    Views::setBackgroundColor(contentView(), skin("Page_BK_Color"));
    showRank(lblRank, TopRankingModel::rankOf(m_type, m_row, u));
    headerView->refreshViewWithImage(u.strHeadImageURL, u.strUserID);
    lblName->setText(u.strUserName);
    lblCaption->setText(TopRankingModel::pointsCaption(m_type));
    lblValue->setText(TopRankingModel::pointsValue(m_type, u));
    const bool own = m_type == TopRankingModel::OwnRanking;
    const std::shared_ptr<UserVo> me = Common::getCurrentUserVo();
    // Marks the signed-in user's row in the own ranking. The check for an empty id keeps a blank
    // row from matching an account that has no id either.
    const bool mine = own && me && !u.strUserID.isEmpty() && me->strUserID == u.strUserID;
    setCard(viewCard, skin(mine ? "Page_BK_Color" : "Function_BK_Color"), !own);
    viewLine->setVisible(own);
    // Called directly because the frames depend on m_type, which may differ on a reused cell whose
    // size has not changed.
    layoutSubviews();
}

void UserRankingCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const bool own = m_type == TopRankingModel::OwnRanking;
    // In the own ranking the rows run edge to edge; otherwise the card is inset by 12 at the sides
    // and 10 at the top, so its lower edge is at 70.
    const QRectF cardFrame = own ? QRectF(0, 0, w, 60) : QRectF(12, 10, w - 24, 60);
    Views::setFrame(viewCard, cardFrame);
    const double rankWidth = own ? 70 : 46;
    Views::setFrame(lblRank, QRectF(0, 0, rankWidth, 60));
    Views::setFrame(headerView, QRectF(rankWidth, 10, 40, 40));
    const double cw = cardFrame.width();
    // Fills the space between the picture, plus a gap of 10, and the points. In the own ranking at
    // a width of 375 it starts at 120 and is 145 wide, ending at 265 where lblValue begins.
    Views::setFrame(lblName, QRectF(rankWidth + 50, 0, cw - rankWidth - 50 - 110, 60));
    Views::setFrame(lblCaption, QRectF(cw - 70, 8, 60, 18));
    Views::setFrame(lblValue, QRectF(cw - 110, 28, 100, 22));
    // Covers the bottom pixel of the 60 high row and starts at the picture's left edge in the own
    // ranking.
    Views::setFrame(viewLine, QRectF(70, 59, w - 70, 1));
}

ShareRankingCell::ShareRankingCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    viewCard = card(contentView());
    lblRank = rankLabel(viewCard);
    lblTitle = PointsViews::label(viewCard, 14, true, skin("Menu_Title_Color"));
    headerView = new CommonHeaderView(QRectF(0, 0, 30, 30), viewCard);
    lblAuthor = PointsViews::label(viewCard, 13, true, skin("Menu_Title_Color"));
    imgViewPicture = new ImageView(viewCard);
    imgViewPicture->setContentMode(ImageView::ScaleAspectFill);
}

void ShareRankingCell::initWithData(const std::shared_ptr<BlogVo> &share)
{
    const BlogVo empty;
    const BlogVo &b = share ? *share : empty;
    setBackgroundColor(skin("Page_BK_Color"));
    Views::setBackgroundColor(contentView(), skin("Page_BK_Color"));
    // The rank comes from the record itself, not from the row's position.
    showRank(lblRank, b.nIndex);
    lblTitle->setText(b.strTitle);
    headerView->refreshViewWithImage(b.vestImg, QString());
    lblAuthor->setText(b.strCreateByName);
    // Remembered for layoutSubviews, which gives the title more room when there is no picture.
    m_hasPicture = !b.aryPictureUrl.isEmpty();
    imgViewPicture->setVisible(m_hasPicture);
    // Without a picture the view is emptied as well as hidden, so it does not hold on to the one
    // from an earlier row.
    if (m_hasPicture)
        ImageLoader::shared().loadInto(imgViewPicture, QUrl(b.aryPictureUrl.first()),
                                       SkinManage::imageNamed(QStringLiteral("default_image")));
    else
        imgViewPicture->setImage(QPixmap());
    layoutSubviews();
}

void ShareRankingCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width() - 24;
    Views::setFrame(viewCard, QRectF(12, 10, w, 80));
    Views::setFrame(lblRank, QRectF(0, 0, 46, 80));
    // The 79 is the picture's 60, its margin of 10 and a gap of 9. At a content width of 375 the
    // card is 351 wide: with a picture the title ends at 272 and the picture starts at 281;
    // without one the title runs to 341.
    const double titleWidth = w - 46 - (m_hasPicture ? 79 : 10);
    Views::setFrame(lblTitle, QRectF(46, 10, titleWidth, 20));
    Views::setFrame(headerView, QRectF(46, 40, 30, 30));
    // Starts 40 further right than the title and is 40 narrower, so both end at the same x.
    Views::setFrame(lblAuthor, QRectF(86, 46, titleWidth - 40, 18));
    Views::setFrame(imgViewPicture, QRectF(w - 70, 10, 60, 60));
}

CompanyRankingCell::CompanyRankingCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    lblRank = rankLabel(contentView());
    lblName = PointsViews::label(contentView(), 16, true, skin("Menu_Title_Color"));
    lblAvg = PointsViews::label(contentView(), 13, false, skin("Tab_Item_Color"));
    // Needed for the spans that captioned() produces.
    lblAvg->setTextFormat(Qt::RichText);
    lblSum = PointsViews::label(contentView(), 13, false, PointsText::themeRed());
    lblSum->setTextFormat(Qt::RichText);
}

void CompanyRankingCell::initWithData(const std::shared_ptr<CompanyRankingVo> &company)
{
    const CompanyRankingVo empty;
    const CompanyRankingVo &c = company ? *company : empty;
    // Alternates by rank and not by row: rank 1 takes the first colour, rank 2 the second.
    const QColor background = skin(c.nIndex % 2 ? "Function_BK_Color" : "Page_BK_Color");
    setBackgroundColor(background);
    Views::setBackgroundColor(contentView(), background);
    showRank(lblRank, c.nIndex);
    lblName->setText(c.strName);
    // captioned() cuts at a fixed place, so the texts from TopRankingModel must begin with a
    // caption of four characters.
    lblAvg->setText(captioned(TopRankingModel::perHeadText(c.fAvg)));
    lblSum->setText(captioned(TopRankingModel::totalText(c.fSum)));
}

void CompanyRankingCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    Views::setFrame(lblRank, QRectF(0, 0, 70, 68));
    // Leaves 12 free at the right edge, as 70 + (w - 82) is w - 12.
    Views::setFrame(lblName, QRectF(70, 10, w - 82, 22));
    Views::setFrame(lblAvg, QRectF(70, 37, 130, 22));
    // Takes the last 120 of the width. The average ends at 200, so the two columns stay apart from
    // a width of 320 upwards.
    Views::setFrame(lblSum, QRectF(w - 120, 37, 120, 22));
}

} // namespace kerav
