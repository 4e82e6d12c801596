#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QWidget;

namespace kerav {

// The search row of the chat lists (a field and a "取消" button shown while
// a search runs) and their ranking of the found records.
class ChatSearch
{
public:
    ChatSearch() = delete;

    static QLineEdit *makeField(QWidget *parent);
    // Hidden until a search starts.
    static QPushButton *makeCancelButton(QWidget *parent);
    // The field across the width at top; while searching the button takes
    // the last 50 points.
    static void layout(QLineEdit *field, QPushButton *cancel, bool searching, double top, double width);

    // The records whose name, then pinyin initials, then full pinyin holds
    // the text (any case), each group in list order; a record is listed once.
    template <class Record>
    static QList<std::shared_ptr<Record>> rank(const QList<std::shared_ptr<Record>> &all, const QString &text,
                                               const std::function<bool(const Record &)> &nameMatches)
    {
        QList<std::shared_ptr<Record>> byName, byInitials, byPinyin;
        for (const auto &record : all) {
            if (nameMatches(*record))
                byName.append(record);
            else if (record->strJP.contains(text, Qt::CaseInsensitive))
                byInitials.append(record);
            else if (record->strQP.contains(text, Qt::CaseInsensitive))
                byPinyin.append(record);
        }
        return byName + byInitials + byPinyin;
    }
};

} // namespace kerav
