#pragma once

#include <QWidget>

#include <memory>

namespace kerav {

class ImageView;
class Label;
class UserVo;

// The head of a profile's collected shares: a panel with the bottom logo and
// a tip, shown only when the collection is someone else's and kept private.
class ProfileCollectionReusableView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ProfileCollectionReusableView");
    static constexpr double kPanelHeight = 342;

    explicit ProfileCollectionReusableView(QWidget *parent = nullptr);

    // Shows the panel for a private collection of another user, else hides it.
    void setData(const std::shared_ptr<UserVo> &user);

    QWidget *viewContainer = nullptr;
    ImageView *imgViewLogo = nullptr;
    Label *lblTip = nullptr;
    // The panel's height: 0 while hidden.
    double constraintViewH = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanel();
};

} // namespace kerav
