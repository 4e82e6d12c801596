#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kerav {

// The second press of a double click belongs to what the first one pressed,
// as the user saw it: it lands nowhere, its release with it, when what lies
// under it now is another widget (what was pressed closed, went or slid
// away, and the press would fall on what lay beneath) or a button that shows
// something else (完成 turned into 重置 by the first click). A double click
// on what stays as it was is two clicks, as before.
class SecondPress : public QObject
{
    Q_OBJECT
public:
    // Watches the application's mouse from the first button or window on,
    // with DragArbiter, in their one order (DragArbiter::install).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SecondPress(QObject *parent);
    friend void resetSecondPress();
    friend class DragArbiter;
    static void installAlone();

    // What a widget shows that a click may change: a button's title and
    // picture.
    static QString showing(const QWidget *widget);

    // A press, and the same press climbing to the parents of its receiver.
    struct Seen
    {
        QPointer<QWidget> receiver;
        quint64 timestamp = 0;
        bool climbing(const QWidget *widget, quint64 stamp) const
        {
            return receiver && stamp == timestamp && widget != receiver && widget->isAncestorOf(receiver);
        }
    };

    Seen m_press;      // the last press, the first of a double click
    QString m_showing; // what its receiver showed then
    Seen m_second;     // the last double click's second press
    bool m_secondDropped = false;
    bool m_dropRelease = false; // the dropped press's release comes next
    Seen m_droppedRelease;
};

} // namespace kerav
