#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class GroupVo;
class ImageView;

// A chat group of the joined-group picker: its picture and name.
class ChooseChatGroupCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ChooseChatGroupCell");
    static constexpr double kHeight = 58;

    explicit ChooseChatGroupCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<GroupVo> &group);

    ImageView *imgViewHeader = nullptr;
    QLabel *lblGroupName = nullptr;
};

} // namespace kerav
