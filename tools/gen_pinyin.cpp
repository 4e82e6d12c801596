// Generates the pinyin tables of the core from ICU's Han-Latin transliteration:
//   gen_pinyin out.cpp [--report]
// FindLetter covers the GB2312 codes (zone * 100 + position). The first-level
// characters are ordered by reading, so they are written as runs of one
// syllable; the second-level characters each get their own reading. The
// section letters give the initial of every unified ideograph U+4E00..U+9FA5.
// The same syllables are also indexed by UTF-16 code over that range, so that
// a text is read without converting it to GB18030.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uclean.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFirstLevelBegin = 1601;
constexpr int kFirstLevelEnd = 5589;
constexpr int kSecondLevelBegin = 5601;
constexpr int kSecondLevelEnd = 8794;

// Codes the app has always left without a reading; callers sort and search on
// the results, so they stay empty.
const std::set<int> kHoles = {1738, 2053, 2101, 2288, 2289, 2290, 2291, 2292, 2293,
                              2294, 2301, 2433, 2434, 4808, 5602, 5613, 5615, 5628};

// Characters whose ICU reading is not the one GB2312 files them under
// (佛 FO, 呒 M, 嗲 DIA), and 丆, whose ICU initial differs from the one
// the section lists have always used.
const std::map<int, std::string> kCorrections = {{2380, "FO"}, {6328, "M"}, {6439, "DIA"}};
const std::map<UChar32, char> kLetterCorrections = {{0x4E06, 'n'}};

class Reader
{
public:
    bool open()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_translit.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            return false;
        m_nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status))
            return false;
        m_gb = ucnv_open("GB2312", &status);
        return U_SUCCESS(status);
    }
    ~Reader()
    {
        if (m_gb)
            ucnv_close(m_gb);
    }

    // Upper-case syllable without tones; ü becomes `umlaut`. Empty when ICU
    // has no reading.
    std::string reading(const icu::UnicodeString &han, char umlaut) const
    {
        icu::UnicodeString text(han);
        m_translit->transliterate(text);
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString plain = m_nfd->normalize(text, status);
        if (U_FAILURE(status))
            return {};
        std::string out;
        for (int i = 0; i < plain.length(); ++i) {
            const char16_t c = plain.charAt(i);
            if (c == u'u' && i + 1 < plain.length() && plain.charAt(i + 1) == 0x0308) {
                out += umlaut;
                ++i;
            } else if (c >= u'a' && c <= u'z') {
                out += char(c - 'a' + 'A');
            } else if (c >= u'A' && c <= u'Z') {
                out += char(c);
            } else if (c >= 0x0300 && c <= 0x036F) {
                continue; // tone marks
            } else {
                return {}; // untransliterated or more than one syllable
            }
        }
        return out;
    }

    icu::UnicodeString fromGb2312(int code) const
    {
        const char bytes[2] = {char(code / 100 + 160), char(code % 100 + 160)};
        UChar buffer[4];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(m_gb, buffer, 4, bytes, 2, &status);
        if (U_FAILURE(status) || n != 1 || buffer[0] < 0x4E00)
            return {};
        return icu::UnicodeString(buffer, n);
    }

private:
    std::unique_ptr<icu::Transliterator> m_translit;
    const icu::Normalizer2 *m_nfd = nullptr;
    UConverter *m_gb = nullptr;
};

bool isCharacterCode(int code)
{
    const int position = code % 100;
    return position >= 1 && position <= 94;
}

