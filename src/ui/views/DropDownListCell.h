#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class MenuVo;

// One row of the drop-down menu: the name, a tick on the chosen row and a
// separator line at the bottom.
class DropDownListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("DropDownListCell");

    explicit DropDownListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<MenuVo> &menu);
    std::shared_ptr<MenuVo> entity() const { return m_menu; }

    QLabel *lblMenuName = nullptr;
    ImageView *imgViewSelected = nullptr;
    QWidget *viewSep = nullptr;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<MenuVo> m_menu;
};

} // namespace kerav
