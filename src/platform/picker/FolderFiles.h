#pragma once

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace kerav {

// A folder's files in an order of their own: the folder's path once and the
// names side by side in one text. A folder of thousands is a few blocks of
// memory, not a text for each file; a file's path is made when it is asked.
class FolderFiles
{
public:
    FolderFiles() = default;
    explicit FolderFiles(const QString &folder);

    qsizetype size() const { return qsizetype(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    // The file's path, and its name alone.
    QString at(qsizetype i) const;
    QStringView name(qsizetype i) const;
    // Where the file of the path stands (-1: not here).
    qsizetype indexOf(QStringView path) const;
    QStringList paths() const;

    // Appends a name (UTF-8, the file names' encoding here) in the order
    // the folder gives them. A name of other bytes is left out (false): its
    // text would name another file, or one that is not there, and two such
    // names could show as one.
    bool append(std::string_view utf8Name);
    // Puts the files in order by name, letters in either case alike (alike
    // names by their units).
    void sortByName();

private:
    struct Span
    {
        quint32 start = 0;
        quint32 size = 0;
    };
    QStringView view(Span span) const { return QStringView(m_names).sliced(span.start, span.size); }

    // The folder's path with its last "/".
    QString m_prefix;
    QString m_names;
    std::vector<Span> m_order;
};

} // namespace kerav
