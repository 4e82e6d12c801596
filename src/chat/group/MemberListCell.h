#pragma once

#include "chat/group/PictureNameCell.h"

#include <memory>

namespace kerav {

class UserVo;

// A member of the member list: avatar and name.
class MemberListCell : public PictureNameCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MemberListCell");
    static constexpr double kHeight = 55;

    explicit MemberListCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<UserVo> &user);
};

} // namespace kerav
