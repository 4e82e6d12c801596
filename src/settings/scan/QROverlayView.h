#pragma once

#include <QRectF>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace kerav {

class ImageView;

// The scanner's overlay: the screen darkened but for a clear scan square
// with a thin white border, corner marks, a scan line running down the
// square, and a hint below it.
class QROverlayView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kScanSize = 258;
    static constexpr double kScanTop = 66;
    static constexpr double kCornerSize = 16;

    explicit QROverlayView(const QRectF &frame, QWidget *parent = nullptr);
    ~QROverlayView() override;

    // The scan square of a screen width: 258 x 258 at y 66, centred.
    static QRectF scanAreaFor(double screenWidth);

    QRectF rcScanArea;

    // The line back at the top of the square, then down over 2.5 s, again
    // and again.
    void startLineAnimation();
    void applicationDidEnterBackground();
    void applicationDidBecomeActive();

    ImageView *scanLine() const { return m_line; }
    QLabel *hintLabel() const { return m_hint; }
    bool isLineAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutOnce();
    void addCornerWithImageView(const QString &imageName, const QPointF &origin);

    ImageView *m_line = nullptr;
    QLabel *m_hint = nullptr;
    QPropertyAnimation *m_animation = nullptr;
    bool m_laidOut = false;
};

} // namespace kerav
