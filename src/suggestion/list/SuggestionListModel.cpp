/*
 * Holds the choices and the data behind the suggestion list and asks the server for them. Paging
 * and searching both go through fetch(), which reads the current relation, status and department
 * at the moment of the call. PagedList keeps the records and decides when a page is due, while
 * m_nextPage decides which number is sent. Search results are kept apart from the paged records,
 * and a serial number tells a current search reply from an outdated one. setKind() must have run
 * before a fetch, as it sets the status and department that are read there; the constructor sees
 * to that.
 */
#include "suggestion/list/SuggestionListModel.h"

#include "core/CommonSession.h"
#include "core/model/DepartmentVo.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderSuggestion.h"
#include "suggestion/SuggestionWorkflow.h"
#include "ui/lists/PagedList.h"

#include <utility>

namespace kerav {

namespace {

// The index marks the two "全部" rows, 1000 for status and 2000 for department; ordinary rows keep
// 0. filterTitle() recognises an unfiltered choice by this mark and not by its name.
std::shared_ptr<DropDownDataVo> entry(const QString &id, const QString &name, qint64 index = 0)
{
    auto vo = std::make_shared<DropDownDataVo>();
    vo->strID = id;
    vo->strName = name;
    vo->nIndex = index;
    return vo;
}

std::shared_ptr<MenuVo> relationRow(const char *id, const QString &name, bool selected = false)
{
    auto menu = std::make_shared<MenuVo>();
    menu->strID = QString::fromLatin1(id);
    menu->strName = name;
    menu->bSelected = selected;
    return menu;
}

} // namespace

SuggestionListModel::SuggestionListModel(qint64 kind, QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<SuggestionVo>();
    // The list asks for its own page number: PagedList would move on after an
    // empty page.
    m_list->setFetch([this](int page, ServerResultBlock result) {
        // The page given by PagedList serves only to notice a fresh start; the number sent is
        // m_nextPage.
        if (page == 1)
            m_nextPage = 1;
        const int asked = m_nextPage;
        Answer answer = [this, asked, result](const std::shared_ptr<ServerReturnInfo> &info) {
            // Page 3 with rows sets the number to 4; an empty or failed page 3 leaves it at 3.
            // This happens before the result is passed on, so whoever reacts to the result reads
            // the new number.
            if (info && info->bSuccess && !listOf<SuggestionVo>(info->data).isEmpty())
                m_nextPage = asked + 1;
            result(info);
        };
        // The exchange clears the flag as it reads it, so one changed choice shows the overlay for
        // one request and later pages load without it.
        fetch(asked, QString(), kPageSize,
              serverAnswer(std::exchange(m_waitNextPage, false) ? Wait::overlay() : Wait::none(),
                           std::move(answer)));
    });
    connect(m_list, &PagedList::pageFailed, this, [this](int, const QString &message) { tip(message); });
    setKind(kind);
}

// Runs from the constructor and again when the kind is changed, so the menus are built afresh and
// earlier choices are dropped. It sends nothing.
void SuggestionListModel::setKind(qint64 kind)
{
    m_kind = kind;
    // Every kind but 0 is fixed to "C", the submitted ones; kind 0 starts with the "0" row, which
    // is the one marked selected below.
    m_relation = hasFilters() ? QStringLiteral("0") : QStringLiteral("C");
    m_relationMenu = {relationRow("0", QStringLiteral("全部"), true),
                      relationRow("B", QStringLiteral("代办")), relationRow("C", QStringLiteral("已提交")),
                      relationRow("A", QStringLiteral("已办"))};
    m_statusMenu.clear();
    const QList<qint64> codes = SuggestionWorkflow::statusFilterCodes();
    for (qint64 code : codes) {
        m_statusMenu << (code == 0
                             ? entry(QStringLiteral("0"), QStringLiteral("全部"), 1000)
                             : entry(QString::number(code), SuggestionWorkflow::getStatusNameByID(code)));
    }
    // Without a current user the menu keeps just its "全部" row, so first() below still finds one.
    m_departmentMenu = {entry(QStringLiteral("0"), QStringLiteral("全部"), 2000)};
    if (const auto user = Common::getCurrentUserVo()) {
        for (const auto &department : user->aryDepartmentList) {
            if (department)
                m_departmentMenu << entry(department->strDepartmentID, department->strDepartmentName);
        }
    }
    // The status codes must not be empty, and the list starts unfiltered only if code 0 comes
    // first among them.
    m_status = m_statusMenu.first();
    m_department = m_departmentMenu.first();
}

QString SuggestionListModel::title() const
{
    return hasFilters() ? QStringLiteral("合理化建议") : QStringLiteral("我的建议");
}

QString SuggestionListModel::emptyText() const
{
    return QStringLiteral("还没有%1").arg(title());
}

// A status "A" with all departments gives "A", a department "B" with all statuses gives "B", and
// the two together give "A/B".
QString SuggestionListModel::filterTitle() const
{
    const bool allStatus = m_status->nIndex == 1000;
    const bool allDepartments = m_department->nIndex == 2000;
    if (allStatus && allDepartments)
        return QStringLiteral("筛选");
    if (allStatus)
        return m_department->strName;
    if (allDepartments)
        return m_status->strName;
    return QStringLiteral("%1/%2").arg(m_status->strName, m_department->strName);
}

QList<std::shared_ptr<SuggestionVo>> SuggestionListModel::suggestions() const
{
    return m_list->records<SuggestionVo>();
}

void SuggestionListModel::fetch(int page, const QString &search, int size, ServerResultBlock result) const
{
    ServerProvider::getSuggestionList(search, m_department->strID, m_status->strID, m_relation, page, size,
                                      std::move(result));
}

void SuggestionListModel::load()
{
    loadBaseData();
    loadNewData(true);
}

// m_base stays null until a successful reply arrives. Page 1 does not wait for it, so users of
// baseData() may get null.
void SuggestionListModel::loadBaseData()
{
    ServerProvider::getSuggestionBaseDataList(
        serverAnswer(Wait::none(), successOnly([this](const std::shared_ptr<ServerReturnInfo> &info) {
                         m_base = recordOf<SuggestionBaseVo>(info->data);
                     })));
}

void SuggestionListModel::loadNewData(bool fromStart)
{
    if (fromStart)
        m_list->refresh();
    else
        m_list->loadMore();
}

void SuggestionListModel::chooseRelation(const std::shared_ptr<MenuVo> &menu)
{
    if (!menu)
        return;
    m_relation = menu->strID;
    // Rows are compared by pointer, so the choice must be one of relationMenu()'s own rows; a copy
    // with the same id would leave no row selected.
    for (const auto &row : std::as_const(m_relationMenu))
        row->bSelected = row == menu;
    // Must be set before the reload, because the fetch it starts uses up the flag.
    m_waitNextPage = true;
    loadNewData(true);
}

// A null argument keeps the present choice for that half of the filter; page 1 is asked for again
// in either case.
void SuggestionListModel::chooseFilter(const std::shared_ptr<DropDownDataVo> &status,
                                       const std::shared_ptr<DropDownDataVo> &department)
{
    if (status)
        m_status = status;
    if (department)
        m_department = department;
    m_waitNextPage = true;
    loadNewData(true);
}

void SuggestionListModel::searchTextChanged()
{
    // Raising the serial makes a reply still on its way fail the comparison in search(), so it
    // can't refill the list just cleared.
    ++m_searchSerial;
    m_results.clear();
    emit searchResultsChanged();
}

void SuggestionListModel::search(const QString &text)
{
    if (text.isEmpty())
        return;
    const quint64 serial = ++m_searchSerial;
    fetch(1, text, kSearchSize,
          serverAnswer(Wait::overlay(), [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
              // If search 1 is followed by search 2, the late reply to 1 finds serial 2 and is
              // dropped, in whatever order the replies come in.
              if (serial != m_searchSerial || !info->bSuccess)
                  return;
              const auto found = listOf<SuggestionVo>(info->data);
              if (found.isEmpty())
                  return;
              m_results = found;
              emit searchResultsChanged();
          }));
}

} // namespace kerav
