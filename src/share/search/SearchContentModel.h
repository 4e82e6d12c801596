#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;
class UserVo;

// One tab of the search results without views: the shares or the users of
// a keyword, ten at a time. The rows held always belong to the keyword.
class SearchContentModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit SearchContentModel(bool users, QObject *parent = nullptr);
    ~SearchContentModel() override;

    bool isUserList() const { return m_users; }
    PagedList *list() const { return m_list; }
    // The keyword of the rows held; null before one and after clear().
    QString keyword() const { return m_keyword; }

    // A keyword other than the one held: its rows go (an empty first page
    // must not leave them) and the caller loads page 1. False for the
    // keyword held, whose rows stay.
    bool takeKeyword(const QString &keyword);
    // Forgets the keyword and its rows.
    void clear();

    QList<std::shared_ptr<BlogVo>> shares() const;
    QList<std::shared_ptr<UserVo>> users() const;
    // A shielded author's shares leave the share tab; returns how many went.
    int removeAuthor(const std::shared_ptr<BlogVo> &shielded);
    // A deleted share leaves the share tab; says whether it was there.
    bool removeShare(const std::shared_ptr<BlogVo> &deleted);

private:
    void clearRecords();

    bool m_users = false;
    QString m_keyword;
    PagedList *m_list = nullptr;
};

} // namespace kerav
