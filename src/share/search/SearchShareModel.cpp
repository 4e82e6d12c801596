/*
 * Feeds a paged list with shares by choosing a server call for each page from the page type. The
 * constructor settles everything: it creates the list, sets its record type and gives it a fetch
 * closure, so the methods below only read or trim the records that closure brought in.
 */
#include "share/search/SearchShareModel.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "net/provider/ServerProviderShare.h"
#include "share/rows/ShareRowRemoval.h"
#include "ui/lists/PagedList.h"

namespace kerav {

SearchShareModel::SearchShareModel(const QString &pageType, const std::shared_ptr<TagVo> &tag,
                                   QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setRecordType<BlogVo>();
    // The closure dereferences the tag on every page, so a missing tag becomes an empty one. Page
    // type and tag are captured by value; choosing another tag takes a new model.
    const std::shared_ptr<TagVo> asked = tag ? tag : std::make_shared<TagVo>();
    m_list->setFetch([pageType, asked](int page, ServerResultBlock result) {
        if (pageType == QLatin1String("categoryBlog"))
            ServerProvider::getShareListByType(asked->strSearchType, QString(), page, std::move(result));
        else if (pageType == QLatin1String("hotSearch"))
            ServerProvider::getShareList(asked->strTagName, std::nullopt, page, std::move(result));
        else
            ServerProvider::getShareList(QString(), QList<std::shared_ptr<TagVo>>{asked}, page,
                                         std::move(result));
    });
}

SearchShareModel::~SearchShareModel() = default;

QList<std::shared_ptr<BlogVo>> SearchShareModel::shares() const
{
    return m_list->records<BlogVo>();
}

bool SearchShareModel::removeShare(const std::shared_ptr<BlogVo> &deleted)
{
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    return kerav::removeShare(m_list, deleted);
}

int SearchShareModel::removeAuthor(const std::shared_ptr<BlogVo> &shielded)
{
    return removeAuthorShares(m_list, shielded);
}

} // namespace kerav
