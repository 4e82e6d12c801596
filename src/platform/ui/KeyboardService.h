#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace kerav {

// The phone's on-screen keyboard as the screens see it: "will show", "will
// change frame" and "will hide" events carrying the keyboard's frame in
// window points and its animation. A desktop has no such keyboard, so in the
// app a focus change into or out of a text input drives it (setFollowsFocus);
// tests drive it with show(), changeFrame() and hide().
//
// The three events are distinct: show and hide do not also send a frame
// change, so a view that follows the keyboard observes all three (or show
// and hide when it ignores other heights). Observers connect with a context
// object and stop observing when it is destroyed.
class KeyboardService : public QObject
{
    Q_OBJECT
public:
    struct Event
    {
        // Where the keyboard is before and after the move, in window points;
        // a hidden keyboard lies just below the window's bottom edge.
        QRect frameBegin;
        QRect frameEnd;
        int animationDurationMs = 0;
        QEasingCurve::Type curve = QEasingCurve::OutCubic;
    };

    // The phone's portrait keyboard height and its animation.
    static constexpr int kDefaultHeight = 216;
    static constexpr int kAnimationDurationMs = 250;

    // Made on first use, owned by the application object.
    static KeyboardService &shared();

    bool isVisible() const { return m_visible; }
    // The keyboard's frame: on screen when visible, below the window else.
    QRect frame() const;

    // Sends "will show" (also when already shown, as a keyboard of another
    // type comes up). Without a height, the keyboard's own: the phone's, or
    // none while following focus (below).
    void show(int height = -1);
    // Sends "will change frame" to the new height; nothing while hidden.
    void changeFrame(int height);
    // Sends "will hide"; nothing while hidden.
    void hide();

    // Whether the application's focus changes drive the keyboard: focus
    // moving into a text input shows it, moving to anything else hides it.
    // Focus lost because the window was deactivated leaves it as it is.
    // An input that has the focus when following starts shows it at once.
    // A desktop's keyboard is a physical one and takes no room on the
    // window: while following, the keyboard is 0 points high, and the inputs
    // that follow it stay at the bottom.
    void setFollowsFocus(bool follow);
    bool followsFocus() const { return m_followsFocus; }

    // An editable text input: a widget that takes text input from the
    // keyboard (line edits and text edits that are not read-only).
    static bool isTextInput(const QWidget *widget);

    // Hidden, not following focus, no event sent.
    void reset();

signals:
    void keyboardWillShow(const kerav::KeyboardService::Event &event);
    void keyboardWillChangeFrame(const kerav::KeyboardService::Event &event);
    void keyboardWillHide(const kerav::KeyboardService::Event &event);

private:
    explicit KeyboardService(QObject *parent);

    QRect frameFor(int height, bool onScreen) const;
    void focusChanged(QWidget *old, QWidget *now);
    void watchInput(QWidget *input);

    bool m_visible = false;
    int m_height = kDefaultHeight;
    bool m_followsFocus = false;
    QPointer<QWidget> m_input;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_inputGone;
};

} // namespace kerav
