#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;
class QPushButton;

namespace kerav {

class CustomHeaderView;
class UserVo;

// A user in a plain list: avatar with points frame and badge, the name with
// the job title after it, and the phone number or "未公开".
class UserListCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 60;

    explicit UserListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void initWithUserVo(const std::shared_ptr<UserVo> &user);

    CustomHeaderView *customHeaderView = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblPosition = nullptr;
    QLabel *lblPhoneNum = nullptr;
    // Kept for a moderator, without a size and without an action.
    QPushButton *btnIntegration = nullptr;

private:
    std::shared_ptr<UserVo> m_userVo;
};

} // namespace kerav
