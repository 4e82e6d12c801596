#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QPushButton;

namespace kerav {

class GroupVo;
class ImageView;

// A work group in the receiver chooser: check box, type icon, name, the
// member names (seven and "..." collapsed, all when expanded) and a foot with
// the member count, the creator and the expand button. Its height follows
// the group (calculateCellHeight); expanding reloads the table it sits in.
class ChooseGroupCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "ChooseGroupCell";

    explicit ChooseGroupCell(QWidget *parent = nullptr);

    void initWithGroupVo(const std::shared_ptr<GroupVo> &group);
    void updateCheckImage(bool checked);
    static double calculateCellHeight(const GroupVo &group);

    // The expand button's action: flips the group's bIsExpanded and reloads
    // the table.
    void viewMemberDetail();

    // The names shown now, in order ("..." included).
    QStringList memberNames() const;

    ImageView *imgViewChkBtn = nullptr;
    ImageView *imgViewBK = nullptr;
    QWidget *viewNameBand = nullptr;
    ImageView *imgViewGroupType = nullptr;
    QWidget *viewVertical1 = nullptr;
    QWidget *viewVertical2 = nullptr;
    QWidget *viewNameContainer = nullptr;
    QLabel *lblGroupName = nullptr;
    QLabel *lblMemberNum = nullptr;
    QLabel *lblCreatorName = nullptr;
    QLabel *lblGroupDetail = nullptr;
    QPushButton *btnDetail = nullptr;

private:
    // The height of the member lines and the name: w of the layout.
    static double bodyHeight(const GroupVo &group);

    std::shared_ptr<GroupVo> m_groupVo;
    QList<QLabel *> m_names;
};

} // namespace kerav