// First level: the characters are ordered by reading, so a reading that
// breaks the order is a less common reading of a polyphone. The longest
// non-decreasing run of readings is kept; each character outside it takes
// the reading of the run around it.
std::vector<std::string> firstLevelReadings(const Reader &reader)
{
    std::vector<int> codes;
    std::vector<std::string> readings;
    for (int code = kFirstLevelBegin; code <= kFirstLevelEnd; ++code) {
        if (!isCharacterCode(code))
            continue;
        codes.push_back(code);
        readings.push_back(reader.reading(reader.fromGb2312(code), 'U'));
    }
    const size_t n = codes.size();
    // Longest non-decreasing subsequence, O(n log n).
    std::vector<size_t> tails, parent(n, SIZE_MAX);
    for (size_t i = 0; i < n; ++i) {
        if (readings[i].empty())
            continue;
        auto it = std::upper_bound(tails.begin(), tails.end(), readings[i],
                                   [&](const std::string &r, size_t k) { return r < readings[k]; });
        if (it != tails.begin())
            parent[i] = *(it - 1);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> kept(n, false);
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = parent[i])
        kept[i] = true;

    std::vector<std::string> result(n);
    for (size_t i = 0; i < n; ++i) {
        if (kept[i]) {
            result[i] = readings[i];
            continue;
        }
        size_t before = i, after = i;
        while (before != SIZE_MAX && !kept[before])
            before = before == 0 ? SIZE_MAX : before - 1;
        while (after < n && !kept[after])
            ++after;
        const std::string prev = before == SIZE_MAX ? std::string() : readings[before];
        const std::string next = after >= n ? std::string() : readings[after];
        // Between two runs the character opens the next one when its own
        // reading says so, otherwise it closes the previous one.
        if (prev.empty())
            result[i] = next;
        else if (next.empty() || prev == next)
            result[i] = prev;
        else
            result[i] = readings[i].compare(0, 1, next, 0, 1) == 0 ? next : prev;
    }
    std::vector<std::string> table(kFirstLevelEnd - kFirstLevelBegin + 1);
    for (size_t i = 0; i < n; ++i)
        table[codes[i] - kFirstLevelBegin] = result[i];
    return table;
}

std::string quoted(const std::string &s)
{
    return "\"" + s + "\"";
}

} // namespace

