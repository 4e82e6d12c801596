/*
 * Sorts initials into 27 buckets, 0 to 25 for the letters and 26 for all the rest, and names the
 * section of each.
 */
#include "people/ContactSections.h"

namespace kerav {

int ContactSections::bucketOf(const QString &initials)
{
    const QStringView trimmed = QStringView(initials).trimmed();
    if (trimmed.isEmpty())
        return 26;
    // "BJ" gives 1 but "bj" gives 26, as case is not folded.
    const QChar first = trimmed.at(0);
    return first >= u'A' && first <= u'Z' ? first.unicode() - u'A' : 26;
}

QString ContactSections::sectionLetter(const QString &initials)
{
    const int bucket = bucketOf(initials);
    return bucket < 26 ? QString(QChar(char16_t(u'A' + bucket))) : QStringLiteral("#");
}

} // namespace kerav
