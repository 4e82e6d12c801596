/*
 * Draws one row of the vote editor, either an option with its text field, remove button and
 * optional picture, or the centered label that adds an option. All of these views are made once in
 * the constructor, and initWithData() shows the ones the row needs, so one cell can be reused for
 * both kinds. The cell never changes the option itself: it reports edits and taps through
 * callbacks, together with the row it was last given.
 */
#include "publish/vote/VoteOptionCell.h"

#include "core/model/VoteOptionVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "publish/vote/VoteOptionModel.h"

#include <QLineEdit>

namespace kerav {

VoteOptionCell::VoteOptionCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectionStyle(SelectionNone);
    m_btnAddImage = new Button(contentView());
    m_btnAddImage->setObjectName(QStringLiteral("btnAddImage"));
    // The row is read from m_row at the time of the click, not captured, so a reused cell reports
    // the row it shows now.
    connect(m_btnAddImage, &QAbstractButton::clicked, this, [this] {
        if (pictureTapped)
            pictureTapped(m_row);
    });
    m_txtFieldContent = new QLineEdit(contentView());
    m_txtFieldContent->setObjectName(QStringLiteral("txtFieldContent"));
    m_txtFieldContent->setFrame(false);
    m_txtFieldContent->setMaxLength(VoteOptionModel::kMaxOptionLength);
    m_txtFieldContent->setPlaceholderText(QStringLiteral("请输入10字以内的描述"));
    QPalette palette = m_txtFieldContent->palette();
    palette.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    palette.setColor(QPalette::PlaceholderText, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    palette.setColor(QPalette::Base, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    m_txtFieldContent->setPalette(palette);
    // textEdited is emitted for the user's typing but not for setText(), so filling the field in
    // initWithData() does not come back as an edit.
    connect(m_txtFieldContent, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (textChanged)
            textChanged(m_row, text);
    });
    m_btnRemove = new Button(contentView());
    m_btnRemove->setImage(SkinManage::imageNamed(QStringLiteral("history_delete")));
    connect(m_btnRemove, &QAbstractButton::clicked, this, [this] {
        if (removeTapped)
            removeTapped(m_row);
    });
    m_newoptionLabel = new Label(QStringLiteral("+ 添加选项"), contentView());
    m_newoptionLabel->setAlignment(Qt::AlignCenter);
    QPalette labelPalette = m_newoptionLabel->palette();
    labelPalette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    m_newoptionLabel->setPalette(labelPalette);
}

void VoteOptionCell::initWithData(const std::shared_ptr<VoteOptionVo> &option, int row, bool pictureVote)
{
    m_row = row;
    // A null option marks the row that adds a new one.
    m_addRow = !option;
    m_picture = pictureVote;
    m_newoptionLabel->setVisible(m_addRow);
    m_txtFieldContent->setVisible(!m_addRow);
    m_btnRemove->setVisible(!m_addRow);
    m_btnAddImage->setVisible(!m_addRow && pictureVote);
    if (option) {
        m_txtFieldContent->setText(option->strOptionName);
        const QPixmap picture(option->strImage);
        // The placeholder image stands in both when no path is set and when the file at the path
        // can't be read as a picture. A real picture is scaled to cover 48 by 48 and may exceed it
        // on one side: 200 by 100 becomes 96 by 48.
        m_btnAddImage->setImage(
            option->strImage.isEmpty() || picture.isNull()
                ? SkinManage::imageNamed(QStringLiteral("add_vote_image"))
                : picture.scaled(48, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    }
    // m_picture decides where the text field starts, so the layout has to follow a change of vote
    // type even if the cell's size stays the same.
    layoutSubviews();
}

void VoteOptionCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // With a picture the text starts at 68: 12 of margin, 48 of picture and a gap of 8. At a width
    // of 320 the field is then 320 - 68 - 50 = 202 wide and ends at 270, just before the remove
    // button at 276.
    const double leading = m_picture ? 68 : 12;
    Views::setFrame(m_btnAddImage, QRectF(12, (h - 48) / 2, 48, 48));
    // Above the row's separator line, which it would cover.
    Views::setFrame(m_txtFieldContent, QRectF(leading, 0, w - leading - 50, h - 1));
    Views::setFrame(m_btnRemove, QRectF(w - 44, (h - 32) / 2, 32, 32));
    Views::setFrame(m_newoptionLabel, QRectF(0, 0, w, h));
}

} // namespace kerav
