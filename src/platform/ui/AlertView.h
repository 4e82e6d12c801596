#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace kerav {

class AlertView;

// Receives the pressed button of an alert. Not owned by the alert; a
// delegate must outlive the alerts it serves or be cleared with
// setDelegate(nullptr).
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
    // The alert is on screen and laid out.
    virtual void didPresentAlertView(AlertView *alertView) {}
};

// The system alert: a title, a message, a cancel button and further
// buttons. With a cancel title the cancel button has index 0 and the others
// follow from 1; without one the others count from 0. Shown over the active
// window with a dimmed background; it closes itself when a button is pressed
// and deletes itself afterwards.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    // Answers the new button's index.
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const;
    // -1 without a cancel button.
    int cancelButtonIndex() const { return m_cancelIndex; }
    // The button Escape presses: the cancel button unless another is named
    // (the "否" of a question whose no changes nothing); -1 for none.
    // The button Escape presses: the one set, else a "取消" wherever it
    // stands (some alerts put their action on the cancel button: "确定" to
    // cancel a booking, "拨号？"), else the cancel button; -1 waits for a
    // choice.
    int escapeButtonIndex() const;
    void setEscapeButtonIndex(int index) { m_escapeIndex = index; }
    QPushButton *buttonAtIndex(int index) const;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    void setDelegate(AlertViewDelegate *delegate) { m_delegate = delegate; }

    // The alert's box (the visible panel); callers may add views to it.
    QWidget *contentView() const { return m_box; }
    // Adds a view to the box at its current geometry (box coordinates).
    void addSubview(QWidget *view);
    // A view in the box with the tag (Views::setTag), or null.
    QWidget *viewWithTag(int tag) const;

    // Shows over the given window (the active window when null or not shown,
    // as a screen's before it is put in one; a window of its own, 320 x 568,
    // when there is none). Asked while a screen slides in, it stands over
    // that screen once the slide ends, and takes no click until then.
    void show(QWidget *window = nullptr);
    // Closes as if the button had been pressed: the delegate hears the index.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isVisibleAlert() const { return m_shown && !m_dismissed; }

    // Alerts on screen, oldest first.
    static QList<AlertView *> visibleAlerts();
    // Puts the open alerts of the window back over everything in it, with
    // the keys: a screen put in the window after them goes under them.
    static void raiseOpen(QWidget *window);

    // Colours by skin key for the alerts made from now on ("Function_BK_Color"
    // for the box, "Menu_Title_Color" for its texts, "Wire_Frame_Color" for
    // its lines); an invalid answer keeps the default. Set by the skin manager.
    using ColorResolver = std::function<QColor(const QString &key)>;
    static void setColorResolver(ColorResolver resolver);
    // The resolver's colour for the key, else the fallback (the picker over
    // the window takes the skin's colours here too).
    static QColor skinColor(const QString &key, const QColor &fallback);

signals:
    void clickedButtonAtIndex(int buttonIndex);
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildButtons();
    void layoutBox();
    // Over everything in its window, and then its keys: at once, or once
    // the slide that holds the window ends.
    void standOnTop();

    QString m_title;
    QString m_message;
    AlertViewDelegate *m_delegate = nullptr;
    std::vector<QString> m_buttonTitles;
    std::vector<QPushButton *> m_buttons;
    int m_cancelIndex = -1;
    int m_escapeIndex = -1;
    bool m_shown = false;
    bool m_dismissed = false;
    bool m_presented = false;
    bool m_ownWindow = false;
    // The widget that had the keys when the alert came, given them back.
    QPointer<QWidget> m_focusBefore;

    QWidget *m_box = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_buttonRow = nullptr;
    QList<QWidget *> m_extraViews;
};

} // namespace kerav
