/*
 * Builds, fills and lays out the row of one answer. The constructor creates the views once, and
 * setEntity fills them again for each answer the row shows. Text height is measured by one helper
 * for both the row height and the label frame, so the two agree when given the same width. A
 * praise tap goes to the delegate together with the current answer.
 */
#include "share/detail/AnswerListCell.h"

#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/ShareStyle.h"
#include "share/detail/PraiseAnimation.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

namespace {

using ShareStyle::paint;
using ShareStyle::systemFont;

// The avatar ends at 12 + 38 = 50, so the text starts 8 below it.
constexpr double kTextTop = 58;

// The font must stay the same as the one set on lblContent, or the measured height will not match
// the drawn text. The 100000 stands for unlimited height.
double textHeight(const QString &text, double width)
{
    return Common::getStringSize(text, systemFont(14), QSizeF(width, 100000), LineBreakMode::ByWordWrapping)
        .height();
}

} // namespace

AnswerListCell::AnswerListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *box = contentView();
    box->setAutoFillBackground(true);
    imgViewHeader = new ImageView(box);
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(box);
    lblName->setFont(systemFont(14));
    lblTime = new Label(box);
    lblTime->setFont(systemFont(11));
    lblContent = new Label(box);
    lblContent->setFont(systemFont(14));
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnPraise = new Button(box);
    connect(btnPraise, &QAbstractButton::clicked, this, &AnswerListCell::praiseComment);
    lblPraise = new Label(box);
    lblPraise->setFont(systemFont(12));
    lblAnswerNum = new Label(box);
    lblAnswerNum->setFont(systemFont(12));
    lblAnswerNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    viewLine = new QWidget(box);
    viewLine->setAutoFillBackground(true);
    // The animation is a child of the button and covers its whole 30 by 30 area; it changes the
    // button's icon through the callback below.
    praiseAnimation = new PraiseAnimation(btnPraise);
    praiseAnimation->setIcon([this](const QPixmap &icon) { btnPraise->setImage(icon); },
                             QStringLiteral("comment_praise"));
}

double AnswerListCell::heightFor(const BlogVo &answer, double screenWidth)
{
    // The 72 is the left edge of 60 plus a right margin of 12. Text 17 high is raised to the
    // minimum of 20, giving 58 + 20 + 14 = 92; text 50 high gives 122.
    return kTextTop + qMax(20.0, textHeight(answer.strText, screenWidth - 72)) + 14;
}

void AnswerListCell::setEntity(const std::shared_ptr<BlogVo> &answer)
{
    // A null answer leaves the row showing its previous content.
    if (!answer)
        return;
    // Stored before the layout call at the end, which measures the text of answerVo.
    answerVo = answer;
    // Colours are read from the skin on each fill rather than once in the constructor, so a reused
    // row picks up the skin in force at that time.
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    Views::setBackgroundColor(contentView(), skin("Function_BK_Color"));
    Views::setBackgroundColor(viewLine, skin("Wire_Frame_Color"));
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(answer->vestImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(answer->strCreateByName);
    paint(lblName, skin("Menu_Title_Color"));
    lblContent->setText(answer->strText);
    paint(lblContent, skin("Share_Content_Color"));
    lblTime->setText(
        answer->strCreateDate.isEmpty()
            ? QString()
            : Common::getDateTimeStrStyle2(answer->strCreateDate, QStringLiteral("yy-MM-dd HH:mm")));
    paint(lblTime, skin("Comment_Date_Color"));
    lblPraise->setText(QString::number(answer->nPraiseCount));
    // A non-empty strMentionID selects the praised colour; the praise count itself plays no part
    // in the choice.
    paint(lblPraise,
          answer->strMentionID.isEmpty() ? skin("Comment_Number_Color") : skin("Praised_Count_Color"));
    praiseAnimation->showPraise(answer);
    lblAnswerNum->setText(QStringLiteral("%1 评论").arg(answer->nCommentCount));
    // Reused rows need the visibility set both ways: hidden at zero, shown again from one upwards.
    lblAnswerNum->setVisible(answer->nCommentCount > 0);
    paint(lblAnswerNum, skin("Comment_Number_Color"));
    // Called directly because the label's height depends on the new text, even when the row's own
    // size stays the same.
    layoutSubviews();
}

void AnswerListCell::praiseComment()
{
    if (m_delegate && answerVo)
        m_delegate->praiseAnswer(answerVo);
}

void AnswerListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const double h = contentView()->height();
    Views::setFrame(imgViewHeader, QRectF(12, 12, 38, 38));
    // The name ends at w - 100, clear of the praise button at w - 80. At a width of 375 it spans
    // 60 to 275, and the button starts at 295.
    Views::setFrame(lblName, QRectF(60, 12, w - 160, 18));
    Views::setFrame(lblTime, QRectF(60, 32, 150, 13));
    Views::setFrame(btnPraise, QRectF(w - 80, 8, 30, 30));
    Views::setFrame(praiseAnimation, QRectF(0, 0, 30, 30));
    Views::setFrame(lblPraise, QRectF(w - 48, 15, 40, 16));
    // Uses the same minimum and the same 72 as heightFor, so the screen width given there has to
    // equal the content view's width here. Before the first answer is set, the minimum height
    // applies.
    const double textH = answerVo ? qMax(20.0, textHeight(answerVo->strText, w - 72)) : 20;
    Views::setFrame(lblContent, QRectF(60, kTextTop, w - 72, textH));
    Views::setFrame(lblAnswerNum, QRectF(w - 112, 32, 100, 13));
    Views::setFrame(viewLine, QRectF(12, h - 0.5, w - 12, 0.5));
}

} // namespace kerav
