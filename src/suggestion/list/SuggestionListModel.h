#pragma once

#include "core/model/DropDownDataVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class MenuVo;
class PagedList;

// The suggestion list without views: all suggestions with a relation,
// status and department filter (kind 0), or the user's own (any other
// kind). Pages of ten; the next page number moves only when a page brought
// rows, so an empty load-more asks for the same page again.
class SuggestionListModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    static constexpr int kSearchSize = 50;

    explicit SuggestionListModel(qint64 kind = 0, QObject *parent = nullptr);

    // Set before load(); builds the menus and the starting choices.
    void setKind(qint64 kind);
    qint64 kind() const { return m_kind; }
    bool hasFilters() const { return m_kind == 0; }
    QString title() const;
    QString emptyText() const;

    // The relation menu's rows ("0", "B", "C", "A"), the first chosen.
    const QList<std::shared_ptr<MenuVo>> &relationMenu() const { return m_relationMenu; }
    // The fourteen status rows and "全部" plus the user's departments.
    const QList<std::shared_ptr<DropDownDataVo>> &statusMenu() const { return m_statusMenu; }
    const QList<std::shared_ptr<DropDownDataVo>> &departmentMenu() const { return m_departmentMenu; }

    QString relation() const { return m_relation; }
    std::shared_ptr<DropDownDataVo> status() const { return m_status; }
    std::shared_ptr<DropDownDataVo> department() const { return m_department; }
    // "筛选", a name, or "status/department" for the applied choices.
    QString filterTitle() const;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<SuggestionVo>> suggestions() const;
    // The page number the next load-more asks for.
    int nextPage() const { return m_nextPage; }
    std::shared_ptr<SuggestionBaseVo> baseData() const { return m_base; }

    // The option lists once, then page 1.
    void load();
    void loadBaseData();
    // true: page 1 with the current choices; false: the next page. A
    // changed choice waits for its page 1 (busy); a failed page is tipped.
    void loadNewData(bool fromStart);
    void chooseRelation(const std::shared_ptr<MenuVo> &menu);
    void chooseFilter(const std::shared_ptr<DropDownDataVo> &status,
                      const std::shared_ptr<DropDownDataVo> &department);

    // One page of up to fifty matching the text with the current choices;
    // an empty text does nothing, a failed or empty search keeps the
    // results. A changed text clears them and drops a search on its way.
    const QList<std::shared_ptr<SuggestionVo>> &searchResults() const { return m_results; }
    void searchTextChanged();
    void search(const QString &text);

signals:
    void searchResultsChanged();

private:
    void fetch(int page, const QString &search, int size, ServerResultBlock result) const;

    qint64 m_kind = 0;
    PagedList *m_list = nullptr;
    int m_nextPage = 1;
    QString m_relation;
    QList<std::shared_ptr<MenuVo>> m_relationMenu;
    QList<std::shared_ptr<DropDownDataVo>> m_statusMenu;
    QList<std::shared_ptr<DropDownDataVo>> m_departmentMenu;
    std::shared_ptr<DropDownDataVo> m_status;
    std::shared_ptr<DropDownDataVo> m_department;
    std::shared_ptr<SuggestionBaseVo> m_base;
    QList<std::shared_ptr<SuggestionVo>> m_results;
    quint64 m_searchSerial = 0;
    // The next page asked for is waited on.
    bool m_waitNextPage = false;
};

} // namespace kerav
