#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class Label;
class UserEditVo;

// One label-value row of the user detail card. Its background is the top,
// middle or bottom piece of its group.
class UserDetailViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("UserDetailViewCell");
    static constexpr double kHeight = 44;

    explicit UserDetailViewCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<UserEditVo> &row, int location);
    int location() const { return m_location; }

    Label *lblTitle = nullptr;
    Label *lblValue = nullptr;
    QWidget *viewSep = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_location = 1;
};

} // namespace kerav
