#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

namespace kerav {

// The app's one window, the size of the phone screen in points: 320 x 568,
// or 375 x 667 when the setting "ui/phone_size" asks for it. Its root screen
// fills it and appears when the window is shown. Made with a parent, it
// fills that top-level window (the executable's start window, drawn over
// without a second window) and acts for it: sheets and alerts go on the
// top-level window (window()), and Escape is heard there.
class PhoneWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneWindow(QWidget *host = nullptr);
    ~PhoneWindow() override;

    // 320 x 568 unless "ui/phone_size" is "375x667".
    static QSize screenSize();

    // The window made last that still exists.
    static PhoneWindow *keyWindow();

    // The window takes the screen; a former root is deleted.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const { return m_root; }

    // The desktop's way back: the top screen's back control, else a pop of
    // its stack or the end of its presentation. A tab's root goes nowhere,
    // whatever road led to it. Answers whether it went back.
    bool goBack();

protected:
    // Escape goes back whatever widget of the window has the focus (a web
    // page keeps every key it is given). Over an alert it is the alert's
    // cancel button, if it has one, and goes no further; else an open sheet
    // (Sheets) is cancelled and the screen stays. Where there is no way back
    // (a tab's root) the focused widget may take it: a panel open over the
    // screen closes.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ViewController> m_root;
};

} // namespace kerav
