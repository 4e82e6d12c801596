#pragma once

#include "people/chooser/ChooseUserRow.h"

namespace kerav {

// A user with a check mark and position in the choosers: the mark
// "select_user_group", "unselect_user_group" or "select_user_group_unedit".
class ChooseUserOldCell : public ChooseUserRow
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "ChooseUserOldCell";
    static constexpr double kHeight = 60;

    explicit ChooseUserOldCell(QWidget *parent = nullptr);

    // Fills the row for user (a new or a reused row).
    void initWithUserVo(const std::shared_ptr<UserVo> &user);

    QLabel *lblPosition = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
