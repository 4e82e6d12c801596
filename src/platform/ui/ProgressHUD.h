#pragma once

#include "platform/RepeatingTimer.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QPropertyAnimation;
class QGraphicsOpacityEffect;

namespace kerav {

// A progress overlay laid over a view: a dark rounded panel in the middle
// (moved by yOffset) with a spinner and a label, or text only. The overlay
// covers the whole view and catches the touches that fall on it unless
// userInteractionEnabled is switched off, in which case they pass through.
class ProgressHUD : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Indeterminate, Text };

    explicit ProgressHUD(QWidget *view);
    ~ProgressHUD() override;

    // Adds a new overlay to the view and shows it.
    static ProgressHUD *showHUDAddedTo(QWidget *view, bool animated);
    // Hides the top overlay of the view; false when the view has none.
    static bool hideHUDForView(QWidget *view, bool animated);
    // The top overlay of the view that is not already going away, or null.
    // With a marker, only overlays that carry that property set to true count.
    static ProgressHUD *HUDForView(QWidget *view, const char *marker = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setLabelText(const QString &text);
    QString labelText() const { return m_labelText; }
    void setDetailsLabelText(const QString &text);
    QString detailsLabelText() const { return m_detailsText; }
    void setDetailsLabelFont(const QFont &font);
    // Vertical move of the panel from the view's centre, in points.
    void setYOffset(double offset);
    double yOffset() const { return m_yOffset; }
    // Off: touches pass through to the view beneath.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const;
    // Dims the whole view under the panel (default off).
    void setDimsBackground(bool dims);
    bool dimsBackground() const { return m_dimsBackground; }
    // Deleted once hidden (default true).
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    // Stays above every other child of its view, also those added later (a
    // screen presented or set as the window's root over it).
    void setStaysOnTop(bool onTop) { m_staysOnTop = onTop; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, int afterDelayMs);
    // Hides once its texts have been read: two seconds at least, a quarter
    // of a second more for each character past the eighth, six at most.
    void hideWhenRead(bool animated);
    static int readingTimeMs(const QString &text);
    bool isHiding() const { return m_hiding; }

    // The panel's rectangle in the overlay's coordinates.
    QRect panelRect() const;

    // Length of the fade in and out (250 ms); tests shorten it.
    static void setAnimationDuration(int ms);
    static int animationDuration();

signals:
    void wasHidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startTurning();
    void finishHide();
    void fade(double to, bool animated);
    QSize panelSize() const;

    Mode m_mode = Indeterminate;
    QString m_labelText;
    QString m_detailsText;
    QFont m_labelFont;
    QFont m_detailsFont;
    double m_yOffset = 0;
    bool m_removeOnHide = true;
    bool m_staysOnTop = false;
    bool m_dimsBackground = false;
    bool m_hiding = false;
    int m_angle = 0;
    QTimer m_spin;
    // The time a tip stays shown runs on a clock tests can drive.
    RepeatingTimer *m_delayedHide = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointer<QPropertyAnimation> m_animation;
};

} // namespace kerav
