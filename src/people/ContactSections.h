#pragma once

#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kerav {

// The letter sections and the local filter of the user and group choosers.
// Static members only.
class ContactSections
{
public:
    ContactSections() = delete;

    // Records of a list by section letter: "A" to "Z", then "#"; empty
    // sections are left out and each keeps the order of the list.
    template <class T> struct Sections
    {
        QStringList letters;
        QHash<QString, QList<std::shared_ptr<T>>> rows;

        int rowCount(int section) const
        {
            return section >= 0 && section < letters.size() ? int(rows.value(letters.at(section)).size()) : 0;
        }
        std::shared_ptr<T> at(int section, int row) const
        {
            const auto list = rows.value(letters.value(section));
            return row >= 0 && row < list.size() ? list.at(row) : nullptr;
        }
    };

    // The section of a record's initials: their first letter when it is an
    // upper-case "A" to "Z" once trimmed, else "#".
    static QString sectionLetter(const QString &initials);

    template <class T> static Sections<T> sectionsOf(const QList<std::shared_ptr<T>> &list)
    {
        // Each record's bucket first, then each bucket made at its size:
        // a QList of the records' pointers copies each again as it grows.
        std::vector<qint8> bucket(size_t(list.size()), -1);
        qsizetype counts[27] = {};
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!list.at(i))
                continue;
            bucket[size_t(i)] = qint8(bucketOf(list.at(i)->strJP));
            ++counts[bucket[size_t(i)]];
        }
        QList<std::shared_ptr<T>> buckets[27];
        for (int i = 0; i < 27; ++i)
            buckets[i].reserve(counts[i]);
        for (qsizetype i = 0; i < list.size(); ++i)
            if (bucket[size_t(i)] >= 0)
                buckets[bucket[size_t(i)]].append(list.at(i));
        Sections<T> sections;
        for (int i = 0; i < 27; ++i) {
            if (buckets[i].isEmpty())
                continue;
            const QString letter = i < 26 ? QString(QChar(char16_t(u'A' + i))) : QStringLiteral("#");
            sections.letters.append(letter);
            sections.rows.insert(letter, buckets[i]);
        }
        return sections;
    }

    // The records whose name contains text, then of the others those whose
    // initials do, then those whose full pinyin does, ignoring case; each
    // part keeps the list's order.
    template <class T>
    static QList<std::shared_ptr<T>> filtered(const QList<std::shared_ptr<T>> &list, const QString &text)
    {
        QList<std::shared_ptr<T>> byName;
        QList<std::shared_ptr<T>> byInitials;
        QList<std::shared_ptr<T>> byPinyin;
        for (const auto &record : list) {
            if (!record)
                continue;
            if (nameOf(*record).contains(text, Qt::CaseInsensitive))
                byName.append(record);
            else if (record->strJP.contains(text, Qt::CaseInsensitive))
                byInitials.append(record);
            else if (record->strQP.contains(text, Qt::CaseInsensitive))
                byPinyin.append(record);
        }
        return byName + byInitials + byPinyin;
    }

private:
    // 0 to 25 for "A" to "Z", 26 for "#".
    static int bucketOf(const QString &initials);
    static const QString &nameOf(const UserVo &user) { return user.strUserName; }
    static const QString &nameOf(const GroupVo &group) { return group.strGroupName; }
};

} // namespace kerav
