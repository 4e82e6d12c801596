/*
 * Draws one comment of a share as a reusable table row and turns taps on it into delegate calls.
 * The constructor builds the views once; setEntity keeps the comment, fills in pictures, colours
 * and texts, then runs layoutSubviews, which measures the text and hands it to the label.
 * heightFor works out the height without a row, from the same composed text, font and width, so
 * the two must change together. A mouse release is matched against the praise area and the avatar
 * before the base class gets it.
 */
#include "share/detail/CommentListCell.h"

#include "core/CommonDate.h"
#include "core/IntegralLadder.h"
#include "core/model/CommentVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/ShareStyle.h"
#include "share/detail/MentionText.h"
#include "share/detail/PraiseAnimation.h"
#include "ui/faces/FaceLabel.h"
#include "ui/views/AvatarLook.h"

#include <QMouseEvent>

namespace kerav {

namespace {

using ShareStyle::paint;
using ShareStyle::systemFont;

// The text's top; the text is screen width - 75 wide from x 60.
constexpr double kTextTop = 46;
// With a margin of 15 on the right this makes up the 75 taken off the width: a row 320 wide leaves
// 245 for the text.
constexpr double kTextLeft = 60;

} // namespace

// Names replied to or mentioned take the accent, the same in both skins.
const QColor CommentListCell::kReplyNameColor(239, 111, 88);

CommentListCell::CommentListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *box = contentView();
    box->setAutoFillBackground(true);
    imgViewHeader = new ImageView(box);
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(box);
    lblName->setFont(systemFont(14));
    imgViewLevel = new ImageView(box);
    lblTime = new Label(box);
    lblTime->setFont(systemFont(11));
    likeImageView = new ImageView(box);
    lblPraiseNum = new Label(box);
    lblPraiseNum->setFont(systemFont(12));
    lblContent = new FaceLabel(box);
    lblContent->initLabelWithFont(systemFont(14));
    viewLine = new QWidget(box);
    viewLine->setAutoFillBackground(true);
    praiseAnimation = new PraiseAnimation(box);
    // showPraise does nothing until this setter is there, so it is given before a comment can be
    // set.
    praiseAnimation->setIcon([this](const QPixmap &icon) { likeImageView->setImage(icon); },
                             QStringLiteral("btn_share_praise"));
    praiseClickView = new QWidget(box);
    praiseClickView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString CommentListCell::replyPrefix(const CommentVo &comment)
{
    // A parent id without a name gives no prefix, so the row does not read as a reply to nobody.
    if (!comment.strparentId.isEmpty() && !comment.strParentUserName.isEmpty())
        return QStringLiteral("回复 %1：").arg(comment.strParentUserName);
    return QString();
}

QString CommentListCell::composedText(const CommentVo &comment)
{
    // Both heightFor and layoutSubviews measure this string. A reply to Ann holding "hi [@Bob 12]"
    // becomes "回复 Ann：hi @Bob".
    return replyPrefix(comment) + MentionText::shown(comment.strContent).text;
}

double CommentListCell::heightFor(const CommentVo &comment, double screenWidth)
{
    FaceLabel *measure = FaceLabel::getFaceLabelInstanceWithFont(systemFont(14));
    const double h =
        measure->calculateTextHeight(composedText(comment), QSizeF(screenWidth - 75, 100000)).height();
    // Text lower than 20 still counts as 20, so the lowest row is 46 + 20 + 12 = 78.
    return kTextTop + qMax(20.0, h) + 12;
}

void CommentListCell::setEntity(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment)
        return;
    m_comment = comment;
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    Views::setBackgroundColor(contentView(), skin("Function_BK_Color"));
    Views::setBackgroundColor(viewLine, skin("Wire_Frame_Color"));

