#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMouseEvent;

namespace kerav {

// A widget that moves something by the finger itself (a dial, a wheel of
// rows, a letter index, a button held and slid, a page that pans): a press
// that begins in it or its children stays its own, whatever scrolls around it.
class TakesDrags
{
public:
    virtual ~TakesDrags() = default;
    // Whether it takes them now; a web page does only while it shows its
    // own scroll bars.
    virtual bool takesDrags() const { return true; }
};

// Decides for the whole application what a press inside a scrolling view
// (ScrollView, TableView) is: once it moves past the drag distance it is
// that view's drag and never a tap, whatever it began on (a button, a link,
// a cell). The widget that took the press gets no more of it: no move and no
// release, only the press's cancel (pressCancelled()), and a Qt button is
// let go unclicked; the rest of the movement and the release go to the
// scrolling view alone.
class DragArbiter : public QObject
{
    Q_OBJECT
public:
    // Watches the application's mouse from the first scrolling view, button
    // or window on, installing SecondPress's filter first: the two run in one
    // order, this one first, whichever widget is made first.
    static void install();
    // Whether a press that moved this far is a drag: the one drag distance
    // of the application.
    static bool isDrag(const QPointF &moved);
    // The event the widget that took a press gets when the press becomes a
    // scrolling view's drag: nothing more of that press follows, so a widget
    // that keeps a press's state (a pressed look, a row to open) drops it
    // there, and one that acts on a release acts on none.
    static QEvent::Type pressCancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DragArbiter(QObject *parent);
    friend void resetDragArbiter();

    struct Press
    {
        QPointer<QWidget> target;   // the widget the press began on
        QPointer<QWidget> taker;    // the one on its way up that took it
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
    void send(QWidget *receiver, QEvent *event);

    std::optional<Press> m_press;
    QPointer<QWidget> m_sendingTo;
};

} // namespace kerav
