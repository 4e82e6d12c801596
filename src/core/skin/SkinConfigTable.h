#pragma once

#include <QColor>
#include <QHash>
#include <QString>

namespace kerav {

// One skin's "SkinConfig" strings table: lines of the form
//   "Key" = "r,g,b,a";
// with // and /* */ comments allowed.
class SkinConfigTable
{
public:
    // An unreadable file gives an empty table.
    static SkinConfigTable load(const QString &path);
    static SkinConfigTable parse(const QString &text);

    // The entry of the key, or the key itself when the table lacks it.
    QString localizedString(const QString &key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    QStringList keys() const { return m_entries.keys(); }

    // Four comma-separated parts: red, green, blue (0-255) and alpha (0-1);
    // anything else is an invalid colour.
    static QColor colorFromText(const QString &text);

private:
    QHash<QString, QString> m_entries;
};

} // namespace kerav
