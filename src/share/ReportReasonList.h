#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kerav {

class KeyValueVo;

// The reasons a user can be reported for (dictionary "REPORT_REASON"),
// fetched once and kept for the rest of the run. Static members only.
class ReportReasonList
{
public:
    ReportReasonList() = delete;

    using Reasons = QList<std::shared_ptr<KeyValueVo>>;
    // The kept list at once, or a fetch under a waiting overlay on the view;
    // a failed fetch shows its text and answers nothing.
    static void getReportUserInfoList(QWidget *overlayView, std::function<void(const Reasons &)> result);
    static std::optional<Reasons> kept();
    static void reset();
};

} // namespace kerav
