#pragma once

#include "people/chooser/ChooseUserRow.h"

namespace kerav {

// The user picker's row: check mark, avatar and name; the mark decided as
// in ChooseUserOldCell, with the picker's own pictures.
class ChooseUserCell : public ChooseUserRow
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "ChooseUserCell";
    static constexpr double kHeight = 60;

    explicit ChooseUserCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<UserVo> &user) { showUser(user); }

protected:
    void layoutSubviews() override;
};

} // namespace kerav
