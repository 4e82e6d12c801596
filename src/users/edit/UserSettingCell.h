#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class Label;
class UserEditVo;

// A row of one's own profile settings: its title and value, or the avatar
// for the "headerImage" row, and an arrow.
class UserSettingCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("UserSettingCell");

    explicit UserSettingCell(QWidget *parent = nullptr);
    ~UserSettingCell() override;

    static double heightFor(const UserEditVo &row);
    void setEntity(const std::shared_ptr<UserEditVo> &row);

    Label *lblTitle = nullptr;
    Label *lblValue = nullptr;
    ImageView *imgViewHeader = nullptr;
    ImageView *imgViewArrow = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_header = false;
};

} // namespace kerav
