#include "platform/picker/FolderFiles.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace kerav {

namespace {

// a.compare(b, Qt::CaseInsensitive), with the ASCII letters of a name compared
// in place: a folder's names are mostly ASCII, and its sort compares each many
// times.
int compareWithoutCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The start of a name for sorting: its first units, ASCII capitals made
// small, a byte each and eight to a word with the first highest, so that
// comparing the words compares the names as compareWithoutCase does (a name
// that ends sooner is padded with zeros, and sorts first, as it does there).
// Exact when those units are all ASCII; a key that is not tells nothing.
struct NameKey
{
    std::array<quint64, 2> words{};
    quint32 index = 0;
    bool exact = true;
};

NameKey nameKey(QStringView name, quint32 index)
{
    NameKey key;
    key.index = index;
    const qsizetype units = std::min(name.size(), qsizetype(key.words.size() * 8));
    for (qsizetype i = 0; i < units; ++i) {
        char16_t c = name[i].unicode();
        if (c >= 0x80) {
            key.exact = false;
            break;
        }
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        key.words[i / 8] |= quint64(c) << (56 - 8 * (i % 8));
    }
    return key;
}

} // namespace

FolderFiles::FolderFiles(const QString &folder)
    : m_prefix(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{}

QString FolderFiles::at(qsizetype i) const
{
    const QStringView file = name(i);
    QString path(m_prefix.size() + file.size(), Qt::Uninitialized);
    std::copy(m_prefix.cbegin(), m_prefix.cend(), path.begin());
    std::copy(file.cbegin(), file.cend(), path.begin() + m_prefix.size());
    return path;
}

QStringView FolderFiles::name(qsizetype i) const
{
    return view(m_order.at(size_t(i)));
}

qsizetype FolderFiles::indexOf(QStringView path) const
{
    if (!path.startsWith(m_prefix))
        return -1;
    const QStringView file = path.sliced(m_prefix.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        if (view(m_order[i]) == file)
            return qsizetype(i);
    return -1;
}

QStringList FolderFiles::paths() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list << at(i);
    return list;
}

bool FolderFiles::append(std::string_view utf8Name)
{
    // Names are mostly ASCII, which goes in as it stands; any other is
    // decoded, and kept only when its text names the same bytes again.
    const qsizetype start = m_names.size();
    const auto size = qsizetype(utf8Name.size());
    if (std::all_of(utf8Name.cbegin(), utf8Name.cend(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        m_names.append(QLatin1StringView(utf8Name.data(), size));
    } else {
        const QByteArray bytes = QByteArray::fromRawData(utf8Name.data(), size);
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            return false;
        m_names.append(name);
    }
    m_order.push_back({quint32(start), quint32(m_names.size() - start)});
    return true;
}

void FolderFiles::sortByName()
{
    // Sorted by the keys of the names' starts, side by side in memory, and
    // compared whole only where the keys cannot tell.
    std::vector<NameKey> keys;
    keys.reserve(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        keys.push_back(nameKey(view(m_order[i]), quint32(i)));
    std::sort(keys.begin(), keys.end(), [this](const NameKey &a, const NameKey &b) {
        if (a.exact && b.exact) {
            const auto order = a.words <=> b.words;
            if (order != 0)
                return order < 0;
        }
        const QStringView nameA = view(m_order[a.index]), nameB = view(m_order[b.index]);
        const int order = compareWithoutCase(nameA, nameB);
        return order != 0 ? order < 0 : nameA < nameB;
    });
    std::vector<Span> sorted;
    sorted.reserve(m_order.size());
    for (const NameKey &key : keys)
        sorted.push_back(m_order[key.index]);
    m_order = std::move(sorted);
}

} // namespace kerav
