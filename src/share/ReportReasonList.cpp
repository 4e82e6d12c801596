/*
 * Answers from a list kept in memory, or fetches it, keeps it and then answers.
 */
#include "share/ReportReasonList.h"

#include "core/model/KeyValueVo.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderPoints.h"
#include "platform/ResetRegistry.h"
#include "ui/alerts/CommonAlerts.h"

#include <QWidget>

namespace kerav {

namespace {
// No value means not fetched yet; a fetched but empty list counts as kept and is not asked for
// again.
std::optional<ReportReasonList::Reasons> g_reasons;
const ResetRegistry::Entry resetEntry("ReportReasonList", &ReportReasonList::reset);
} // namespace

std::optional<ReportReasonList::Reasons> ReportReasonList::kept()
{
    return g_reasons;
}

void ReportReasonList::reset()
{
    g_reasons.reset();
}

void ReportReasonList::getReportUserInfoList(QWidget *overlayView,
                                             std::function<void(const Reasons &)> result)
{
    // Here the callback runs before this function returns, whereas after a fetch it runs later.
    if (g_reasons) {
        result(*g_reasons);
        return;
    }
    // The view may be destroyed while the request is out; the guarded pointer then turns null.
    QPointer<QWidget> view(overlayView);
    if (view)
        Common::showProgressView(QString(), view, false);
    ServerProvider::getDictionaryConfigData(
        QStringLiteral("REPORT_REASON"),
        [view, result = std::move(result)](std::shared_ptr<ServerReturnInfo> info) {
            if (view)
                Common::hideProgressView(view);
            // Nothing is kept on failure, so the next call fetches again.
            if (!info->bSuccess) {
                Common::tipAlert(info->strErrorMsg);
                return;
            }
            // Kept even if the view has gone, though the callback is then skipped.
            g_reasons = listOf<KeyValueVo>(info->data);
            if (view)
                result(*g_reasons);
        });
}

} // namespace kerav
