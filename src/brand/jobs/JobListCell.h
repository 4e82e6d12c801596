#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class ImageView;
class JobVo;
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;

// A job's row: its name and an arrow.
class JobListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("JobListCell");

    explicit JobListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<JobVo> &job);

    // The grouped table of job rows that the job screens show.
    static TableView *makeTable(QWidget *parent, const QString &name, TableViewDataSource *source,
                                TableViewDelegate *delegate);

    Label *lblTitle = nullptr;
    ImageView *imgViewArrow = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
