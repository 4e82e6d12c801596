#pragma once

#include "core/model/BlogVo.h"
#include "ui/lists/PagedList.h"

#include <memory>

namespace kerav {

// What takes share rows out of a list of them, the same under every list.

// A shielded author's shares all leave; returns how many went.
inline int removeAuthorShares(PagedList *list, const std::shared_ptr<BlogVo> &shielded)
{
    if (!list || !shielded)
        return 0;
    const QString author = shielded->strCreateBy;
    return list->removeRecords<BlogVo>(
        [&author](const std::shared_ptr<BlogVo> &blog) { return blog->strCreateBy == author; });
}

// A share leaves by identity (a copy of it is not it); says whether it was
// there.
inline bool removeShare(PagedList *list, const std::shared_ptr<BlogVo> &share)
{
    return list && share && list->removeRecords<BlogVo>([&share](const std::shared_ptr<BlogVo> &blog) {
        return blog == share;
    }) > 0;
}

} // namespace kerav
