/*
 * Shows the login account in one row and, in a second, a button that opens the password screen.
 * viewDidLoad makes the views and sets the frames that do not depend on the width; layoutViews
 * sets the rest, at the end of loading and on each resize. Text and arrow in the password row let
 * the mouse through, so the whole row acts as the button.
 */
#include "settings/options/AccountViewController.h"

#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/screens/Routes.h"

#include <QLabel>

namespace kerav {

namespace {
QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}
QLabel *label(QWidget *parent, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    QFont font = l->font();
    font.setPixelSize(16);
    l->setFont(font);
    // Needed for the password row's label, which covers part of the button and would otherwise
    // take its clicks.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

AccountViewController::AccountViewController(QWidget *parent) : CommonViewController(parent)
{}

void AccountViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("账号和密码"));
    viewContainerView = Views::makeView(this, QRectF(rect()), skin("Page_BK_Color"));
    // The empty frame is a stopgap until layoutViews runs below.
    m_accountView = Views::makeView(viewContainerView, QRectF(), skin("Function_BK_Color"));
    accountLoginLab = label(m_accountView, QStringLiteral("账号"), skin("Menu_Title_Color"));
    Views::setFrame(accountLoginLab, QRectF(15, 0, 80, 44));
    const auto user = Common::getCurrentUserVo();
    // The account is read once, at load; without a current user the label stays empty.
    lblAccount = label(m_accountView, user ? user->strLoginAccount : QString(), skin("Menu_Title_Color"));
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    lblAccount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    passwordView = Views::makeView(viewContainerView, QRectF(), skin("Function_BK_Color"));
    // Made before the label and the arrow, so that it lies beneath them in the row.
    btnEditPassword = new Button(Button::Custom, passwordView);
    btnEditPassword->setObjectName(QStringLiteral("btnEditPassword"));
    btnEditPassword->setBackgroundImage(
        QPixmap::fromImage(Common::getImageWithColor(skin("Function_BK_Color"))), Button::Highlighted);
    connect(btnEditPassword, &Button::clicked, this, [this] { editPassword(); });
    pwdLab = label(passwordView, QStringLiteral("修改密码"), skin("meeting_place_color"));
    Views::setFrame(pwdLab, QRectF(15, 0, 160, 44));
    accessoryImageView =
        new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), passwordView);
    accessoryImageView->setObjectName(QStringLiteral("accessoryImageView"));
    accessoryImageView->setContentMode(ImageView::ScaleAspectFit);
    accessoryImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutViews();
}

void AccountViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void AccountViewController::layoutViews()
{
    // Resizes that come before viewDidLoad find no views yet; the container is the first one made.
    if (!viewContainerView)
        return;
    const double w = width();
    Views::setFrame(viewContainerView, QRectF(rect()));
    // Both rows are 44 high with a gap of 15 above each: the first spans 15 to 59, the second 74
    // to 118.
    Views::setFrame(m_accountView, QRectF(0, 15, w, 44));
    // Starts where the caption ends (15 + 80) and stops 15 before the right edge: at a width of
    // 375 it runs from 95 to 360.
    Views::setFrame(lblAccount, QRectF(95, 0, w - 110, 44));
    Views::setFrame(passwordView, QRectF(0, 74, w, 44));
    Views::setFrame(btnEditPassword, QRectF(0, 0, w, 44));
    // The arrow also ends 15 before the edge (24 - 9), and 15 above and below its 14 fill the
    // row's 44.
    Views::setFrame(accessoryImageView, QRectF(w - 24, 15, 9, 14));
}

void AccountViewController::editPassword()
{
    ViewController *screen = Routes::editPassword();
    // The route may return null, and this screen may stand outside a navigation controller. A
    // screen that cannot be pushed has no other owner, so it is deleted here; deleting a null
    // pointer does nothing.
    if (screen && navigationController())
        navigationController()->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace kerav