int generate(const char *path, bool report)
{
    Reader reader;
    if (!reader.open()) {
        std::fprintf(stderr, "ICU's Han-Latin transliteration is not available\n");
        return 1;
    }

    // Syllable of every code from the first to the last GB2312 character.
    std::vector<std::string> codes(kSecondLevelEnd - kFirstLevelBegin + 1);
    const std::vector<std::string> first = firstLevelReadings(reader);
    std::copy(first.begin(), first.end(), codes.begin());
    for (int code = kSecondLevelBegin; code <= kSecondLevelEnd; ++code) {
        if (isCharacterCode(code))
            codes[code - kFirstLevelBegin] = reader.reading(reader.fromGb2312(code), 'V');
    }
    for (int hole : kHoles)
        codes[hole - kFirstLevelBegin].clear();
    for (const auto &[code, syllable] : kCorrections)
        codes[code - kFirstLevelBegin] = syllable;
    // A first-level run goes on over the positions no character has.
    for (int code = kFirstLevelBegin + 1; code <= kFirstLevelEnd; ++code) {
        if (isCharacterCode(code))
            continue;
        int next = code;
        while (!isCharacterCode(next))
            ++next;
        const std::string &before = codes[code - 1 - kFirstLevelBegin];
        if (next <= kFirstLevelEnd && before == codes[next - kFirstLevelBegin])
            codes[code - kFirstLevelBegin] = before;
    }

    std::vector<std::string> syllables{""};
    std::map<std::string, int> index{{"", 0}};
    for (const std::string &s : codes) {
        if (s.size() > 6) {
            std::fprintf(stderr, "syllable %s is longer than six letters\n", s.c_str());
            return 1;
        }
        if (!index.count(s)) {
            index[s] = int(syllables.size());
            syllables.push_back(s);
        }
    }

    // The GB2312 syllables by the character's UTF-16 code.
    std::vector<int> units(0x9FA5 - 0x4E00 + 1, 0);
    for (int code = kFirstLevelBegin; code <= kSecondLevelEnd; ++code) {
        if (!isCharacterCode(code))
            continue;
        const icu::UnicodeString han = reader.fromGb2312(code);
        if (han.isEmpty())
            continue;
        const char16_t unit = han.charAt(0);
        const std::string &syllable = codes[code - kFirstLevelBegin];
        // Positions between the levels hold private-use characters, without
        // a syllable.
        if (unit > 0x9FA5) {
            if (syllable.empty())
                continue;
            std::fprintf(stderr, "GB2312 code %d lies outside U+4E00..U+9FA5\n", code);
            return 1;
        }
        units[size_t(unit - 0x4E00)] = index[syllable];
    }

    std::string letters;
    int missing = 0;
    for (UChar32 c = 0x4E00; c <= 0x9FA5; ++c) {
        const std::string r = reader.reading(icu::UnicodeString(c), 'V');
        if (r.empty()) {
            letters += '#';
            ++missing;
        } else {
            letters += char(r[0] - 'A' + 'a');
        }
    }
    for (const auto &[c, letter] : kLetterCorrections)
        letters[size_t(c - 0x4E00)] = letter;

    if (report) {
        int start = kFirstLevelBegin;
        for (int code = kFirstLevelBegin; code <= kFirstLevelEnd + 1; ++code) {
            const bool end =
                code > kFirstLevelEnd || codes[code - kFirstLevelBegin] != codes[start - kFirstLevelBegin];
            if (end) {
                std::printf("%d-%d %s\n", start, code - 1, codes[start - kFirstLevelBegin].c_str());
                start = code;
            }
        }
        std::printf("syllables %zu, letters without reading %d\n", syllables.size() - 1, missing);
    }

    FILE *out = std::fopen(path, "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::fprintf(out,
                 "// Generated by tools/gen_pinyin from ICU's Han-Latin transliteration. Do not edit.\n");
    std::fprintf(out, "#include \"core/text/PinyinTables.h\"\n\nnamespace kerav {\nnamespace {\n");
    std::fprintf(out, "const char *const kSyllables[] = {");
    for (size_t i = 0; i < syllables.size(); ++i)
        std::fprintf(out, "%s%s", i % 12 ? " " : "\n    ", (quoted(syllables[i]) + ",").c_str());
    std::fprintf(out, "\n};\n\nconst unsigned short kCodes[] = {");
    for (size_t i = 0; i < codes.size(); ++i)
        std::fprintf(out, "%s%d,", i % 20 ? " " : "\n    ", index[codes[i]]);
    std::fprintf(out, "\n};\n} // namespace\n\n");
    std::fprintf(out, "const char *FindLetter(int nCode)\n{\n");
    std::fprintf(out, "    if (nCode < %d || nCode > %d)\n        return \"\";\n", kFirstLevelBegin,
                 kSecondLevelEnd);
    std::fprintf(out, "    return kSyllables[kCodes[nCode - %d]];\n}\n\n", kFirstLevelBegin);
    std::fprintf(out, "const char firstLetterArray[%zu] = {", letters.size());
    for (size_t i = 0; i < letters.size(); ++i)
        std::fprintf(out, "%s'%c',", i % 24 ? " " : "\n    ", letters[i]);
    std::fprintf(out, "\n};\n\nconst PinyinSyllable pinyinSyllables[] = {");
    for (size_t i = 0; i < syllables.size(); ++i)
        std::fprintf(out, "%s{u%s, %zu},", i % 8 ? " " : "\n    ", quoted(syllables[i]).c_str(),
                     syllables[i].size());
    std::fprintf(out, "\n};\n\nconst unsigned short hanSyllableIndex[%zu] = {", units.size());
    for (size_t i = 0; i < units.size(); ++i)
        std::fprintf(out, "%s%d,", i % 20 ? " " : "\n    ", units[i]);
    std::fprintf(out, "\n};\n\n} // namespace kerav\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.cpp [--report]\n", argv[0]);
        return 2;
    }
    const int rc = generate(argv[1], argc > 2 && std::string(argv[2]) == "--report");
    u_cleanup(); // frees ICU's caches so leak checkers stay quiet
    return rc;
}