    ImageLoader::shared().loadInto(imgViewHeader, QUrl(comment->strUserImage),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(comment->strUserName);
    paint(lblName, skin("Menu_Title_Color"));
    imgViewLevel->setImage(
        SkinManage::imageNamed(IntegralLadder::getIntegralInfo(comment->fIntegral)->strLevelImage));
    lblTime->setText(
        comment->strCreateDate.isEmpty()
            ? QString()
            : Common::getDateTimeStrStyle2(comment->strCreateDate, QStringLiteral("yy-MM-dd HH:mm")));
    paint(lblTime, skin("Comment_Date_Color"));
    lblPraiseNum->setText(QString::number(comment->nPraiseCount));

    // A non-empty strMentionID marks the comment as praised, the same test showPraise makes for
    // the icon.
    paint(lblPraiseNum,
          comment->strMentionID.isEmpty() ? skin("Tab_Item_Color") : skin("Praised_Count_Color"));
    praiseAnimation->showPraise(comment);

    const QString prefix = replyPrefix(*comment);
    // "回复 " takes 3 characters and "：" one more: for Ann the prefix is 7 long, so the name starts
    // at 3 and is 7 - 4 = 3 long. A row that showed a reply before needs the range set back to
    // nothing.
    if (!prefix.isEmpty())
        lblContent->setReplyNameColor(kReplyNameColor, 3, prefix.size() - 4);
    else
        lblContent->setReplyNameColor(QColor(), 0, 0);
    // The names mentioned take the reply name's colour too.
    QList<QPair<qsizetype, qsizetype>> mentions;
    // Spans count from the start of the comment's own text, so the prefix is added: after "回复
    // Ann：" (7), the "@Bob" at 3 in "hi @Bob" is coloured from 10, for 4 characters.
    for (const MentionText::Span &span : MentionText::shown(comment->strContent).mentions)
        mentions.append({prefix.size() + span.start, span.length});
    lblContent->setHighlights(kReplyNameColor, mentions);
    paint(lblContent, skin("Share_Content_Color"));
    // The layout measures the text and gives it to the label.
    layoutSubviews();
    lblContent->update();
}

void CommentListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const double h = contentView()->height();
    Views::setFrame(imgViewHeader, QRectF(12, 12, 38, 38));
    // A long name is held to w - 200 so the medal stays left of the praises: at 320 the name gets
    // 120 at most, the medal ends at 202 and the praise icon starts at 260.
    const double nameW = qMin(QFontMetricsF(lblName->font()).horizontalAdvance(lblName->text()) + 2, w - 200);
    Views::setFrame(lblName, QRectF(kTextLeft, 10, nameW, 18));
    // The medal on the name's line, clear of the date under it.
    Views::setFrame(imgViewLevel, QRectF(kTextLeft + nameW + 4, 10, 18, 18));
    Views::setFrame(lblTime, QRectF(kTextLeft, 30, 150, 13));
    Views::setFrame(lblPraiseNum, QRectF(w - 12 - 30, 13, 30, 16));
    Views::setFrame(likeImageView, QRectF(w - 12 - 30 - 18, 13, 15, 15));
    Views::setFrame(praiseClickView, QRectF(w - 80, 0, 80, 40));
    const QRectF icon = Views::frame(likeImageView);
    // The icon's square grown by 7 on each side, from 15 to 29, so the movie lies centred over it.
    Views::setFrame(praiseAnimation,
                    QRectF(icon.x() - 7, icon.y() - 7, icon.width() + 14, icon.width() + 14));
    // Measured for the width the row has now (a row filled before its table
    // sized it takes a phone's width until it is laid out again).
    if (m_comment) {
        const QString text = composedText(*m_comment);
        const double textWidth = w > 75 ? w - 75 : 245;
        contentHeight = qMax(20.0, lblContent->calculateTextHeight(text, QSizeF(textWidth, 100000)).height());
        lblContent->setText(text);
    }
    Views::setFrame(lblContent, QRectF(kTextLeft, kTextTop, w - 75, contentHeight));
    Views::setFrame(viewLine, QRectF(kTextLeft, h - 0.5, w - kTextLeft, 0.5));
}

void CommentListCell::mouseReleaseEvent(QMouseEvent *event)
{
    // The views' geometries are in the content view's coordinates, the event's position is in the
    // cell's. A hit below returns early, so the base class does not handle that release.
    const QPoint at = contentView()->mapFrom(this, event->position().toPoint());
    if (praiseClickView->geometry().contains(at)) {
        tapPraise();
        return;
    }
    if (imgViewHeader->geometry().contains(at)) {
        tapHeader();
        return;
    }
    TableViewCell::mouseReleaseEvent(event);
}

void CommentListCell::tapPraise()
{
    if (m_delegate && m_comment)
        m_delegate->praiseComment(m_comment);
}

void CommentListCell::tapHeader()
{
    if (m_delegate && m_comment)
        m_delegate->commentCellIconClick(this, m_comment);
}

} // namespace kerav
