#pragma once

#include <QString>
#include <QStringList>

namespace kerav {

// Pinyin of names for sorting and search: each GB2312 character of the text
// becomes its syllable; ASCII passes through upper-cased; anything else is
// left out.
class ChineseToPinyin
{
public:
    // [full pinyin, initials], e.g. 王五 -> ["WANGWU", "WW"]; an empty list
    // for an empty text.
    static QStringList getQPAndJPFromChiniseString(const QString &strText);
    // The full pinyin alone; a null text for an empty text.
    static QString pinyinFromChiniseString(const QString &strText);
    // The upper-case section letter of a text's first character, "#" when it
    // has none.
    static QString sortSectionTitle(const QString &strText);
};

} // namespace kerav
