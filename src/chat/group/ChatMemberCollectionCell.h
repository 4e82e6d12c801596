#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace kerav {

class Button;
class RepeatingTimer;
class UserVo;

// One item of the chat details' member grid (73 x 95 points): the avatar,
// or the "+" and "-" pseudo members, the name, and in remove mode a badge
// on every member but the founder. Its taps go to the chat details as
// signals.
class ChatMemberCollectionCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kWidth = 73;
    static constexpr double kHeight = 95;
    static constexpr int kLongPressMs = 500;

    explicit ChatMemberCollectionCell(QWidget *parent = nullptr);

    void setBShowDeleteBtn(bool show) { bShowDeleteBtn = show; }
    void initUserVo(const std::shared_ptr<UserVo> &user);

    // The avatar's tap, the badge's tap and a long press on the avatar.
    void memberClicked();
    void minusClicked();
    void longPressMember();

    Button *btnMember = nullptr;
    Button *btnMinus = nullptr;
    QLabel *lblName = nullptr;
    std::shared_ptr<UserVo> m_userVo;
    bool bShowDeleteBtn = false;

signals:
    void memberTapped(const std::shared_ptr<UserVo> &user);
    void minusTapped(const std::shared_ptr<UserVo> &user);
    void memberLongPressed(const std::shared_ptr<UserVo> &user);

private:
    RepeatingTimer *m_pressTimer = nullptr;
    bool m_longPressed = false;
};

} // namespace kerav
