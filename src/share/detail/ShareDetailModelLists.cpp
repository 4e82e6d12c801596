// The three lists of the detail on their PagedList: one request at a time per
// list, an empty page keeping the records and the page number, and the
// footer each kind shows after a page.
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderQuestion.h"
#include "share/detail/ShareDetailModel.h"
#include "ui/lists/PagedList.h"

namespace kerav {

// The fetch functions run later, when a list wants a page, and read m_blog at that moment without
// testing it, so a post must be held before any list is asked to load.
void ShareDetailModel::makeLists()
{
    m_comments = new PagedList(PagedList::LastPageFlag, this);
    m_comments->setRecordType<CommentVo>();
    m_comments->setFetch([this](int page, ServerResultBlock result) {
        // A notification's comment: the first page is the one around it.
        // Later pages follow the last comment held.
        const auto held = m_comments->records<CommentVo>();
        // Kept in a member because the last-page override below reads it when the reply is judged.
        // With nothing held and a notified id of "88", page 1 is asked with endID "88" and the
        // flag up; page 2 then sends the strID of the last comment held, with the flag down.
        m_aroundNotified = page == 1 && held.isEmpty() && !m_notifyCommentID.isEmpty();
        const QString endID = m_aroundNotified ? m_notifyCommentID
                              : held.isEmpty() ? QString()
                                               : held.last()->strID;
        ServerProvider::getCommentList(m_blog->streamId, m_blog->strBlogType, endID, m_aroundNotified, page,
                                       std::move(result));
    });
    // The page around a notified comment never counts as the last.
    m_comments->setLastPageOverride(
        [this](int, const ServerReturnInfo &, bool byRule) { return byRule && !m_aroundNotified; });

    m_praises = new PagedList(PagedList::LastPageFlag, this);
    m_praises->setRecordType<PraiseVo>();
    m_praises->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getPraiseList(m_blog->streamId, m_blog->strBlogType, page, std::move(result));
    });

    m_answers = new PagedList(PagedList::LastPageFlag, this);
    m_answers->setRecordType<BlogVo>();
    m_answers->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getAnswerList(m_blog->streamId, page, std::move(result));
    });

    // The kind is captured by value, as the loop variable is gone by the time a page arrives.
    for (ListKind kind : {ListKind::Comments, ListKind::Praises, ListKind::Answers}) {
        PagedList *list = listFor(kind);
        list->setKeepsRecordsOnEmptyPage(true);
        connect(list, &PagedList::pageLoaded, this, [this, kind] { onPageLoaded(kind); });
        connect(list, &PagedList::pageFailed, this,
                [this, kind](int, const QString &message) { onPageFailed(kind, message); });
    }
}

PagedList *ShareDetailModel::listFor(ListKind kind) const
{
    // Without a default branch the compiler can warn when a new kind is added; Comments leaves the
    // switch and takes the return below.
    switch (kind) {
    case ListKind::Praises:
        return m_praises;
    case ListKind::Answers:
        return m_answers;
    case ListKind::Comments:
        break;
    }
    return m_comments;
}

QList<std::shared_ptr<CommentVo>> ShareDetailModel::comments() const
{
    return m_comments->records<CommentVo>();
}

QList<std::shared_ptr<PraiseVo>> ShareDetailModel::praises() const
{
    return m_praises->records<PraiseVo>();
}

QList<std::shared_ptr<BlogVo>> ShareDetailModel::answers() const
{
    return m_answers->records<BlogVo>();
}

int ShareDetailModel::rowCount() const
{
    // Counts the shown list only, so a table over it has to reload whenever selectList returns
    // true.
    return listFor(m_listKind)->count();
}

qint64 ShareDetailModel::nextPage(ListKind kind) const
{
    return listFor(kind)->pageNumber() + 1;
}

bool ShareDetailModel::isCompleted(ListKind kind) const
{
    // A post with no praises stays at page 0 and reads as completed, while a first page still on
    // its way falls through to the list's own flag.
    const PagedList *list = listFor(kind);
    // Praises not asked for (none yet, or not shown) have nothing more once
    // the post has come.
    if (kind == ListKind::Praises && m_blog && list->pageNumber() == 0 && !list->isLoading())
        return true;
    return list->isLastPage();
}

bool ShareDetailModel::shownListCompleted() const
{
    return isCompleted(m_listKind);
}

void ShareDetailModel::loadMore()
{
    loadMore(m_listKind);
}

void ShareDetailModel::loadMore(ListKind kind)
{
    PagedList *list = listFor(kind);
    if (!canAsk() || list->isLoading())
        return;
    // A praise page asked by scrolling must end the footer's loading state, which onPageLoaded
    // skips while this flag is up.
    if (kind == ListKind::Praises)
        m_praisesRefreshing = false;
    // Until a page with records came, page 1 is asked (again).
    if (list->pageNumber() == 0)
        list->refresh();
    else
        list->loadMore();
}

void ShareDetailModel::refreshPraises()
{
    if (!canAsk())
        return;
    // Raised before the request, so that the reply or the failure finds it and leaves the footer's
    // loading state alone.
    m_praisesRefreshing = true;
    m_praises->refresh();
}

void ShareDetailModel::onPageLoaded(ListKind kind)
{
    // One footer serves both tabs, so comments and praises report only while shown. Answers need
    // no such test, because selectList never leaves that list.
    const bool last = listFor(kind)->isLastPage();
    switch (kind) {
    case ListKind::Comments:
        if (m_listKind == ListKind::Comments)
            emit footerChanged(last ? Footer::NoMoreData : Footer::MoreData);
        break;
    case ListKind::Praises:
        if (m_listKind == ListKind::Praises) {
            if (last)
                emit footerChanged(Footer::NoMoreData);
            else if (!m_praisesRefreshing)
                emit footerChanged(Footer::LoadingEnded);
        }
        // Cleared only after the footer choice above has read it.
        m_praisesRefreshing = false;
        break;
    case ListKind::Answers:
        emit footerChanged(last ? Footer::NoMoreData : Footer::LoadingEnded);
        break;
    }
    emit rowsChanged();
}

void ShareDetailModel::onPageFailed(ListKind kind, const QString &message)
{
    tip(message);
    // Copied before the reset below, since the footer decision still needs the old value.
    const bool refreshing = kind == ListKind::Praises && m_praisesRefreshing;
    if (kind == ListKind::Praises)
        m_praisesRefreshing = false;
    if (!refreshing)
        emit footerChanged(Footer::LoadingEnded);
}

bool ShareDetailModel::selectList(ListKind kind)
{
    if (kind == m_listKind || m_listKind == ListKind::Answers)
        return false;
    // Praises are fetched on first showing, and only if the post counts at least one: with
    // nPraiseCount 0 no request goes out. The kind is set first, so onPageLoaded already sees the
    // praises as the shown list.
    m_listKind = kind;
    if (kind == ListKind::Praises && m_praises->isEmpty() && m_blog && m_blog->nPraiseCount >= 1)
        loadMore(ListKind::Praises);
    return true;
}

} // namespace kerav
