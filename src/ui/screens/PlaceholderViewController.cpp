#include "ui/screens/PlaceholderViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

PlaceholderViewController::PlaceholderViewController(const QString &title, QWidget *parent)
    : CommonViewController(parent), strTitle(title)
{}

void PlaceholderViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(strTitle);
    lblNotice = new QLabel(kNoticeText, this);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setWordWrap(true);
    QFont font = lblNotice->font();
    font.setPixelSize(16);
    lblNotice->setFont(font);
    QPalette palette = lblNotice->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblNotice->setPalette(palette);
    Views::setFrame(lblNotice, QRectF(20, kScreenHeight / 2 - 40, kScreenWidth - 40, 40));
}

} // namespace kerav
