#include "suggestion/reviewer/ChooseReviewerModel.h"

#include "net/provider/ServerProviderSuggestion.h"

namespace kerav {

ChooseReviewerModel::ChooseReviewerModel(QObject *parent) : QObject(parent)
{}

void ChooseReviewerModel::setSearchText(const QString &text)
{
    m_text = text;
    // A reply for an earlier text no longer answers this one.
    const quint64 serial = ++m_serial;
    if (text.isEmpty())
        return;
    if (m_pending++ == 0)
        emit busyChanged(true);
    ServerProvider::getCompanyUserByTrueName(
        text, guarded(this, [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
            if (--m_pending == 0)
                emit busyChanged(false);
            if (serial != m_serial)
                return;
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                return;
            }
            m_results = listOf<UserVo>(info->data);
            emit resultsChanged();
        }));
}

} // namespace kerav
