/*
 * Shows a centred notice in place of a screen and remembers what it was opened with.
 * addPlaceholder gives the registry a maker, which builds a new placeholder with the parameters of
 * each opening; viewDidLoad then sets the title and the notice.
 */
#include "ui/screens/PlaceholderViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/screens/ScreenRegistry.h"

#include <QLabel>

namespace kerav {

// Leaves module, identifier and parameters empty, for a placeholder made directly and not through
// the registry.
PlaceholderViewController::PlaceholderViewController(const QString &title, QWidget *parent)
    : PlaceholderViewController(QString(), QString(), title, {}, parent)
{}

PlaceholderViewController::PlaceholderViewController(const QString &module, const QString &identifier,
                                                     const QString &title, const QVariantMap &parameters,
                                                     QWidget *parent)
    : CommonViewController(parent), m_module(module), m_identifier(identifier), m_parameters(parameters),
      strTitle(title)
{}

void PlaceholderViewController::addPlaceholder(const QString &module, const QString &identifier,
                                               const QString &title)
{
    // The maker captures the strings by value, since it runs long after this call's references
    // have ended.
    ScreenRegistry::addPlaceholder(
        module, identifier, [module, identifier, title](const QVariantMap &parameters) {
            return new PlaceholderViewController(module, identifier, title, parameters);
        });
}

void PlaceholderViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(strTitle);
    lblNotice = new QLabel(kNoticeText, this);
    lblNotice->setTextFormat(Qt::PlainText);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setWordWrap(true);
    QFont font = lblNotice->font();
    font.setPixelSize(16);
    lblNotice->setFont(font);
    QPalette palette = lblNotice->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblNotice->setPalette(palette);
    // The 40 point high label ends at the screen's vertical middle: on a 320 x 568 screen it is at
    // (20, 244), 280 wide, with its bottom at 284.
    Views::setFrame(lblNotice, QRectF(20, kScreenHeight / 2 - 40, kScreenWidth - 40, 40));
}

void PlaceholderViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // A bar that is already showing is left alone.
    if (NavigationController *nav = navigationController(); nav && nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(false);
}

} // namespace kerav
