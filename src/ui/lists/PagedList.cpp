/*
 * Turns refreshes and load-mores into numbered requests and merges their answers into one list of
 * records. Each request takes a new serial and answer drops a reply with an older one, so a
 * refresh can overtake a running load-more. An accepted page is split, freed of duplicates,
 * merged, sorted and checked for being the last, in that order, and only then are the signals
 * sent.
 */
#include "ui/lists/PagedList.h"

#include "ui/Log.h"

#include <QJsonValue>
#include <QSet>

#include <algorithm>

namespace kerav {

namespace {
// data2 as the converters leave it: a boolean or number, a JSON value, or
// nothing.
QJsonValue jsonOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QJsonValue)
        return value.toJsonValue();
    return QJsonValue::fromVariant(value);
}
} // namespace

PagedList::PagedList(LastPageRule rule, QObject *parent) : QObject(parent), m_rule(rule)
{}

PagedList::~PagedList() = default;

void PagedList::refresh()
{
    request(1);
}

bool PagedList::loadMore()
{
    // A failed page leaves m_page alone, so the next call asks for the same page again.
    if (m_pending || m_lastPage || m_page == 0)
        return false;
    request(m_page + 1);
    return true;
}

void PagedList::reset()
{
    // A reply on its way no longer matches the serial.
    ++m_serial;
    const bool wasLoading = m_pending != 0;
    m_pending = 0;
    m_records.clear();
    m_heldStale = true;
    m_page = 0;
    m_lastPage = false;
    m_error.clear();
    // The stale reply returns from answer without a signal, so the end of loading has to be told
    // here.
    if (wasLoading)
        emit loadingChanged(false);
    emit recordsChanged();
}

void PagedList::request(int pageNumber)
{
    if (!m_fetch) {
        qCWarning(lcUi) << "a paged list without a fetch";
        return;
    }
    // Read before m_pending is overwritten: a refresh during a load-more continues the same
    // loading period, which starts and ends with one signal each.
    const bool wasLoading = m_pending != 0;
    const quint64 serial = ++m_serial;
    m_pending = serial;
    m_pendingPage = pageNumber;
    emit requestStarted(pageNumber);
    if (!wasLoading)
        emit loadingChanged(true);
    m_fetch(pageNumber, guarded(this, [this, serial, pageNumber](std::shared_ptr<ServerReturnInfo> info) {
                answer(serial, pageNumber, info);
            }));
}

void PagedList::answer(quint64 serial, int pageNumber, const std::shared_ptr<ServerReturnInfo> &info)
{
    if (serial != m_serial)
        return;
    // Loading ends once the answer is held: a listener to loadingChanged
    // finds the page's records, or its error, already in place.
    m_pending = 0;
    // A failure keeps the records, the page number and the last-page flag as they were.
    if (!info || !info->bSuccess) {
        m_error = info ? info->strErrorMsg : QString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("网络错误,请稍后再试");
        emit loadingChanged(false);
        emit pageFailed(pageNumber, m_error);
        return;
    }
    m_error.clear();
    const QVariantList records = m_split ? m_split(info->data) : QVariantList();
    // 0 marks a plain append, whose count is filled in below; -1 tells a view that rows may have
    // moved.
    m_appended = pageNumber > 1 && m_direction == Append && !m_order ? 0 : -1;
    if (!records.isEmpty() || !m_keepsOnEmptyPage) {
        if (pageNumber == 1 || m_direction == Replace) {
            m_records = withoutHeld(records, true);
        } else if (m_direction == Prepend) {
            m_records = withoutHeld(records, false) + m_records;
        } else {
            const QVariantList added = withoutHeld(records, false);
            m_records += added;
            if (m_appended == 0)
                m_appended = int(added.size());
        }
        // After page 2, an empty page 3 normally moves the number to 3. With m_emptyKeepsPage it
        // stays 2, and an empty page 1 gives 0, which makes loadMore wait for a refresh. An empty
        // Replace batch past page 1 never advances it.
        if (!records.isEmpty())
            m_page = pageNumber;
        else if (m_emptyKeepsPage && pageNumber == 1)
            m_page = 0;
        else if (!m_emptyKeepsPage && m_direction != Replace)
            m_page = pageNumber;
        if (m_order)
            std::stable_sort(m_records.begin(), m_records.end(), m_order);
    }
    // Runs after the merge, since the total is compared with all records held: 20 held plus 5 new
    // reach a total of 25. The page's size is taken before duplicates are dropped, so a page of
    // nothing but duplicates does not count as empty.
    m_lastPage = lastPageAfter(*info, records.size());
    if (m_lastPageOverride)
        m_lastPage = m_lastPageOverride(pageNumber, *info, m_lastPage);
    emit loadingChanged(false);
    emit pageLoaded(pageNumber);
}

bool PagedList::lastPageAfter(const ServerReturnInfo &info, qsizetype pageRecords) const
{
    switch (m_rule) {
    case LastPageFlag:
        return isLastPageFlag(info.data2);
    case EmptyPage:
        return pageRecords == 0;
    case TotalCount: {
        const QJsonValue total = jsonOf(info.data2);
        // A total that is missing or not a number never counts as reached; the empty page then
        // decides, unless m_endsOnlyAtTotal is set.
        const bool reached = total.isDouble() && double(m_records.size()) >= total.toDouble();
        return reached || (pageRecords == 0 && !m_endsOnlyAtTotal);
    }
    }
    return false;
}

QVariantList PagedList::withoutHeld(const QVariantList &page, bool replacing)
{
    if (!m_key)
        return page;
    if (replacing) {
        // The old records are about to go, so their keys must not keep the same records out of the
        // new page.
        m_held.clear();
        m_heldStale = false;
    } else if (m_heldStale) {
        m_held.clear();
        m_heldStale = false;
        for (const QVariant &record : std::as_const(m_records)) {
            const QString key = m_key(record);
            // A record without a key leaves the set stale, so the next page that is added builds
            // it again.
            if (key.isEmpty())
                m_heldStale = true;
            else
                m_held.insert(key);
        }
    }
    QVariantList kept;
    for (const QVariant &record : page) {
        const QString key = m_key(record);
        if (key.isEmpty()) {
            kept.append(record);
            m_heldStale = true;
        } else if (!m_held.contains(key)) {
            kept.append(record);
            // Inserted while filtering, so repeats within one page go too: with a and b held, a
            // page of b, c, c adds a single c.
            m_held.insert(key);
        }
    }
    return kept;
}

} // namespace kerav
