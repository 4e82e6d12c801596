#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kerav {

class Button;
class ImageView;
class Label;
class BlogVo;

// The tip panel over a share's detail: the page dims and a panel of three
// coins (10, 20 and 50 points) rises from behind the bottom bar. Releasing a
// coin sends that tip to the author; a tap on the dimmed area closes it.
class RewardView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kPanelHeight = 118;

    explicit RewardView(const QRectF &frame, QWidget *parent = nullptr);
    ~RewardView() override;

    // The view that carries the waiting overlay and the tip's answer (the
    // screen's), and the post a tip goes to.
    void setRewarded(QWidget *overlayView, std::function<std::shared_ptr<BlogVo>()> rewardedBlog);

    bool bShow = false;
    QSizeF sizeBound;
    double fTabWdith = 0;
    QWidget *visualEffectView = nullptr;
    QWidget *viewContainer = nullptr;
    QList<ImageView *> coins;
    QList<Label *> labels;
    QList<Button *> buttons;
    QWidget *viewLine1 = nullptr;
    QWidget *viewLine2 = nullptr;

    // The amount a coin sends: "10", "20" or "50".
    static QString amountOf(int index);

    void beginningAnimation();
    void closeView(bool animated);
    void resetView();
    void refreshSkin();
    void touchDown(int index);
    void touchUpInside(int index);
    void touchCancel(int index);
    void doReward(const QString &amount);
    // Whether a tip is on its way; the coins wait until the panel opens again.
    bool isSending() const { return m_sending; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void frameCoin(int index, double side, int ms);

    QPointer<QWidget> m_overlayView;
    bool m_sending = false;
    std::function<std::shared_ptr<BlogVo>()> m_rewardedBlog;
};

} // namespace kerav
