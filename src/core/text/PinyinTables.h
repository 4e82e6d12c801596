#pragma once

namespace kerav {

// Syllable (upper case, no tone) of the GB2312 character whose code is
// zone * 100 + position, that is (lead - 160) * 100 + (trail - 160); "" for a
// code without one. Generated from ICU's Han-Latin transliteration.
const char *FindLetter(int nCode);

// Lower-case initial of the reading of each character U+4E00..U+9FA5,
// indexed by code point - U+4E00; '#' for the few without a reading.
inline constexpr int kFirstLetterBegin = 0x4E00;
inline constexpr int kFirstLetterCount = 0x9FA5 - 0x4E00 + 1;
extern const char firstLetterArray[kFirstLetterCount];

// A syllable in UTF-16 with its length (at most six letters); the units past
// the length are zero, so a walk may copy all eight at once.
struct PinyinSyllable
{
    char16_t text[8];
    unsigned char length;
};
extern const PinyinSyllable pinyinSyllables[];

// The syllable of each character U+4E00..U+9FA5 (index - U+4E00) as an index
// into pinyinSyllables: the one FindLetter gives its GB2312 code, 0 ("") for
// a character outside GB2312.
extern const unsigned short hanSyllableIndex[kFirstLetterCount];

} // namespace kerav
