#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class Label;
class PraiseVo;

// One person who praised a share: avatar and name, 63 points high.
class PraiseListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PraiseListCell");
    static constexpr double kHeight = 63;

    explicit PraiseListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<PraiseVo> &praise);

    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    QWidget *viewLine = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
