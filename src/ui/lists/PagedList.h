#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVariant>

#include <functional>
#include <memory>

namespace kerav {

// The paging of a list, without its views: it keeps the records, asks for
// page 1 on a refresh and for the next page on a load-more, knows when the
// last page has come, and drops a reply that a newer request has made stale
// (a page 2 that lands after a refresh is not added). Adapters show it in a
// table, a collection or under tabs; a model may hold one on its own. The
// screen says how a page is fetched and what its records are:
//
//   m_list = new PagedList(PagedList::LastPageFlag, this);
//   m_list->setFetch([id](int page, ServerResultBlock result) {
//       ServerProvider::getCommentList(id, page, std::move(result));
//   });
//   m_list->setRecordType<CommentVo>();
//   m_list->setRecordId<CommentVo>([](const CommentVo &c) { return c.strID; });
//   m_list->refresh();
class PagedList : public QObject
{
    Q_OBJECT
public:
    // How a reply tells that no page follows it.
    enum LastPageRule {
        // data2 holds the reply's "lastPage": true on the last page; false,
        // 0 or nothing otherwise.
        LastPageFlag,
        // A page without records is the last.
        EmptyPage,
        // data2 holds the total number of records ("totalElements"): the
        // last page has come once as many are held. Without a total an
        // empty page is the last (see setEndsOnlyAtTotal).
        TotalCount,
    };
    // Where a later page goes: after the records (a feed), before them (a
    // conversation's older messages, oldest first), or in their place (a
    // "换一批" batch that shows one page at a time; an empty batch shows as
    // empty and the same page is asked again next time).
    enum Direction { Append, Prepend, Replace };

    // Asks for one page (the first is 1) and answers result once. The block
    // it is given is already guarded: it does nothing once the list is gone.
    using Fetch = std::function<void(int pageNumber, ServerResultBlock result)>;

    explicit PagedList(LastPageRule rule, QObject *parent = nullptr);
    ~PagedList() override;

    void setFetch(Fetch fetch) { m_fetch = std::move(fetch); }
    // The records of a page are the std::shared_ptr<T> in the reply's data,
    // read by read(data) -> QList<std::shared_ptr<T>> (by default a list of
    // them, as the converters leave it).
    template <class T> void setRecordType()
    {
        setRecordType<T>([](const QVariant &data) { return listOf<T>(data); });
    }
    template <class T, class Read> void setRecordType(Read read)
    {
        m_split = [read = std::move(read)](const QVariant &data) {
            QVariantList records;
            for (const std::shared_ptr<T> &record : read(data))
                records.append(QVariant::fromValue(record));
            return records;
        };
    }
    // Records of type T with the same non-empty key are held once: a page
    // leaves out what is already held.
    template <class T, class Key> void setRecordId(Key key)
    {
        m_key = [key = std::move(key)](const QVariant &record) {
            const auto r = record.value<std::shared_ptr<T>>();
            return r ? QString(key(*r)) : QString();
        };
    }
    // A page without records changes neither the records nor the page
    // count: a refresh that brings none keeps the records, and the same page
    // is asked again next time (also for page 1).
    void setKeepsRecordsOnEmptyPage(bool keeps) { m_keepsOnEmptyPage = keeps; }
    // A page without records does not move the page number: an empty next
    // page is asked again next time, and an empty page 1 (which still
    // replaces the records) leaves none held.
    void setEmptyPageKeepsPageNumber(bool keeps) { m_emptyKeepsPage = keeps; }
    // TotalCount only: the list ends when as many records as the total are
    // held, never on an empty page below it, and never without a total.
    void setEndsOnlyAtTotal(bool only) { m_endsOnlyAtTotal = only; }
    void setDirection(Direction direction) { m_direction = direction; }
    // Keeps the records of type T in this order (stable) after every page,
    // whatever order the pages brought them in.
    template <class T, class Less> void setOrder(Less less)
    {
        m_order = [less = std::move(less)](const QVariant &a, const QVariant &b) {
            const auto x = a.value<std::shared_ptr<T>>();
            const auto y = b.value<std::shared_ptr<T>>();
            return x && y && less(*x, *y);
        };
    }
    // Decides the last page where a reply can end the list another way than
    // the rule (a page around a notified record is never the last): it gets
    // the page asked, the reply and what the rule says, and its answer
    // holds. Only the newest request's reply reaches it.
    using LastPageOverride = std::function<bool(int pageNumber, const ServerReturnInfo &info, bool byRule)>;
    void setLastPageOverride(LastPageOverride decide) { m_lastPageOverride = std::move(decide); }
    LastPageRule rule() const { return m_rule; }

