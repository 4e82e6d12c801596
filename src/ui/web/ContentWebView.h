#pragma once

#include <QPointer>
#include <QWebEngineView>

namespace kerav {

class KeravWebPage;

// A web view that says whether the user is scrolling it: bScrolling turns on
// when a drag starts and off 0.8 seconds after it ends, so a holder can tell
// a tap on the page from the end of a scroll.
class ContentWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ContentWebView(QWidget *parent = nullptr);

    bool bScrolling = false;
    KeravWebPage *webPage() const { return m_page; }

    // The drag steps, as the view's touches drive them.
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging();

    static int scrollingResetDelayMs();
    static void setScrollingResetDelayMs(int ms);

signals:
    // A press and release without a drag, in the view's coordinates.
    void tapped(const QPointF &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void watchFocusProxy();

    KeravWebPage *m_page;
    QPointer<QWidget> m_watched;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
};

} // namespace kerav
