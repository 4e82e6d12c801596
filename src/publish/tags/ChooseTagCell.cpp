/*
 * Lays out one row of the tag chooser: a check picture at a fixed place and a name that takes the
 * remaining width. The height is computed statically, before a cell exists, from the same font and
 * width that the label uses, so the two must change together.
 */
#include "publish/tags/ChooseTagCell.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

namespace {
QFont nameFont()
{
    QFont font;
    font.setPixelSize(16);
    return font;
}

// The name starts at 40 and leaves 10 free on the right, which makes 50: a screen 375 wide gives
// 325.
double nameWidth()
{
    return kScreenWidth - 50;
}
} // namespace

ChooseTagCell::ChooseTagCell(QWidget *parent) : TableViewCell(TableViewCell::Subtitle, kIdentifier, parent)
{
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    m_check = new ImageView(contentView());
    Views::setFrame(m_check, QRectF(15, 15, 10, 10));
    m_name = new QLabel(contentView());
    // A tag's name comes from the server: never read as markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(nameFont());
    m_name->setWordWrap(true);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The skin's title colour keeps the name readable at night.
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    m_name->setPalette(palette);
}

void ChooseTagCell::setTag(const TagVo &tag)
{
    m_check->setImage(SkinManage::imageNamed(tag.bChecked ? QStringLiteral("select_user_group")
                                                          : QStringLiteral("unselect_user_group")));
    m_name->setText(tag.strTagName);
}

double ChooseTagCell::calculateCellHeight(const QString &name)
{
    // The 10000 only leaves room for many lines; the width is what forces the wrapping.
    const double height =
        Common::getStringSize(name, nameFont(), QSizeF(nameWidth(), 10000), LineBreakMode::ByCharWrapping)
            .height();
    // A text height of 18 gives 40, 20 also gives 40, and 44 gives 64, so there is no jump at the
    // limit.
    return height < 20 ? 40 : height + 20;
}

void ChooseTagCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // The name is centred vertically over the full cell height, so its frame has to follow every
    // resize.
    Views::setFrame(m_name, QRectF(40, 0, nameWidth(), height()));
}

} // namespace kerav