    // Page 1 again; the records are replaced when it comes. A request still
    // on its way is made stale.
    void refresh();
    // The page after the last one held; nothing while a request runs, on
    // the last page or before the first page has come. Says whether a
    // request started.
    bool loadMore();
    // Forgets the records and pages; a request on its way is made stale.
    void reset();

    // The last page held; 0 before the first has come.
    int pageNumber() const { return m_page; }
    bool isLastPage() const { return m_lastPage; }
    bool isLoading() const { return m_pending != 0; }
    // The request on its way is for a next page (not page 1).
    bool isLoadingMore() const { return m_pending != 0 && m_pendingPage > 1; }
    // The text of the last page that failed; empty once a page has come.
    QString errorText() const { return m_error; }

    // After pageLoaded: how many records the page added after those held,
    // which kept their places; -1 when the page changed the records another
    // way (page 1, a batch, older records before, a new order).
    int appendedCount() const { return m_appended; }

    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const QVariantList &rawRecords() const { return m_records; }
    template <class T> std::shared_ptr<T> recordAt(int row) const
    {
        return row >= 0 && row < m_records.size() ? m_records.at(row).value<std::shared_ptr<T>>() : nullptr;
    }
    template <class T> QList<std::shared_ptr<T>> records() const
    {
        QList<std::shared_ptr<T>> list;
        for (const QVariant &record : m_records)
            list.append(record.value<std::shared_ptr<T>>());
        return list;
    }

    // Takes out every record of type T the predicate picks; returns how many
    // went.
    template <class T, class Pred> int removeRecords(Pred pred)
    {
        const auto before = m_records.size();
        m_records.removeIf([&pred](const QVariant &record) {
            const auto r = record.value<std::shared_ptr<T>>();
            return r && pred(r);
        });
        const int removed = int(before - m_records.size());
        if (removed) {
            m_heldStale = true;
            emit recordsChanged();
        }
        return removed;
    }
    // A record that came another way (a message just sent) goes at the end.
    template <class T> void appendRecord(const std::shared_ptr<T> &record)
    {
        m_records.append(QVariant::fromValue(record));
        m_heldStale = true;
        emit recordsChanged();
    }
    // A record that came another way and shows first (a comment just
    // posted, a new answer) goes at the front.
    template <class T> void prependRecord(const std::shared_ptr<T> &record)
    {
        m_records.prepend(QVariant::fromValue(record));
        m_heldStale = true;
        emit recordsChanged();
    }

signals:
    // A request for the page began (page 1: the records will be replaced).
    void requestStarted(int pageNumber);
    // The list began or stopped waiting for a page.
    void loadingChanged(bool loading);
    // The records of the page are held (page 1 replaced them, later pages
    // were added).
    void pageLoaded(int pageNumber);
    // A page could not be had; message is its text (never empty).
    void pageFailed(int pageNumber, const QString &message);
    // The records changed other than by a page: removed, added or reset.
    void recordsChanged();

private:
    void request(int pageNumber);
    void answer(quint64 serial, int pageNumber, const std::shared_ptr<ServerReturnInfo> &info);
    bool lastPageAfter(const ServerReturnInfo &info, qsizetype pageRecords) const;
    QVariantList withoutHeld(const QVariantList &page, bool replacing);

    LastPageRule m_rule;
    Direction m_direction = Append;
    Fetch m_fetch;
    std::function<QVariantList(const QVariant &data)> m_split;
    std::function<QString(const QVariant &)> m_key;
    LastPageOverride m_lastPageOverride;
    std::function<bool(const QVariant &, const QVariant &)> m_order;
    bool m_keepsOnEmptyPage = false;
    bool m_emptyKeepsPage = false;
    bool m_endsOnlyAtTotal = false;
    QVariantList m_records;
    // The keys of the records held, kept as pages come; built again from the
    // records after a change by hand, or when a record had no key yet (it
    // may get one in place).
    QSet<QString> m_held;
    bool m_heldStale = true;
    int m_appended = -1;
    int m_page = 0;
    bool m_lastPage = false;
    QString m_error;
    // Every request takes the next number; only the newest may answer.
    quint64 m_serial = 0;
    quint64 m_pending = 0;
    int m_pendingPage = 0;
};

} // namespace kerav
