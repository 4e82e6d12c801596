#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMouseEvent;

namespace kerav {

// Decides for the whole application what a press inside a scrolling view
// (ScrollView, TableView) is: once it moves past the drag distance it is
// that view's drag and never a tap, whatever it began on (a button, a link,
// a cell). The widget under the press is let go with a release far outside
// it, which clicks nothing; the rest of the movement and the release go to
// the scrolling view alone.
class DragArbiter : public QObject
{
    Q_OBJECT
public:
    // Watches the application's mouse from the first scrolling view on.
    static void install();
    // Presses that begin in this widget or its children stay its own (a
    // photo page that pans and pages, a wheel that turns), or no longer.
    static void keepOwnDrags(QWidget *widget, bool keep = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DragArbiter(QObject *parent);
    friend void resetDragArbiter();

    struct Press
    {
        QPointer<QWidget> target;   // the widget the press began on
        QPointer<QWidget> scroller; // the scrolling view it lies in
        QPointF global;
        quint64 timestamp = 0;
        Qt::KeyboardModifiers modifiers;
        bool scrollerHasIt = false; // the press climbed to the scroller itself
        bool dragging = false;
    };

    void begin(QWidget *target, const QMouseEvent *press);
    void takeOver(const QMouseEvent *move);
    void sendToScroller(QEvent::Type type, const QMouseEvent *from, Qt::MouseButtons buttons);
    void send(QWidget *receiver, QMouseEvent *event);

    std::optional<Press> m_press;
    QPointer<QWidget> m_sendingTo;
};

} // namespace kerav
