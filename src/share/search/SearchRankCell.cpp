/*
 * Shows one tag of a ranked list as position, name and count. The labels are created once, and
 * setEntity rewrites all of their contents each time, so a reused cell keeps nothing of its former
 * row.
 */
#include "share/search/SearchRankCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Views.h"
#include "share/search/SearchViews.h"

#include <QLabel>

namespace kerav {

SearchRankCell::SearchRankCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    lblNum = SearchViews::label(contentView(), 16, QStringLiteral("Tab_Item_Color"));
    lblNum->setAlignment(Qt::AlignCenter);
    lblTitle = SearchViews::label(contentView(), 15, QStringLiteral("Menu_Title_Color"));
    lblTimes = SearchViews::label(contentView(), 13, QStringLiteral("Tab_Item_Color"));
    lblTimes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Index 2 shows rank 3 in the top colour and index 3 shows rank 4 in the normal one. A null tag
// gives an empty name and a count of 0.
void SearchRankCell::setEntity(const std::shared_ptr<TagVo> &tag, qint64 index)
{
    lblNum->setText(QString::number(index + 1));
    SearchViews::setTextColor(lblNum, index < 3 ? kTopColor
                                                : SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    lblTitle->setText(tag ? tag->strTagName : QString());
    lblTimes->setText(QString::number(tag ? tag->nFrequency : 0));
}

// The name takes what the fixed side columns leave. At a width of 320 it runs from 44 to 230, and
// the count from 230 to 308, which keeps a margin of 12.
void SearchRankCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(lblNum, QRectF(0, 0, 44, h));
    Views::setFrame(lblTitle, QRectF(44, 0, w - 44 - 90, h));
    Views::setFrame(lblTimes, QRectF(w - 90, 0, 78, h));
}

} // namespace kerav
