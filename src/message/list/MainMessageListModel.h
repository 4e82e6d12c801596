#pragma once

#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class MessageVo;
class PagedList;

// The mailbox without its views: the mode the opener chose, the box and
// filter shown, its pages, the search, which rows open and the rows a
// thread deleted.
class MainMessageListModel : public ServerModel
{
    Q_OBJECT
public:
    // mainMessageType: 1 every box under a menu, 0 the work orders alone.
    explicit MainMessageListModel(int mainMessageType = 0, QObject *parent = nullptr);
    ~MainMessageListModel() override;

    struct MenuRow
    {
        QString title;
        int listType = 0;
    };
    // The boxes of the title menu, in its order.
    static QList<MenuRow> menuRows();

    void setMainMessageType(int type);
    int mainMessageType() const { return m_mainType; }
    bool hasTitleMenu() const { return m_mainType != 0; }
    int listType() const { return m_listType; }
    QString filter() const { return m_filter; }
    QString title() const;
    QString searchPlaceholder() const;
    // "新建" is not offered over the work orders of the menu.
    bool offersNewMessage() const;

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<MessageVo>> messages() const;
    std::shared_ptr<MessageVo> messageAt(int row) const;
    // true reloads page 1, false loads the next page.
    void load(bool reload);
    // A box of the menu, without a filter, or a content letter ("B", "C",
    // "E") over the same box. Its page 1 is loaded by what shows the list
    // (the screen's adapter, under its waiting overlay).
    void chooseListType(int listType);
    void chooseFilter(const QString &letter);

    // Page 1 of a search in the current box; an empty text sends nothing.
    void search(const QString &text);
    // The search bar now reads text: the results go.
    void clearResults(const QString &text = QString());
    // No search: the box shows. From a search on, its results cover the
    // box: blank while waiting or while the text is being changed, then
    // the rows found, or "no results" for an empty or failed search.
    enum SearchState { NoSearch, SearchWaiting, SearchAnswered };
    SearchState searchState() const { return m_searchState; }
    QString searchText() const { return m_searchText; }
    QList<std::shared_ptr<MessageVo>> results() const { return m_results; }

    // Whether a row opens; one that cannot says why in a tip.
    bool canOpen(const MessageVo &message);
    // A thread deleted the message: its first row goes.
    void removeDeleted(const MessageVo &message);
    // A thread changed a row in place (its unread mark).
    void rowChanged();
    // A draw was answered: the rows that carry it show it drawn.
    void lotteryDrawn(const QString &lotteryID, const QString &prizeID);

signals:
    void resultsChanged();
    void rowsChanged();
    // The box or filter changed (title, right button).
    void modeChanged();

private:
    int m_mainType = 0;
    int m_listType = 6;
    QString m_filter;
    QString m_searchText;
    PagedList *m_list = nullptr;
    QList<std::shared_ptr<MessageVo>> m_results;
    quint64 m_searchSerial = 0;
    SearchState m_searchState = NoSearch;
};

} // namespace kerav
