#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class Button;
class ImageView;
class Label;
class UserVo;

// A row of the follow and sign-up lists: picture, name, points level and a
// button that asks to follow or unfollow the user (followTapped); the list's
// model does it and the row shows the record's state when filled again.
class CommonUserListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommonUserListCell");
    static constexpr double kHeight = 60;

    explicit CommonUserListCell(QWidget *parent = nullptr);
    ~CommonUserListCell() override;

    void setEntity(const std::shared_ptr<UserVo> &user);
    const std::shared_ptr<UserVo> &entity() const { return m_user; }
    // Nobody is followed from the sign-up list.
    void setFollowButtonShown(bool shown);

    Button *followButton() const { return btnAttention; }

    // The follow button's picture name for a state.
    static QString attentionImageName(bool attentioned);

signals:
    // The follow button was tapped on the row's user.
    void followTapped(const std::shared_ptr<UserVo> &user);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<UserVo> m_user;
    Button *btnAttention = nullptr;
    ImageView *imgViewHeader = nullptr;
    ImageView *imgViewLevel = nullptr;
    Label *lblName = nullptr;
    QWidget *viewLine = nullptr;
};

} // namespace kerav
