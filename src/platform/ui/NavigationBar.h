#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace kerav {

class Button;

// The system bar of a navigation container: 64 points high, the top 20 of
// them behind the status bar. Shows the top screen's title (or title view),
// its left and right items, and a back button when the screen below exists
// and the top screen has no left item of its own.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kHeight = 64;

    explicit NavigationBar(QWidget *parent = nullptr);

    // The back control of every bar, the bar's own and a screen's: the bare
    // chevron drawn in the tint, on a button 44 points square unless the
    // frame (where it stands on its bar) says otherwise. The chevron lands
    // at the same place on the bar whatever the frame.
    static Button *makeBackButton(const QColor &tint, QWidget *parent = nullptr,
                                  const QRectF &frame = QRectF());
    // The back control of a screen with no bar, floating over what it shows
    // (a web page, a card): "返回" in white after a white chevron, on a dark
    // veil with rounded corners, so that it reads over anything.
    static Button *makeFloatingBackButton(QWidget *parent, const QRectF &frame);

    // Defaults for bars made afterwards (the app-wide appearance).
    static void setDefaultBackgroundImage(const QPixmap &image);
    static void setDefaultShowsShadowLine(bool shows);

    void setBackgroundImage(const QPixmap &image);
    QPixmap backgroundImage() const { return m_background; }
    void setBarTintColor(const QColor &color);
    void setShowsShadowLine(bool shows);
    // Colour of titled items and of the back button.
    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    // Colour of a disabled titled item in the bar's tint, one that reads on
    // the bar (its tint faded need not); none keeps the tint faded.
    void setDisabledTintColor(const QColor &color);
    QColor disabledTintColor() const { return m_disabledTint; }
    void setTitleTextColor(const QColor &color);
    QColor titleTextColor() const { return m_titleColor; }

    // Shows an item; back is the item of the screen below (nullptr on the root).
    void setItems(NavigationItem *top, NavigationItem *back);
    void setVisible(bool visible) override;
    NavigationItem *topItem() const { return m_top; }

    // The widgets that currently stand for the left and right items.
    QWidget *leftView() const { return m_leftView; }
    QWidget *rightView() const { return m_rightView; }
    QWidget *titleWidget() const { return m_titleWidget; }

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void relayout();
    QWidget *viewFor(BarButtonItem *item);
    void releaseView(QPointer<QWidget> &view, const QPointer<BarButtonItem> &item);
    void takeDisabledTint(QWidget *view) const;

    QPixmap m_background;
    QColor m_barTint;
    bool m_shadow;
    QColor m_tint;
    QColor m_disabledTint;
    QColor m_titleColor;
    QPointer<NavigationItem> m_top;
    QPointer<NavigationItem> m_back;
    QPointer<BarButtonItem> m_leftItem;
    QPointer<BarButtonItem> m_rightItem;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    QPointer<QWidget> m_titleWidget;
    // The item whose title view the bar shows (none for its own label).
    QPointer<NavigationItem> m_titleItem;
    bool m_titleOwned = false;
    // Items set while the bar was hidden, their views not made yet.
    bool m_stale = false;
};

} // namespace kerav
