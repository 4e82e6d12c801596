#pragma once

#include <QEasingCurve>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kerav {

class ImageView;
class StrokeLabel;

// The full-screen announcement of points earned: the screen dims, a title
// grows into place, then the number drops in beside the points icon and
// swings. It has no tap handling and never closes itself: its owner removes
// it.
class RewardAnimationOldView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleMs = 500;
    static constexpr int kDropMs = 200;
    static constexpr int kSwingMs = 90;
    static constexpr int kSwings = 3;
    // Height of the row's widget: the number and the icon below the row.
    static constexpr double kRowHeight = 100;

    // Starts the whole sequence at once. Positions follow the screen width.
    explicit RewardAnimationOldView(const QRectF &frame, QWidget *parent = nullptr);

    // Read when the title has grown; later changes show nothing.
    double fIntegral = 0;

    ImageView *imgViewTitle = nullptr;
    QWidget *viewIntegral = nullptr;
    StrokeLabel *lblIntegral = nullptr;
    ImageView *imgViewIcon = nullptr;

    // The row as laid out (320 x 50, centred under the title); its widget
    // spans the screen's width from the same top.
    QRectF rowFrame() const { return m_rowFrame; }
    // Whether the last swing has ended.
    bool finished() const { return m_finished; }

private:
    QVariantAnimation *animate(int ms, QEasingCurve curve, std::function<void(double)> step,
                               std::function<void()> done);
    void buildIntegralRow();
    QRectF rowWidgetFrame(double offset) const;
    void drop();
    void swing();

    QRectF m_rowFrame;
    ImageView *m_dropImage = nullptr;
    bool m_finished = false;
};

} // namespace kerav
