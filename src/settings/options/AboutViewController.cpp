#include "settings/options/AboutViewController.h"

#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

namespace {
QLabel *label(QWidget *parent, const QString &text, const QString &colorKey, int pixels)
{
    auto *l = new QLabel(text, parent);
    // Plain text keeps QLabel from reading markup into the string.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(colorKey));
    l->setPalette(palette);
    QFont font = l->font();
    font.setPixelSize(pixels);
    l->setFont(font);
    return l;
}
} // namespace

AboutViewController::AboutViewController(QWidget *parent) : CommonViewController(parent)
{}

void AboutViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("关于青禾圈"));
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_logo = new ImageView(SkinManage::imageNamed(QStringLiteral("about_logo")), this);
    m_logo->setContentMode(ImageView::ScaleAspectFit);
    // The two-argument arg() fills both places in one pass, so a percent sign in the platform name
    // cannot be taken for a placeholder.
    lblVersionNum =
        label(this, QStringLiteral("青禾圈 %1 %2").arg(DeviceInfo::platformName(), Common::getAppVersion()),
              QStringLiteral("metting_Tite_color"), 16);
    lblVersionNum->setObjectName(QStringLiteral("lblVersionNum"));
    copyrighLab = label(this, QStringLiteral("Copyright © 2026 Kerav. All rights reserved."),
                        QStringLiteral("date_title"), 12);
    copyrighLab->setObjectName(QStringLiteral("copyrighLab"));
    layoutViews();
}

void AboutViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void AboutViewController::layoutViews()
{
    // A resize can come before viewDidLoad. The logo is the first view made there, so a null logo
    // means there is nothing to place.
    if (!m_logo)
        return;
    Views::setFrame(m_logo, QRectF((width() - 72) / 2, 60, 72, 72));
    Views::setFrame(lblVersionNum, QRectF(0, 150, width(), 24));
    Views::setFrame(copyrighLab, QRectF(0, height() - 50, width(), 20));
}

} // namespace kerav
