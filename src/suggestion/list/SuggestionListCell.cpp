/*
 * Builds one row of the suggestion list and fills it from a SuggestionVo. The constructor makes
 * the views once, initWithDataVo() puts the texts in, and layoutSubviews() places everything by
 * the row's width. The date label is measured by its text, so the texts must be set before the
 * layout runs. prepareForReuse() empties the labels again before the row shows another suggestion.
 */
#include "suggestion/list/SuggestionListCell.h"

#include "core/CommonDate.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionViews.h"
#include "suggestion/SuggestionWorkflow.h"
#include "ui/views/CardView.h"

namespace kerav {

using namespace SuggestionViews;

const QString SuggestionListCell::kReuseIdentifier = QStringLiteral("SuggestionListCell");

SuggestionListCell::SuggestionListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    viewBK = new CardView(content);
    viewBK->setObjectName(QStringLiteral("SuggestionCard"));
    lblName = label(content, systemFont(14), skin("Tab_Item_Color"));
    lblTitle = label(content, systemFont(14), skin("Menu_Title_Color"));
    lblContent = label(content, namedFont("PingFangSC-Light", 14), skin("meeting_place_color"));
    viewLine = Views::makeView(content, QRectF(), skin("Wire_Frame_Color"));
    lblStatus = label(content, namedFont("PingFangSC-Light", 14), SkinManage::accentColor());
    lblDate = label(content, systemFont(12), skin("Share_Time"));
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // findChildren() sees only the views made so far, so this loop stays below the last of them.
    // Without it a click on a label or the card would land there and not on the row.
    for (QWidget *view : content->findChildren<QWidget *>())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(skin("Page_BK_Color"));
    Views::setBackgroundColor(content, skin("Page_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
}

QString SuggestionListCell::statusText(const SuggestionVo &suggestion)
{
    QString reward;
    // A status other than 7 or 11 leaves the reward empty, and the text then ends in the wide
    // space. At 7 with a sub reward of "50" the result is the status name, U+3000 and "50"; a head
    // reward set on the same record is not shown.
    if (suggestion.nStatus == 7)
        reward = suggestion.strSubRewardValue;
    else if (suggestion.nStatus == 11)
        reward = suggestion.strHeadRewardValue;
    return SuggestionWorkflow::getStatusNameByID(suggestion.nStatus) + QChar(0x3000) + reward;
}

QString SuggestionListCell::dayText(const SuggestionVo &suggestion)
{
    if (suggestion.strDate.isEmpty())
        return QString();
    return Common::getDateTimeStrStyle2(suggestion.strDate, QStringLiteral("yyyy-MM-dd"));
}

void SuggestionListCell::initWithDataVo(const std::shared_ptr<SuggestionVo> &suggestion)
{
    if (!suggestion)
        return;
    // The two-argument arg() fills both places in one pass, so a name that itself contains "%2" is
    // not replaced by the department.
    lblName->setText(QStringLiteral("%1 • %2").arg(suggestion->strName, suggestion->strDepartmentName));
    lblTitle->setText(suggestion->strSuggestionName);
    lblContent->setText(suggestion->strProblemDes);
    lblStatus->setText(statusText(*suggestion));
    lblDate->setText(dayText(*suggestion));
    // A new date text changes where status and date meet, so the row is laid out again even when
    // its size stayed the same.
    layoutSubviews();
}

void SuggestionListCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    for (Label *lbl : {lblName, lblTitle, lblContent, lblStatus, lblDate})
        lbl->clear();
}

void SuggestionListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    // Top 10 plus height 117 makes 127, the full kHeight: the gap between two cards is the top
    // margin of the lower row.
    Views::setFrame(viewBK, QRectF(12, 10, w - 24, 117));
    Views::setFrame(lblName, QRectF(22, 20, w - 140, 20.5));
    Views::setFrame(lblTitle, QRectF(22, 50.5, w - 44, 16));
    Views::setFrame(lblContent, QRectF(22, 71.5, w - 44, 16));
    Views::setFrame(viewLine, QRectF(12.5, 97.5, w - 25, 0.5));
    // The status with its reward takes what the date leaves.
    const double dateWidth = lblDate->fontMetrics().horizontalAdvance(lblDate->text()) + 2;
    // With w = 375 and a dateWidth of 72 the date starts at 281 and the status gets 281 - 8 - 22 =
    // 251. A dateWidth of 202 would start at 151, but the date stops at the middle, 187.5, and is
    // cut to 165.5.
    const double dateLeft = qMax(w / 2, w - 22 - dateWidth);
    Views::setFrame(lblStatus, QRectF(22, 103, dateLeft - 8 - 22, 16));
    Views::setFrame(lblDate, QRectF(dateLeft, 103, w - 22 - dateLeft, 15));
}

} // namespace kerav
