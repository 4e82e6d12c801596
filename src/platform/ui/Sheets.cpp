#include "platform/ui/Sheets.h"

#include "platform/ResetRegistry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kerav::Sheets {

namespace {

struct Entry
{
    QPointer<QWidget> sheet;
    std::function<void()> cancel;
};

// Oldest first; a deleted sheet drops out when next looked at.
QList<Entry> &entries()
{
    static QList<Entry> list;
    return list;
}

// Between tests no sheet is open.
const ResetRegistry::Entry g_resetSheets("Sheets", [] { entries().clear(); });

void prune()
{
    entries().removeIf([](const Entry &entry) { return entry.sheet.isNull(); });
}

} // namespace

void opened(QWidget *sheet, std::function<void()> cancel)
{
    if (!sheet)
        return;
    closed(sheet);
    entries().append({sheet, std::move(cancel)});
}

void closed(QWidget *sheet)
{
    entries().removeIf([sheet](const Entry &entry) { return entry.sheet.isNull() || entry.sheet == sheet; });
}

void setOpen(QWidget *sheet, bool open, std::function<void()> cancel)
{
    if (open)
        opened(sheet, std::move(cancel));
    else
        closed(sheet);
}

bool isOpen(const QWidget *sheet)
{
    prune();
    for (const Entry &entry : entries())
        if (entry.sheet == sheet)
            return true;
    return false;
}

bool cancelTop(const QWidget *window)
{
    prune();
    const QList<Entry> list = entries();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        QWidget *sheet = it->sheet;
        if (!sheet || !sheet->isVisible() || sheet->window() != window)
            continue;
        // Closed for good even when its cancel only starts a slide out.
        closed(sheet);
        if (it->cancel)
            it->cancel();
        return true;
    }
    return false;
}

} // namespace kerav::Sheets
