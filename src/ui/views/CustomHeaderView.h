#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

namespace kerav {

class CustomHeaderView;
class ImageView;
class UserVo;

class CustomHeaderViewDelegate
{
public:
    virtual ~CustomHeaderViewDelegate() = default;
    virtual void tapHeaderViewAction(CustomHeaderView *headerView) {}
};

// A user's round avatar inside the ring of the user's points level, with a
// badge at the lower right.
class CustomHeaderView : public QWidget
{
    Q_OBJECT
public:
    CustomHeaderView(double rate, const QString &suffix, QWidget *parent = nullptr);

    void refreshView(const std::shared_ptr<UserVo> &userVo, const QRectF &frame);

    std::shared_ptr<UserVo> m_userVo;
    double fRate = 0;
    QString strSuffix;
    void setDelegate(CustomHeaderViewDelegate *delegate) { m_delegate = delegate; }

    ImageView *imgViewHead = nullptr;
    ImageView *imgViewHeadBK = nullptr;
    ImageView *imgViewBadge = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tapHeaderImageView();

    CustomHeaderViewDelegate *m_delegate = nullptr;
};

} // namespace kerav
