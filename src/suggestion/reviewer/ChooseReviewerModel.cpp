/*
 * Searches users by real name whenever the text changes, counting the searches so that a late
 * reply to an earlier text is recognised and dropped.
 */
#include "suggestion/reviewer/ChooseReviewerModel.h"

#include "net/provider/ServerProviderSuggestion.h"

namespace kerav {

ChooseReviewerModel::ChooseReviewerModel(QObject *parent) : ServerModel(parent)
{}

void ChooseReviewerModel::setSearchText(const QString &text)
{
    m_text = text;
    // A reply for an earlier text no longer answers this one.
    const quint64 serial = ++m_serial;
    // Comes after the serial was raised, so clearing the text also drops a reply on its way; the
    // users found before stay in results().
    if (text.isEmpty())
        return;
    ServerProvider::getCompanyUserByTrueName(
        text, serverAnswer(Wait::overlay(), [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
            if (serial != m_serial)
                return;
            if (!info->bSuccess) {
                tip(info->strErrorMsg);
                return;
            }
            m_results = listOf<UserVo>(info->data);
            emit resultsChanged();
        }));
}

} // namespace kerav
