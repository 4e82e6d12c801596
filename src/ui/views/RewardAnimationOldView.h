#pragma once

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

    // Starts the whole sequence at once. Positions follow the screen width.
    explicit RewardAnimationOldView(const QRectF &frame, QWidget *parent = nullptr);

    // Read when the title has grown; later changes show nothing.
    double fIntegral = 0;

    ImageView *imgViewTitle = nullptr;
    QWidget *viewIntegral = nullptr;
    StrokeLabel *lblIntegral = nullptr;
    ImageView *imgViewIcon = nullptr;

    // Whether the last swing has ended.
    bool finished() const { return m_finished; }

private:
    QVariantAnimation *animate(int ms, QEasingCurve curve, std::function<void(double)> step,
                               std::function<void()> done);
    void buildIntegralRow();
    void drop();
    void swing();

    QRectF m_rowFrame;
    ImageView *m_dropImage = nullptr;
    bool m_finished = false;
};

} // namespace kerav
