#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class UserVo;

// A member of the member list: avatar and name.
class MemberListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MemberListCell");
    static constexpr double kHeight = 55;

    explicit MemberListCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<UserVo> &user);

    ImageView *imgViewHeader = nullptr;
    QLabel *lblName = nullptr;
};

} // namespace kerav
