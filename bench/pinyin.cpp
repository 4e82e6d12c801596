// The pinyin walk over a contacts list of 10,000 typical names, beside its
// floor: a lookup of each character in a table made beforehand (an index
// into the distinct readings), its letters gathered on the stack and each
// text made in one copy straight into its list, giving the same full pinyin
// and initials. ICU's own Han-Latin transliteration of the same names is
// kept for reference; it does a different job.
#include "Run.h"
#include "core/text/ChineseToPinyin.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

using namespace kerav;

namespace {

constexpr int kNames = 10000;

// Two- and three-character names from common surnames and given-name
// characters; one in ten carries Latin letters as colleagues' names often do.
const std::vector<QString> &names()
{
    static const std::vector<QString> list = [] {
        const QString surnames =
            QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾"
                           "肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦");
        const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红"
                                             "娥玲芬燕飞鹏辉俊峰建国志文斌宇浩然子涵欣怡梓轩一诺雨泽思彤晨");
        const QStringList latin = {QStringLiteral("Tom"), QStringLiteral("Amy"), QStringLiteral("Leo"),
                                   QStringLiteral("Eva"), QStringLiteral("Ken")};
        std::mt19937 random(20240521);
        auto pick = [&](const QString &from) { return from.at(int(random() % unsigned(from.size()))); };
        std::vector<QString> out;
        out.reserve(kNames);
        for (int i = 0; i < kNames; ++i) {
            QString name = QString(pick(surnames)) + pick(given);
            if (random() % 2)
                name += pick(given);
            if (i % 10 == 0)
                name = i % 20 ? latin.at(int(random() % unsigned(latin.size()))) + name
                              : name + latin.at(int(random() % unsigned(latin.size())));
            out.push_back(name);
        }
        return out;
    }();
    return list;
}

void BM_ChineseToPinyin(benchmark::State &state)
{
    const auto &list = names();
    for (auto _ : state) {
        for (const QString &name : list) {
            QStringList result = ChineseToPinyin::getQPAndJPFromChiniseString(name);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(list.size()));
}
BENCHMARK(BM_ChineseToPinyin)->Unit(benchmark::kMillisecond);

// Every UTF-16 unit's reading, as the walk gives it for that unit alone (a
// surrogate has none: the walk reads nothing for a character beyond the
// BMP): an index a unit into the distinct readings, each a few letters.
struct Readings
{
    struct Reading
    {
        char16_t text[8] = {};
        qsizetype length = 0;
    };
    std::vector<Reading> readings{Reading{}};
    std::vector<quint16> index = std::vector<quint16>(0x10000);
    Readings()
    {
        QHash<QString, quint16> known{{QString(), 0}};
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString reading = ChineseToPinyin::pinyinFromChiniseString(QString(QChar(char16_t(c))));
            auto found = known.find(reading);
            if (found == known.end()) {
                Reading r;
                r.length = std::min<qsizetype>(reading.size(), qsizetype(std::size(r.text)));
                std::copy_n(reinterpret_cast<const char16_t *>(reading.utf16()), r.length, r.text);
                found = known.insert(reading, quint16(readings.size()));
                readings.push_back(r);
            }
            index[c] = *found;
        }
    }
};

// Names of up to this many units; the benchmark's are shorter.
constexpr qsizetype kLongestName = 32;

QStringList lookUp(const Readings &table, const QString &name)
{
    // Room for a whole reading's units past the last letters.
    char16_t full[kLongestName * 8 + 8];
    char16_t initials[kLongestName];
    qsizetype fullLength = 0, initialsLength = 0;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            const char16_t upper = c >= 96 ? char16_t(c - 32) : c;
            full[fullLength++] = upper;
            initials[initialsLength++] = upper;
            continue;
        }
        const Readings::Reading &reading = table.readings[table.index[c]];
        // All its units in one fixed-size copy; the length says how many count.
        std::memcpy(full + fullLength, reading.text, sizeof reading.text);
        fullLength += reading.length;
        initials[initialsLength] = reading.text[0];
        initialsLength += reading.length ? 1 : 0;
    }
    auto text = [](const char16_t *letters, qsizetype length) {
        return length ? QString(reinterpret_cast<const QChar *>(letters), length) : QStringLiteral("");
    };
    // Each text made straight into its place in the list, never copied.
    QStringList result(2);
    result[0] = text(full, fullLength);
    result[1] = text(initials, initialsLength);
    return result;
}

void BM_TableLookup(benchmark::State &state)
{
    static const Readings table;
    const auto &list = names();
    for (const QString &name : list) {
        if (name.size() > kLongestName ||
            lookUp(table, name) != ChineseToPinyin::getQPAndJPFromChiniseString(name)) {
            state.SkipWithError("the lookup does not give the walk's output");
            return;
        }
    }
    for (auto _ : state) {
        for (const QString &name : list) {
            QStringList result = lookUp(table, name);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(list.size()));
}
BENCHMARK(BM_TableLookup)->Unit(benchmark::kMillisecond);

void BM_IcuHanLatin(benchmark::State &state)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> translit(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Upper", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU's Han-Latin transliteration is not available");
        return;
    }
    std::vector<icu::UnicodeString> list;
    for (const QString &name : names())
        list.emplace_back(reinterpret_cast<const UChar *>(name.utf16()), int32_t(name.size()));
    for (auto _ : state) {
        for (const icu::UnicodeString &name : list) {
            icu::UnicodeString text(name);
            translit->transliterate(text);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(list.size()));
}
BENCHMARK(BM_IcuHanLatin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv);
}
