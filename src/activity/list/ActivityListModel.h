#pragma once

#include "core/model/BlogVo.h"
#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class PagedList;

// One activity list without views: the user's own sign-ups (kind 1) or the
// past activities (kind 0), ten a page and newest first, and for the past
// ones a one-page search by title.
class ActivityListModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    static constexpr int kSearchSize = 35;

    explicit ActivityListModel(qint64 kind = 0, QObject *parent = nullptr);

    // Set before the first load. Any kind but 0 lists the own sign-ups.
    void setKind(qint64 kind) { m_kind = kind; }
    qint64 kind() const { return m_kind; }
    bool ownSignups() const { return m_kind != 0; }
    // The own sign-ups' rows (only kind 1 exactly).
    bool usesOrderRows() const { return m_kind == 1; }
    bool searchable() const { return m_kind == 0; }

    QString title() const;
    QString emptyText() const;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<BlogVo>> activities() const;
    // true reloads page 1, false loads the next page.
    void load(bool reload);

    // The search results, in the server's order.
    const QList<std::shared_ptr<BlogVo>> &searchResults() const { return m_results; }
    // The typed text changed: the results go until the next search.
    void searchTextChanged();
    // One page of up to 35 past activities whose titles match; nothing for an
    // empty text. A failed search keeps the results it had.
    void search(const QString &text);

signals:
    void searchResultsChanged();

private:
    qint64 m_kind = 0;
    PagedList *m_list = nullptr;
    QList<std::shared_ptr<BlogVo>> m_results;
    quint64 m_searchSerial = 0;
};

} // namespace kerav
