#pragma once

#include "chat/group/PictureNameCell.h"

#include <memory>

namespace kerav {

class GroupVo;

// A chat group of the joined-group picker: its picture and name.
class ChooseChatGroupCell : public PictureNameCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ChooseChatGroupCell");
    static constexpr double kHeight = 58;

    explicit ChooseChatGroupCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<GroupVo> &group);

    Label *const lblGroupName = lblName;
};

} // namespace kerav
