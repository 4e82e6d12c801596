#pragma once

#include "platform/ui/BarButtonItem.h"

#include <functional>

namespace kerav {

class Button;

// The skinned items of the system navigation bar. The action runs on a tap
// while the target lives; the target also owns the item.
class SNUIBarButtonItem : public BarButtonItem
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    using BarButtonItem::BarButtonItem;

    // Style 1: a plain titled item tinted "Nav_Btn_Tint_Color". Style 0: the
    // back-arrow item (the title is not used). Any other style: nullptr.
    static SNUIBarButtonItem *itemWithTitle(const QString &title, int style, QObject *target, Action action);
    // A plain picture item tinted "Nav_Btn_Tint_Color": the skin's picture of
    // the name, or the app's own when the skin has none.
    static SNUIBarButtonItem *itemWithImage(const QString &imageName, int style, QObject *target,
                                            Action action);
    // An untinted 44 x 44 button with the app's picture of the name, pushed
    // to the left.
    static SNUIBarButtonItem *backItemWithImage(const QString &imageName, QObject *target, Action action);

    // The skinned back arrow (the view of the style 0 item and the back item
    // of the screens under the system bar): a 44 x 44 system button tinted
    // "Nav_Btn_Tint_Color" with the arrow pushed to the left.
    static Button *backArrowButton(QObject *target, Action action);

    // Also enables or disables a button shown as the item's view.
    void setEnabled(bool enabled) override;
};

} // namespace kerav
