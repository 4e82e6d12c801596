/*
 * Builds the form of three password rows and passes what is typed to the model, which does the
 * checking and sending. Each edit and each change of the model's sending state runs through
 * doValueChanged(), which alone decides whether the button is on after the form is built.
 * Submitting, by button or by Return in the last field, ends in righBarClick(). Success comes back
 * as the model's signal, which shows a tip and leaves the screen. Frames are computed once while
 * building and again in layoutViews(), so the numbers in both places have to agree.
 */
#include "settings/options/EditPasswordViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "settings/options/EditPasswordModel.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/PasswordDots.h"

#include <QLabel>
#include <QLineEdit>

namespace kerav {

EditPasswordViewController::EditPasswordViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new EditPasswordModel(this))
{
    followModelCalls(m_model, this);
    // "完成" stays off while the change is out, from here or from this
    // screen left before.
    connect(m_model, &ServerModel::sendingChanged, this, [this] { doValueChanged(); });
    // The tip comes first, then the screen is popped; without a navigation controller the tip is
    // all that happens.
    connect(m_model, &EditPasswordModel::changed, this, [this] {
        Common::tipAlert(QStringLiteral("密码修改成功"));
        if (NavigationController *navigation = navigationController())
            navigation->popViewController(true);
    });
}

void EditPasswordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("修改密码"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    const double w = width();
    viewContainerView = Views::makeView(this, QRectF(rect()), skin("Page_BK_Color"));
    // Three rows of 44 make the height of 132, and the separators lie at 44 and 88, the upper
    // edges of the second and third row.
    containerView = Views::makeView(viewContainerView, QRectF(0, 15, w, 132), skin("Function_BK_Color"));
    containerView->setObjectName(QStringLiteral("containerView"));
    containerSep1 = Views::makeView(containerView, QRectF(15, 44, w - 15, 0.5), skin("Page_BK_Color"));
    containerSep2 = Views::makeView(containerView, QRectF(15, 88, w - 15, 0.5), skin("Page_BK_Color"));
    const QColor text = skin("IntegrationTitleOther_color");
    // A hint reads as one in both skins: 3:1 at least, never as bright as typed text.
    const QColor hint = skin("NoSearch_Text_Color");
    // Makes one row and stores its label and field in the members passed by reference. The label
    // gets its final frame here, since it does not depend on the screen's width; the field gets
    // none until layoutViews().
    auto makeRow = [&](int index, const QString &title, const QString &placeholder, QLabel *&lbl,
                       QLineEdit *&txt) {
        lbl = new QLabel(title, containerView);
        lbl->setTextFormat(Qt::PlainText);
        QPalette palette = lbl->palette();
        palette.setColor(QPalette::WindowText, text);
        lbl->setPalette(palette);
        Views::setFrame(lbl, QRectF(15, index * 44, 80, 44));
        txt = new QLineEdit(containerView);
        PasswordDots::apply(txt);
        txt->setFrame(false);
        txt->setPlaceholderText(placeholder);
        QPalette field = txt->palette();
        field.setColor(QPalette::Text, text);
        field.setColor(QPalette::PlaceholderText, hint);
        // A clear base lets the container's colour show through the field.
        field.setColor(QPalette::Base, FixedColors::kClear);
        txt->setPalette(field);
        connect(txt, &QLineEdit::textChanged, this, [this] { doValueChanged(); });
    };
    makeRow(0, QStringLiteral("当前密码"), QStringLiteral("当前密码"), lblCurrentPwd, txtCurrentPwd);
    makeRow(1, QStringLiteral("新密码"), QStringLiteral("新密码"), lblNewPwd, txtNewPwd);
    makeRow(2, QStringLiteral("确认密码"), QStringLiteral("确认密码"), lblConfirmNewPwd, txtConfirmNewPwd);
    txtCurrentPwd->setObjectName(QStringLiteral("txtCurrentPwd"));
    txtNewPwd->setObjectName(QStringLiteral("txtNewPwd"));
    txtConfirmNewPwd->setObjectName(QStringLiteral("txtConfirmNewPwd"));
    // Return moves down the form, from the current password to the new one to the confirmation,
    // and submits from the last.
    connect(txtCurrentPwd, &QLineEdit::returnPressed, this, [this] { txtNewPwd->setFocus(); });
    connect(txtNewPwd, &QLineEdit::returnPressed, this, [this] { txtConfirmNewPwd->setFocus(); });
    connect(txtConfirmNewPwd, &QLineEdit::returnPressed, this, [this] { righBarClick(); });
    BarButtonItem *done = rightBtnItemWithTitle(QStringLiteral("完成"));
    // All fields start empty, and no textChanged has run yet to work out the button's state.
    done->setEnabled(false);
    layoutViews();
}

void EditPasswordViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void EditPasswordViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad() has made the views; all of them are made there, so
    // testing the first is enough.
    if (!viewContainerView)
        return;
    const double w = width();
    Views::setFrame(viewContainerView, QRectF(rect()));
    Views::setFrame(containerView, QRectF(0, 15, w, 132));
    Views::setFrame(containerSep1, QRectF(15, 44, w - 15, 0.5));
    Views::setFrame(containerSep2, QRectF(15, 88, w - 15, 0.5));
    int index = 0;
    // Fields start at 95, where the label (15 + 80) ends, and leave 15 free on the right: at a
    // width of 375 a field is 265 wide and ends at 360. The index gives the tops 0, 44 and 88, so
    // the order of this list must match the rows.
    for (QLineEdit *txt : {txtCurrentPwd, txtNewPwd, txtConfirmNewPwd})
        Views::setFrame(txt, QRectF(95, index++ * 44, w - 110, 44));
}

void EditPasswordViewController::doValueChanged()
{
    // The sending signal is connected in the constructor, so it may come before the fields exist.
    if (!txtCurrentPwd)
        return;
    if (BarButtonItem *done = rightBtnItem())
        done->setEnabled(
            !m_model->isSending() &&
            EditPasswordModel::canSubmit(txtCurrentPwd->text(), txtNewPwd->text(), txtConfirmNewPwd->text()));
}

// Return in the last field gets here even while the button is off, so the checks in the model's
// change(), not the button, stop an incomplete form or a second send.
void EditPasswordViewController::righBarClick()
{
    m_model->change(txtCurrentPwd->text(), txtNewPwd->text(), txtConfirmNewPwd->text());
}

} // namespace kerav
