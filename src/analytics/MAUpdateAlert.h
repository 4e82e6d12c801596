#pragma once

#include <QVariantMap>

namespace kerav {

class AlertView;

// The update alert of the analytics library: "发现新版本" with the update's
// description. State 0 offers "下次再说" and "马上升级"; any other state only
// "马上升级" (the alert's tag is then 1). "马上升级" opens the update's address
// (web addresses only) and, for state 1, then ends the app.
class MAUpdateAlert
{
public:
    // Shows the alert (it deletes itself once a button is pressed) and
    // answers it.
    static AlertView *show(const QVariantMap &updateInfo);

    // What a tap on the button at the index does; index 0 is "下次再说" when
    // there are two buttons, the tag is 1 when there is one.
    static void clickedButtonAtIndex(const QVariantMap &updateInfo, int tag, int index);
};

} // namespace kerav
