#pragma once

#include "core/model/TagVo.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

// A row of a weekly hot list: rank, name and how often it was searched.
class SearchRankCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchRankCell");
    // The colour of ranks 1 to 3.
    static inline const QColor kTopColor = QColor(239, 111, 88);

    explicit SearchRankCell(QWidget *parent = nullptr);
    // index is the zero-based position in the list.
    void setEntity(const std::shared_ptr<TagVo> &tag, qint64 index);

    QLabel *lblNum = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblTimes = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
