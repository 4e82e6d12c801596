#include "notify/LaterScreenViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Views.h"
#include "ui/screens/ScreenRegistry.h"

#include <QLabel>

namespace kerav {

LaterScreenViewController::LaterScreenViewController(const QString &module, const QString &identifier,
                                                     const QString &title, const QVariantMap &parameters,
                                                     QWidget *parent)
    : CommonViewController(parent), module(module), identifier(identifier), parameters(parameters),
      m_title(title)
{}

void LaterScreenViewController::addPlaceholder(const QString &module, const QString &identifier,
                                               const QString &title)
{
    ScreenRegistry::addPlaceholder(
        module, identifier, [module, identifier, title](const QVariantMap &parameters) {
            return new LaterScreenViewController(module, identifier, title, parameters);
        });
}

void LaterScreenViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_title);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    lblInfo = new QLabel(QStringLiteral("%1\n\n敬请期待").arg(m_title), this);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setWordWrap(true);
    QPalette palette = lblInfo->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    lblInfo->setPalette(palette);
    lblInfo->setGeometry(rect().adjusted(20, 0, -20, -80));
}

void LaterScreenViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (lblInfo)
        lblInfo->setGeometry(rect().adjusted(20, 0, -20, -80));
}

} // namespace kerav
