/*
 * Declares an avatar widget and the interface it reports taps through; the widget passes itself
 * along, so one delegate can serve several avatars and read the user from the one tapped.
 */
#pragma once

#include <QPointer>
#include <QWidget>

namespace kerav {

class CommonHeaderView;
class ImageView;

class CommonHeaderViewDelegate
{
public:
    virtual ~CommonHeaderViewDelegate() = default;
    // Does nothing by default, so an implementer may leave it out.
    virtual void tapHeaderViewAction(CommonHeaderView *headerView) {}
};

// A user's avatar with rounded corners that reports taps to its delegate.
class CommonHeaderView : public QWidget
{
    Q_OBJECT
public:
    CommonHeaderView(const QRectF &frame, bool canTap, QWidget *parentScreen, QWidget *parent = nullptr);
    explicit CommonHeaderView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void refreshViewWithImage(const QString &imageURL, const QString &userID);
    // Not owned: the delegate must outlive the view or be cleared with nullptr first.
    void setDelegate(CommonHeaderViewDelegate *delegate) { m_delegate = delegate; }

    ImageView *imgViewHead = nullptr;
    QString strUserID;
    QString strUserImageURL;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void tapHeaderImageView();

    CommonHeaderViewDelegate *m_delegate = nullptr;
    // Kept as given; nothing depends on them.
    bool m_canTap = false;
    // Goes null by itself when the screen is deleted.
    QPointer<QWidget> m_parentScreen;
};

} // namespace kerav
