#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;
class TagVo;

// The shares of one content type, tag or hot keyword without views, ten at
// a time: which call a page takes follows the page type.
class SearchShareModel : public ServerModel
{
    Q_OBJECT
public:
    // pageType: "categoryBlog" (the tag's content type), "hotSearch" (the
    // tag's name as the searched text), or any other (the tag itself).
    SearchShareModel(const QString &pageType, const std::shared_ptr<TagVo> &tag, QObject *parent = nullptr);
    ~SearchShareModel() override;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<BlogVo>> shares() const;
    // A shielded author's shares leave the list; returns how many went.
    int removeAuthor(const std::shared_ptr<BlogVo> &shielded);
    // A deleted share leaves the list; says whether it was there.
    bool removeShare(const std::shared_ptr<BlogVo> &deleted);

private:
    PagedList *m_list = nullptr;
};

} // namespace kerav
