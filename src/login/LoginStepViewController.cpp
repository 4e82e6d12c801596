/*
 * Builds the pieces the login road's screens have in common: bar items, form rows, tip labels and
 * the commit bar. A screen calls these helpers while it sets itself up and overrides
 * commitButtonAction() to receive the bar's taps. Rows and tips are placed at fixed positions
 * reckoned from kScreenWidth and the y passed in, so the screen itself advances y from row to row.
 */
#include "login/LoginStepViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "login/CommitButtonView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

#include <QLabel>
#include <QLineEdit>

namespace kerav {

namespace {

const QColor kCancelTint(112, 84, 81);

// The fallback stands in when the skin yields no valid colour for the key, so a row stays readable
// without it.
QColor skinColor(const char *key, const QColor &fallback)
{
    const QColor c = SkinManage::colorNamed(QString::fromLatin1(key));
    return c.isValid() ? c : fallback;
}

} // namespace

LoginStepViewController::LoginStepViewController(QWidget *parent) : CommonViewController(parent)
{
    // The left item is set here by setCancelItem() or setBackImageItem() instead.
    setIsNeedBackItem(false);
}

void LoginStepViewController::setLogoTitle()
{
    setTitleImage(ImageRegistry::image(QStringLiteral("nav_logo")));
}

void LoginStepViewController::setCancelItem()
{
    BarButtonItem *item = leftBtnItemWithTitle(QStringLiteral("取消"));
    // The bar is dark at night: the cancel takes the bar buttons' colour there.
    item->setTintColor(SkinManage::dayColorOr(kCancelTint, QStringLiteral("Nav_Btn_Color")));
    navigationItem()->setLeftBarButtonItem(item);
}

void LoginStepViewController::setBackImageItem()
{
    // The bars' one back control, in the road's accent on its white bar by
    // day, in the bars' button colour at night.
    Button *back = getLeftButtonWithColor();
    back->setTintColor(SkinManage::dayColorOr(SkinManage::accentColor(), QStringLiteral("Nav_Btn_Color")));
    navigationItem()->setLeftBarButtonItem(new BarButtonItem(back, this));
}

void LoginStepViewController::dismissRoad()
{
    // The focus is given up before the dismissal starts, so no field is still being edited while
    // the screen goes away.
    endEditing();
    dismissViewController(true);
}

void LoginStepViewController::endEditing()
{
    // The search goes through all levels of children, so fields nested in containers are reached
    // too.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->clearFocus();
}

void LoginStepViewController::initCommitBar(const QString &leftTitle, const QString &rightTitle,
                                            QWidget *parent)
{
    // The virtual call is resolved at the tap, so the subclass's override runs even when the bar
    // is made in its base's or its own constructor.
    commitButtonView = new CommitButtonView(
        leftTitle, rightTitle, [this](Button *button) { commitButtonAction(button); },
        parent ? parent : this);
    // Qt does not show a child that is added to an already visible parent, so the bar is shown
    // explicitly.
    commitButtonView->show();
}

QLineEdit *LoginStepViewController::addFormRow(double y, const QString &label, const QString &placeholder,
                                               bool roomForMark)
{
    const QColor text = skinColor("Menu_Title_Color", QColor(51, 51, 51));
    const double width = kScreenWidth;

    auto *name = new QLabel(label, this);
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setPixelSize(16);
    name->setFont(font);
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, text);
    name->setPalette(palette);
    // Of the row's 50 points the label and the field take 44 and the line lies at 45. A row at y
    // 20 thus spans 20 to 64, its line is at 65 and the next row starts at 70.
    Views::setFrame(name, QRectF(15, y, 70, kRowHeight - 6));

    auto *field = new QLineEdit(this);
    field->setFrame(false);
    field->setFont(font);
    field->setPlaceholderText(placeholder);
    QPalette fieldPalette = field->palette();
    fieldPalette.setColor(QPalette::Text, text);
    // A clear base lets the page show through the field instead of a filled box.
    fieldPalette.setColor(QPalette::Base, FixedColors::kClear);
    fieldPalette.setColor(QPalette::PlaceholderText, skinColor("NoSearch_Text_Color", QColor(153, 153, 153)));
    field->setPalette(fieldPalette);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // On a screen 375 wide a field with room for a mark ends at 330, clear of the mark centred at
    // 348; otherwise it ends at 360, level with the line.
    const double right = roomForMark ? 45 : 15;
    Views::setFrame(field, QRectF(90, y, width - 90 - right, kRowHeight - 6));
    Common::alignFieldTextWithLabel(field, label);

    Views::makeView(this, QRectF(15, y + kRowHeight - 5, width - 30, 0.5),
                    skinColor("Wire_Frame_Color", QColor(221, 221, 221)));
    return field;
}

QPointF LoginStepViewController::checkMarkCentre(double rowY) const
{
    // Half of the 44-point field height, not of the whole row, so the mark lines up with the text:
    // a row at 20 has its centre at 42.
    return QPointF(kScreenWidth - 27, rowY + (kRowHeight - 6) / 2);
}

QLabel *LoginStepViewController::addTipLabel(double y, const QString &text)
{
    auto *tip = new QLabel(text, this);
    tip->setTextFormat(Qt::PlainText);
    QFont font = tip->font();
    font.setPixelSize(13);
    tip->setFont(font);
    // The text wraps, but the frame below stays 36 high whatever its length, so a tip has to fit
    // in about two lines.
    tip->setWordWrap(true);
    QPalette palette = tip->palette();
    // Read, not a hint: the skin's text grey, 4.5:1 on the page in both skins.
    palette.setColor(QPalette::WindowText, skinColor("Content_Color", QColor(102, 102, 102)));
    tip->setPalette(palette);
    Views::setFrame(tip, QRectF(15, y, kScreenWidth - 30, 36));
    return tip;
}

} // namespace kerav
