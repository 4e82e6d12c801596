/*
 * Builds bar items that are already wired and parented to their target. Titled and picture items
 * carry the skin's tint and run the action from their own triggered signal. Back items instead
 * wrap a button as custom view, and the button's click runs the action, which is why setEnabled()
 * has to reach the button too.
 */
#include "ui/screens/SNUIBarButtonItem.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationBar.h"

namespace kerav {

namespace {

void attach(BarButtonItem *item, QObject *target, const SNUIBarButtonItem::Action &action)
{
    // An empty std::function throws when called, so it is not connected.
    if (!action)
        return;
    // The context object ends the connection when it is destroyed; without a target the item
    // itself serves.
    QObject::connect(item, &BarButtonItem::triggered, target ? target : item, action);
}

Button *arrowButton(Button::Type type, const QPixmap &image, QObject *target,
                    const SNUIBarButtonItem::Action &action)
{
    auto *button = new Button(type);
    button->setBackgroundColor(FixedColors::kClear);
    button->setImage(image);
    button->setGeometry(0, 0, 44, 44);
    // The right inset of 30 leaves the picture the left 14 of the 44 width, while the whole square
    // still takes taps.
    button->setImageEdgeInsets(QMargins(0, 0, 30, 0));
    if (action)
        QObject::connect(button, &QAbstractButton::clicked, target ? target : button, action);
    return button;
}

} // namespace

SNUIBarButtonItem *SNUIBarButtonItem::itemWithTitle(const QString &title, int style, QObject *target,
                                                    Action action)
{
    if (style == 1) {
        auto *item = new SNUIBarButtonItem(title, BarButtonItem::Plain, target);
        item->setTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Tint_Color")));
        attach(item, target, action);
        return item;
    }
    if (style == 0)
        return new SNUIBarButtonItem(static_cast<QWidget *>(backArrowButton(target, action)), target);
    return nullptr;
}

Button *SNUIBarButtonItem::backArrowButton(QObject *target, Action action)
{
    Button *button =
        NavigationBar::makeBackButton(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Tint_Color")));
    if (action)
        QObject::connect(button, &QAbstractButton::clicked, target ? target : button, action);
    return button;
}

// The style argument is ignored.
SNUIBarButtonItem *SNUIBarButtonItem::itemWithImage(const QString &imageName, int, QObject *target,
                                                    Action action)
{
    QPixmap image = SkinManage::imageNamed(imageName);
    if (image.isNull())
        image = ImageRegistry::image(imageName);
    auto *item = new SNUIBarButtonItem(image, BarButtonItem::Plain, target);
    item->setTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Tint_Color")));
    attach(item, target, action);
    return item;
}

SNUIBarButtonItem *SNUIBarButtonItem::backItemWithImage(const QString &imageName, QObject *target,
                                                        Action action)
{
    Button *button = arrowButton(Button::Custom, ImageRegistry::image(imageName), target, action);
    return new SNUIBarButtonItem(static_cast<QWidget *>(button), target);
}

void SNUIBarButtonItem::setEnabled(bool enabled)
{
    BarButtonItem::setEnabled(enabled);
    // An item without a button as its view yields null here, and only its own state changes.
    if (auto *control = qobject_cast<QAbstractButton *>(customView()))
        control->setEnabled(enabled);
}

} // namespace kerav
