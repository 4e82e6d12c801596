#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class ChooseUserCellDelegate;
class ImageView;
class UserVo;

// The user picker's row: check mark, avatar and name; the mark decided as
// in ChooseUserOldCell, with the picker's own pictures.
class ChooseUserCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "ChooseUserCell";
    static constexpr double kHeight = 60;

    explicit ChooseUserCell(QWidget *parent = nullptr);

    void setDelegate(ChooseUserCellDelegate *delegate) { m_delegate = delegate; }
    void setEntity(const std::shared_ptr<UserVo> &user);
    void updateCheckImage(bool checked);

    ImageView *imgViewCheck = nullptr;
    ImageView *imgViewHeader = nullptr;
    QLabel *lblName = nullptr;
    QString strCheckImage;

protected:
    void layoutSubviews() override;

private:
    ChooseUserCellDelegate *m_delegate = nullptr;
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
