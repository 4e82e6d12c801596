#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class NotifyVo;
class PagedList;

// The reminds of one category, ten a page, without views: paging, the read
// marks, deletes, and where a remind leads. The screen forwards the user's
// actions and renders what the signals announce.
class NotifyListModel : public ServerModel
{
    Q_OBJECT
public:
    // Where opening a remind leads.
    enum class Target {
        None,
        ShareDetail,
        // The share, scrolled to the comment the remind names.
        ShareComment,
        ShareAnswer,
        SuggestionDetail,
        UserProfile,
        PointsDetail,
        MyLottery,
    };

    explicit NotifyListModel(qint64 mainType = 0, QObject *parent = nullptr);
    ~NotifyListModel() override;

    // Set before the first load.
    void setMainType(qint64 mainType) { m_mainType = mainType; }
    qint64 mainType() const { return m_mainType; }

    // The title for a main type; empty for other codes.
    static QString titleFor(qint64 mainType);
    QString title() const { return titleFor(m_mainType); }
    // What the empty list says.
    QString emptyText() const;
    QString deleteAllQuestion() const;

    static Target targetOf(const NotifyVo &notify);

    PagedList *list() const { return m_list; }
    QList<std::shared_ptr<NotifyVo>> notifies() const;
    std::shared_ptr<NotifyVo> notifyAt(int row) const;

    // true reloads page 1, false loads the next page.
    void load(bool reload);

    // Marks one remind read (0). Unread (1) stays on this device: the server
    // knows no such state, so nothing is sent and the row shows it until
    // the next load.
    void setReadState(const std::shared_ptr<NotifyVo> &notify, qint64 state);
    // The other state of the row's toggle.
    void toggleRead(const std::shared_ptr<NotifyVo> &notify);
    void remove(const std::shared_ptr<NotifyVo> &notify);
    void markAllRead();
    void removeAll();
    // A remind opened: an unread one shows read at once and the mark is
    // sent.
    void opened(const std::shared_ptr<NotifyVo> &notify);

    // Something was sent that the message centre's counts depend on.
    bool changedOnServer() const { return m_changed; }

signals:
    // Records changed in place (read marks).
    void rowsChanged();

private:
    qint64 m_mainType = 0;
    PagedList *m_list = nullptr;
    bool m_changed = false;
};

} // namespace kerav
