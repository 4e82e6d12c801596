// The three lists of the detail and their pages: one request at a time per
// list, a restart replacing the rows, an empty page keeping the page number.
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderQuestion.h"
#include "share/ShareDetailModel.h"

namespace kerav {

// Fetches a post's comments, praises and answers page by page and reports through signals for
// rows, footer and tips. loadMore picks the loader by m_listKind. A loader marks its list as
// asked, sends the request and, in the reply, lifts the mark before anything else, so a failed
// page can be asked for again. takePage then replaces the rows on a restart or appends them, and
// moves the page number on only when rows came.
template <class T>
void ShareDetailModel::takePage(QList<std::shared_ptr<T>> &rows, Paging &paging, bool restart,
                                const QList<std::shared_ptr<T>> &page)
{
    if (page.isEmpty())
        return;
    if (restart)
        rows = page;
    else
        rows.append(page);
    ++paging.page;
}

void ShareDetailModel::loadMore()
{
    switch (m_listKind) {
    case ListKind::Praises:
        loadPraises(false);
        return;
    case ListKind::Answers:
        loadAnswers(false);
        return;
    case ListKind::Comments:
        loadComments(false);
        return;
    }
}

void ShareDetailModel::loadComments(bool restart)
{
    // A restart that arrives while a request is out is dropped, not queued, and leaves the page
    // number alone.
    if (!canAsk() || m_commentPaging.asked)
        return;
    if (restart)
        m_commentPaging.page = 1;
    // A notification's comment: the first page is the one around it, which
    // never counts as the last.
    QString endID;
    bool middle = false;
    // With no comments held, page 1 and a notification's id c9, the request goes out with endID c9
    // and middle true. Once rows are there, endID is the id of the last one.
    if (m_commentPaging.page == 1 && m_comments.isEmpty() && !m_notifyCommentID.isEmpty()) {
        endID = m_notifyCommentID;
        middle = true;
    } else if (!m_comments.isEmpty()) {
        endID = m_comments.last()->strID;
    }
    m_commentPaging.asked = true;
    ServerProvider::getCommentList(
        m_blog->streamId, m_blog->strBlogType, endID, middle, qint32(m_commentPaging.page),
        guarded(this, [this, restart, middle](const std::shared_ptr<ServerReturnInfo> &info) {
            m_commentPaging.asked = false;
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                emit footerChanged(Footer::LoadingEnded);
                return;
            }
            takePage(m_comments, m_commentPaging, restart, listOf<CommentVo>(info->data));
            m_commentPaging.completed = info->data2.toBool();
            // The user may have switched lists while the request was out, so the footer changes
            // only if comments are still the list on show. The rows are stored and announced
            // either way.
            if (m_listKind == ListKind::Comments)
                emit footerChanged(m_commentPaging.completed && !middle ? Footer::NoMoreData
                                                                        : Footer::MoreData);
            emit rowsChanged();
        }));
}

void ShareDetailModel::loadPraises(bool restart)
{
    if (!canAsk() || m_praisePaging.asked)
        return;
    if (restart)
        m_praisePaging.page = 1;
    m_praisePaging.asked = true;
    ServerProvider::getPraiseList(
        m_blog->streamId, m_blog->strBlogType, m_praisePaging.page,
        guarded(this, [this, restart](const std::shared_ptr<ServerReturnInfo> &info) {
            m_praisePaging.asked = false;
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                // A failed restart gives the tip alone; the footer is released only when a further
                // page was being loaded.
                if (!restart)
                    emit footerChanged(Footer::LoadingEnded);
                return;
            }
            // After a restart that brought rows the page number is 2, which is what the next
            // loadMore asks for.
            takePage(m_praises, m_praisePaging, restart, listOf<PraiseVo>(info->data));
            if (m_listKind == ListKind::Praises) {
                if (info->data2.toBool())
                    emit footerChanged(Footer::NoMoreData);
                else if (!restart)
                    emit footerChanged(Footer::LoadingEnded);
            }
            emit rowsChanged();
        }));
}

void ShareDetailModel::loadAnswers(bool restart)
{
    if (!canAsk() || m_answerPaging.asked)
        return;
    if (restart)
        m_answerPaging.page = 1;
    m_answerPaging.asked = true;
    ServerProvider::getAnswerList(
        m_blog->streamId, m_answerPaging.page,
        guarded(this, [this, restart](const std::shared_ptr<ServerReturnInfo> &info) {
            m_answerPaging.asked = false;
            if (!info->bSuccess) {
                emit tipRequested(info->strErrorMsg);
                emit footerChanged(Footer::LoadingEnded);
                return;
            }
            takePage(m_answers, m_answerPaging, restart, listOf<BlogVo>(info->data));
            // Read after takePage, so even a final page that is empty still ends the list.
            m_answerPaging.completed = info->data2.toBool();
            if (m_answerPaging.completed)
                emit footerChanged(Footer::NoMoreData);
            else if (!restart)
                emit footerChanged(Footer::LoadingEnded);
            emit rowsChanged();
        }));
}

bool ShareDetailModel::selectList(ListKind kind)
{
    // Returns true only when the list really changed. Answers are never left again: once they are
    // the list, each call returns false.
    if (kind == m_listKind || m_listKind == ListKind::Answers)
        return false;
    m_listKind = kind;
    // m_listKind is already set here because the reply checks it before touching the footer.
    // Praises are fetched only if none are held and the post counts at least one.
    if (kind == ListKind::Praises && m_praises.isEmpty() && m_blog && m_blog->nPraiseCount >= 1)
        loadPraises(false);
    return true;
}

} // namespace kerav
