/*
 * Shows one entry of the search history and reports a press on its delete button. setEntity()
 * stores the entry, picks one of two looks by its nColType and then runs the layout, which reads
 * the same entry again to place the text. The cell deletes nothing itself: deleteRequested carries
 * the record's ID to whoever is connected.
 */
#include "share/search/HistorySearchTextCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "share/search/HistorySearchDao.h"
#include "share/search/SearchViews.h"

#include <QLabel>

namespace kerav {

HistorySearchTextCell::HistorySearchTextCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("history_icon")), contentView());
    lblSearchText = SearchViews::label(contentView(), 15, QStringLiteral("Menu_Title_Color"));
    btnDelete = new Button(contentView());
    btnDelete->setImage(SkinManage::imageNamed(QStringLiteral("history_delete")));
    connect(btnDelete, &Button::clicked, this, [this] { buttonAction(); });
}

void HistorySearchTextCell::setEntity(const std::shared_ptr<HistorySearchVo> &entity)
{
    m_entity = entity;
    // A null entity takes the record look too, with an empty text; buttonAction() then has no ID
    // to send and does nothing.
    const bool record = !entity || entity->nColType == HistoryColTypeRecord;
    if (record) {
        lblSearchText->setText(entity ? entity->strText : QString());
        SearchViews::setTextColor(lblSearchText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        lblSearchText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        lblSearchText->setText(entity->nColType == HistoryColTypeAll ? HistorySearchDao::kAllText
                                                                     : HistorySearchDao::kClearText);
        SearchViews::setTextColor(lblSearchText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
        lblSearchText->setAlignment(Qt::AlignCenter);
    }
    // Set on every call, because a reused cell may have been an action row with both views hidden.
    imgViewIcon->setHidden(!record);
    btnDelete->setHidden(!record);
    // The text's frame depends on the entry's type, so it is placed again even when the size is
    // unchanged.
    layoutSubviews();
}

void HistorySearchTextCell::buttonAction()
{
    if (m_entity)
        emit deleteRequested(m_entity->nID);
}

void HistorySearchTextCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(imgViewIcon, QRectF(12, (h - 16) / 2, 16, 16));
    Views::setFrame(btnDelete, QRectF(w - 44, 0, 44, h));
    // In a cell 320 wide, an action text is centred between 12 and 308, while a record's text runs
    // from 38 to 276, where the delete button begins.
    if (m_entity && m_entity->nColType != HistoryColTypeRecord)
        Views::setFrame(lblSearchText, QRectF(12, 0, w - 24, h));
    else
        Views::setFrame(lblSearchText, QRectF(38, 0, w - 38 - 44, h));
}

} // namespace kerav
