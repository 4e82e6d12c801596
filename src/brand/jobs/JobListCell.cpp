/*
 * Lays out a job row with its name on the left and an arrow on the right, and builds the grouped
 * table for such rows. setEntity stores the text in the tooltip, and each layout cuts the title
 * from there to fit the row.
 */
#include "brand/jobs/JobListCell.h"

#include "brand/JobVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"

namespace kerav {

JobListCell::JobListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    // The cell paints its ground, its selection and its separator; a filled
    // content view would hide the last two.
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    lblTitle = new Label(contentView());
    QFont font = lblTitle->font();
    font.setPixelSize(16);
    lblTitle->setFont(font);
    QPalette palette = lblTitle->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    lblTitle->setPalette(palette);
    imgViewArrow = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
    imgViewArrow->setContentMode(ImageView::ScaleAspectFit);
}

// A null job gives an empty row. The layout is run at once because a new name has to be cut even
// when the size is unchanged.
void JobListCell::setEntity(const std::shared_ptr<JobVo> &job)
{
    const QString name = job ? job->strName : QString();
    lblTitle->setText(name);
    lblTitle->setToolTip(PlainText::forToolTip(name));
    layoutSubviews();
}

void JobListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // In a row of 375 by 44 the arrow lies at 352, 15, and the title runs from 15 to 340, which
    // leaves 12 between them.
    Views::setFrame(imgViewArrow, QRectF(w - 15 - 8, (h - 14) / 2, 8, 14));
    Views::setFrame(lblTitle, QRectF(15, 0, w - 15 - 35, h));
    // Cutting the label's own text instead would lose the rest for good when the row grows wider.
    lblTitle->setText(
        lblTitle->fontMetrics().elidedText(lblTitle->toolTip(), Qt::ElideRight, int(lblTitle->width())));
}

TableView *JobListCell::makeTable(QWidget *parent, const QString &name, TableViewDataSource *source,
                                  TableViewDelegate *delegate)
{
    auto *table = new TableView(TableView::Grouped, parent);
    table->setObjectName(name);
    table->setBackgroundColor(skin("Page_BK_Color"));
    table->setSeparatorColor(skin("Wire_Frame_Color"));
    table->setRowHeight(44);
    table->setDataSource(source);
    table->setDelegate(delegate);
    // Takes the parent's size at this moment, so the parent must exist and be sized beforehand.
    table->setGeometry(parent->rect());
    return table;
}

} // namespace kerav
