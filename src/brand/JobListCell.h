/*
 * A table row for one job, filled by setEntity.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class JobVo;
class Label;

// A job's row: its name and an arrow.
class JobListCell : public TableViewCell
{
    Q_OBJECT
public:
    // Tables dequeue by this name and cast the result to JobListCell unchecked, so no other cell
    // class may use it.
    static inline const QString kReuseIdentifier = QStringLiteral("JobListCell");

    explicit JobListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<JobVo> &job);

    Label *lblTitle = nullptr;
    ImageView *imgViewArrow = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
