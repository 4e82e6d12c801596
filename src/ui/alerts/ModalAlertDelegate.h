#pragma once

#include "platform/ui/AlertView.h"

#include <QPointer>
#include <QString>

#include <functional>

class QEventLoop;

namespace kerav {

// The delegate of a blocking alert: records the pressed button (and the text
// of the alert's field with tag 9999) and stops the event loop that the
// asking call runs.
class ModalAlertDelegate : public AlertViewDelegate
{
public:
    static constexpr int kTextFieldTag = 9999;

    explicit ModalAlertDelegate(QEventLoop *loop);
    ~ModalAlertDelegate() override;

    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;
    void didPresentAlertView(AlertView *alertView) override;

    // True when the window is wider than high.
    static bool isLandscape(const QWidget *window = nullptr);
    // Slides the alert to (240, 90) in landscape or (160, 180) in portrait
    // and gives the text field the focus.
    void moveAlert(AlertView *alertView);

    QEventLoop *currentLoop = nullptr;
    unsigned index = 0;
    // Set only when the alert had a text field.
    QString text;
    // Whether a button was pressed at all (the loop may also end because the
    // asking screen went away).
    bool bClicked = false;
    // Run once the alert is on screen and laid out.
    std::function<void(AlertView *)> onPresent;
};

} // namespace kerav
