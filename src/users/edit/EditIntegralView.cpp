/*
 * Builds a shaded pop-up by hand and turns its input into a signed amount. The add and minus
 * buttons act as a pair whose state lives in nSelectedTag; saving passes that tag and both texts
 * to check, which either refuses with a message or returns the text for the delegate. Saving does
 * not close the view, while cancelling hides and destroys it.
 */
#include "users/edit/EditIntegralView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kerav {

namespace {

Button *headButton(const QString &title, const QRect &frame, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(SkinManage::accentColor());
    button->setCornerRadius(4);
    button->setGeometry(frame);
    return button;
}

} // namespace

EditIntegralView::EditIntegralView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    Views::setBackgroundColor(this, FixedColors::shade(128));
    // The panel leaves 15 on each side. In a frame 320 wide w is 290, so the save button runs from
    // 220 to 285 and the title fills the 150 between the two head buttons.
    const int w = frame.width() - 30;
    auto *panel = Views::makeView(this, QRectF(15, 100, w, 262), Qt::white);
    panel->setObjectName(QStringLiteral("viewContainer"));

    btnCancel = headButton(QStringLiteral("取消"), QRect(5, 10, 65, 32), panel);
    connect(btnCancel, &QAbstractButton::clicked, this, &EditIntegralView::doCancel);
    auto *title = new Label(QStringLiteral("积分编辑"), panel);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(70, 10, w - 140, 32);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    title->setFont(bold);
    btnSave = headButton(QStringLiteral("保存"), QRect(w - 70, 10, 65, 32), panel);
    connect(btnSave, &QAbstractButton::clicked, this, &EditIntegralView::doSave);

    btnAdd = new Button(panel);
    btnMinus = new Button(panel);
    for (auto [button, text, tag, x] :
         {std::tuple{btnAdd, "+", kTagAdd, w / 2 - 80}, std::tuple{btnMinus, "-", kTagMinus, w / 2 + 45}}) {
        button->setTitle(QString::fromLatin1(text));
        button->setTitleColor(Qt::black);
        button->setImage(SkinManage::imageNamed(QStringLiteral("suggestion_uncheck")));
        button->setImage(SkinManage::imageNamed(QStringLiteral("suggestion_check")), Button::Selected);
        button->setGeometry(x, 50, 80, 33);
        Views::setTag(button, tag);
        // The init-capture copies the pointer, so the handler does not depend on the loop's tuple,
        // which is gone by the time of a click.
        connect(button, &QAbstractButton::clicked, this, [this, button = button] { signalCheck(button); });
    }
    // Has to agree with nSelectedTag, which starts as kTagAdd.
    btnAdd->setSelected(true);
    Views::makeView(panel, QRectF(0, 90, w, 0.5), QColor(204, 204, 204));

    txtIntegral = new QLineEdit(panel);
    txtIntegral->setGeometry(17, 110, w - 34, 33);
    txtIntegral->setPlaceholderText(QStringLiteral("请输入积分数"));
    // Only a hint to on-screen keyboards: other text can still be typed or pasted, so check tests
    // the value itself.
    txtIntegral->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *tip = new Label(QStringLiteral("请输入积分数范围在大于 0，小于或等于100"), panel);
    tip->setAlignment(Qt::AlignCenter);
    tip->setGeometry(0, 148, w, 20);
    tip->setStyleSheet(QStringLiteral("color: grey; font-size: 12px; font-weight: bold"));
    auto *remark = new Label(QStringLiteral("备注："), panel);
    remark->setGeometry(15, 168, w - 15, 20);
    txtViewRemark = new QPlainTextEdit(panel);
    txtViewRemark->setGeometry(15, 188, w - 30, 54);
    txtViewRemark->setStyleSheet(QStringLiteral("border: 1px solid rgb(204,204,204); border-radius: 5px"));
    txtIntegral->setFocus();
}

// Tests in a fixed order and reports the first refusal only. Exactly one of the two fields is
// filled: "30" with a remark and kTagMinus gives the integral "-30", while "101" gives a message.
EditIntegralView::Check EditIntegralView::check(const QString &amount, const QString &remark,
                                                qint64 selectedTag)
{
    if (amount.isEmpty())
        return {QStringLiteral("积分数量不能为空"), {}};
    if (remark.isEmpty())
        return {QStringLiteral("备注不能为空"), {}};
    // Text that is no number reads as 0, as the phone's integer value did.
    const qint64 value = amount.trimmed().toLongLong();
    // This also catches typed negatives, and numbers too long for 64 bits, which Qt converts to 0.
    if (value < 1 || value > 100)
        return {QStringLiteral("积分数量应该大于0，小于或等于100"), {}};
    return {{}, QString::number(selectedTag == kTagMinus ? -value : value)};
}

void EditIntegralView::doSave()
{
    const Check result = check(txtIntegral->text(), txtViewRemark->toPlainText(), nSelectedTag);
    if (!result.message.isEmpty()) {
        Common::tipAlert(result.message);
        return;
    }
    // The remark is not an argument; the delegate gets this view and can read it from
    // txtViewRemark. Without a delegate a valid save does nothing.
    if (delegate)
        delegate->changeIntegralAction(this, result.integral, userVo);
}

// Cancel reaches this from a click on a child button, so deleting at once would destroy the button
// while its signal is still being sent. Detaching takes the view out of its parent right away.
void EditIntegralView::hideView()
{
    hide();
    setParent(nullptr);
    deleteLater();
}

// Tapping the chosen button leaves it chosen, so one direction is always selected.
void EditIntegralView::signalCheck(Button *sender)
{
    sender->setSelected(true);
    const int tag = Views::tag(sender);
    // nSelectedTag still names the old button here and must be read before it is overwritten.
    if (tag != nSelectedTag) {
        (nSelectedTag == kTagAdd ? btnAdd : btnMinus)->setSelected(false);
        nSelectedTag = tag;
    }
}

// Presses reach this from the shade, and from children that ignore them.
void EditIntegralView::mousePressEvent(QMouseEvent *event)
{
    // A tap anywhere ends editing.
    txtIntegral->clearFocus();
    txtViewRemark->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kerav
