#pragma once

#include "core/model/SuggestionVo.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class Label;

// A suggestion on a card: applicant and department, subject, problem, and
// under a rule the status with its award and the day.
class SuggestionListCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "SuggestionListCell"
    static constexpr double kHeight = 127;

    explicit SuggestionListCell(QWidget *parent = nullptr);
    void initWithDataVo(const std::shared_ptr<SuggestionVo> &suggestion);
    void prepareForReuse() override;

    // "<status name>　<award>": the award only at status 7 and 11.
    static QString statusText(const SuggestionVo &suggestion);
    // "yyyy-MM-dd" of the creation time; empty without one.
    static QString dayText(const SuggestionVo &suggestion);

    QWidget *viewBK = nullptr;
    Label *lblName = nullptr;
    Label *lblTitle = nullptr;
    Label *lblContent = nullptr;
    QWidget *viewLine = nullptr;
    Label *lblStatus = nullptr;
    Label *lblDate = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
