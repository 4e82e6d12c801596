/*
 * Feeds a paged list with the current user's collected posts. The list asks the fetch block for a
 * page, postsOf turns the reply into records, and the stream id tells one post from another. The
 * setup is done in the constructor, before a screen can ask for a refresh.
 */
#include "share/feed/CollectionShareModel.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ShareConverter.h"
#include "share/rows/ShareRowRemoval.h"
#include "ui/lists/PagedList.h"

#include <QJsonValue>

namespace kerav {

namespace {

// The reply's posts: the call hands them over as the JSON array they came in.
QList<std::shared_ptr<BlogVo>> postsOf(const QVariant &data)
{
    // An array that cannot be read gives an empty list, not an error.
    if (data.typeId() == QMetaType::QJsonValue || data.typeId() == QMetaType::QJsonArray)
        return ServerProvider::getBlogListByJSONArray(QJsonValue::fromVariant(data))
            .value_or(QList<std::shared_ptr<BlogVo>>());
    return listOf<BlogVo>(data);
}

} // namespace

CollectionShareModel::CollectionShareModel(QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setFetch([](int page, ServerResultBlock result) {
        // Without a current user the call goes out with an empty id.
        const auto user = Common::getCurrentUserVo();
        ServerProvider::getCollectionBlog(page, user ? user->strUserID : QString(), std::move(result));
    });
    m_list->setRecordType<BlogVo>(postsOf);
    m_list->setRecordId<BlogVo>([](const BlogVo &blog) { return blog.streamId; });
}

CollectionShareModel::~CollectionShareModel() = default;

QList<std::shared_ptr<BlogVo>> CollectionShareModel::shares() const
{
    return m_list->records<BlogVo>();
}

bool CollectionShareModel::removeShare(const std::shared_ptr<BlogVo> &uncollected)
{
    // Qualified because the member of the same name hides the free function.
    return kerav::removeShare(m_list, uncollected);
}

} // namespace kerav
