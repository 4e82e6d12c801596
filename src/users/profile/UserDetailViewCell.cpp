/*
 * Draws one title-value row so that stacked rows look like a single rounded group. The location
 * passed in with the texts selects the background piece and the separator, so a reused cell takes
 * on its new place completely.
 */
#include "users/profile/UserDetailViewCell.h"

#include "core/model/UserEditVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QPainter>
#include <QPainterPath>

namespace kerav {

UserDetailViewCell::UserDetailViewCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    const QString color = SkinManage::colorNamed(QStringLiteral("nameLabel_Color")).name();
    lblTitle = new Label(this);
    lblValue = new Label(this);
    for (Label *label : {lblTitle, lblValue}) {
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1").arg(color));
    }
    lblValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    viewSep = Views::makeView(this, QRectF(), SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
}

void UserDetailViewCell::setEntity(const std::shared_ptr<UserEditVo> &row, int location)
{
    lblTitle->setText(row ? row->strTitle : QString());
    lblValue->setText(row ? row->strValue : QString());
    m_location = location;
    // The separator lies on the row's top edge, so the first row of a group goes without it.
    viewSep->setVisible(location != 0);
    update();
}

void UserDetailViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    lblTitle->setGeometry(30, 0, 80, height());
    // Starts where the title ends, at 110, and leaves 30 on the right: 110 + (w - 140) = w - 30.
    lblValue->setGeometry(110, 0, w - 140, height());
    viewSep->setGeometry(30, 0, w - 60, 1);
}

void UserDetailViewCell::paintEvent(QPaintEvent *)
{
    // The group's pieces: rounded on top for the first row, at the bottom
    // for the last, square in between; the card's ground lies around them.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(15, 0, -15, 0);
    QPainterPath path;
    // End pieces are made 6 longer on their inner side, and the clip cuts that part off with its
    // rounded corners. A first row 44 high draws a shape 50 high and shows the upper 44, leaving
    // its lower edge square against the next row.
    const double r = 6;
    if (m_location == 0)
        path.addRoundedRect(box.adjusted(0, 0, 0, r), r, r);
    else if (m_location == 2)
        path.addRoundedRect(box.adjusted(0, -r, 0, 0), r, r);
    else
        path.addRect(box);
    painter.setClipRect(box);
    painter.fillPath(path, SkinManage::colorNamed(QStringLiteral("UserDetailView_middle_color")));
}

} // namespace kerav
