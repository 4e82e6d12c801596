// The chooser lists at 10,000 followed users: sectioning and the local
// filter by one letter, each beside a floor doing the same in one bare pass
// (checked first to give the same rows in the same order), and scrolling the sectioned list from top to
// bottom, counting the rows the table makes (they are reused, so the count stays near what fits on the screen
// however many users there are). A painted scroll, a screen at a time, runs beside a bare floor painting the
// same frames (the chooser's letter header for each letter, pinned at the top while its letter's users pass
// under it and pushed up by the next, each user drawn by the chooser's own row, filled once while it is on
// screen).
#include "Run.h"
#include "core/Globals.h"
#include "core/text/ChineseToPinyin.h"
#include "people/ContactSections.h"
#include "people/chooser/ChooseUserOldCell.h"
#include "people/chooser/SectionHeaderView.h"
#include "platform/AppFolders.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include "PaintedScroll.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

const QString kSurnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾");
const QString kGiven = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂");

QList<std::shared_ptr<kerav::UserVo>> makeUsers(int count)
{
    QList<std::shared_ptr<kerav::UserVo>> users;
    users.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto user = std::make_shared<kerav::UserVo>();
        user->strUserID = QString::number(100000 + i);
        user->strUserName = QString(kSurnames.at(i % kSurnames.size())) + kGiven.at((i / 7) % kGiven.size()) +
                            (i % 3 == 0 ? QString(kGiven.at(i % kGiven.size())) : QString());
        if (i % 50 == 0)
            user->strUserName = QStringLiteral("user%1").arg(i);
        const QStringList pinyin = kerav::ChineseToPinyin::getQPAndJPFromChiniseString(user->strUserName);
        user->strQP = pinyin.value(0).toUpper();
        user->strJP = pinyin.value(1).toUpper();
        user->strPosition = QStringLiteral("工程师");
        users.append(user);
    }
    std::sort(users.begin(), users.end(), [](const auto &a, const auto &b) { return a->strJP < b->strJP; });
    return users;
}

// The user list of the receiver chooser, counting the rows it makes.
class SectionedList : public kerav::TableViewDataSource, public kerav::TableViewDelegate
{
public:
    kerav::ContactSections::Sections<kerav::UserVo> sections;
    int made = 0;
    int fills = 0;

    int numberOfSections(kerav::TableView *) override { return int(sections.letters.size()); }
    int numberOfRows(kerav::TableView *, int section) override { return sections.rowCount(section); }
    kerav::TableViewCell *cellForRow(kerav::TableView *table, const kerav::IndexPath &path) override
    {
        auto *cell = static_cast<kerav::ChooseUserOldCell *>(
            table->dequeueReusableCell(QString::fromLatin1(kerav::ChooseUserOldCell::kReuseIdentifier)));
        if (!cell) {
            cell = new kerav::ChooseUserOldCell;
            ++made;
        }
        cell->initWithUserVo(sections.at(path.section, path.row));
        ++fills;
        return cell;
    }
    double heightForHeader(kerav::TableView *, int) override { return kerav::SectionHeaderView::kHeight; }
    QWidget *viewForHeader(kerav::TableView *, int section) override
    {
        return kerav::SectionHeaderView::make(sections.letters.value(section));
    }
};

void BM_Sections(benchmark::State &state)
{
    const auto users = makeUsers(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kerav::ContactSections::sectionsOf(users));
    state.counters["users"] = double(users.size());
}
BENCHMARK(BM_Sections)->Arg(10000)->Unit(benchmark::kMillisecond);

// The sections' floor: each user put in its letter's array by the first
// letter of its initials, the arrays kept as they are. They share the users,
// as the chooser's sections do: the list they came from may go first.
using Buckets = std::array<std::vector<std::shared_ptr<kerav::UserVo>>, 27>;
Buckets bareSections(const QList<std::shared_ptr<kerav::UserVo>> &users)
{
    Buckets buckets;
    for (const auto &user : users) {
        const QStringView initials = QStringView(user->strJP).trimmed();
        const char16_t first = initials.isEmpty() ? u'#' : initials.front().unicode();
        buckets[first >= u'A' && first <= u'Z' ? first - u'A' : 26].push_back(user);
    }
    return buckets;
}

// Whether the floor's buckets hold the sections' rows, letter by letter.
bool sameSections(const kerav::ContactSections::Sections<kerav::UserVo> &sections, const Buckets &buckets)
{
    int section = 0;
    for (int i = 0; i < 27; ++i) {
        if (buckets[i].empty())
            continue;
        const QString letter = i < 26 ? QString(QChar(char16_t(u'A' + i))) : QStringLiteral("#");
        if (sections.letters.value(section) != letter || sections.rowCount(section) != int(buckets[i].size()))
            return false;
        for (int row = 0; row < int(buckets[i].size()); ++row)
            if (sections.at(section, row) != buckets[i][row])
                return false;
        ++section;
    }
    return section == sections.letters.size();
}

void BM_SectionsBare(benchmark::State &state)
{
    const auto users = makeUsers(int(state.range(0)));
    if (!sameSections(kerav::ContactSections::sectionsOf(users), bareSections(users))) {
        state.SkipWithError("the floor's sections are not the chooser's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSections(users));
    state.counters["users"] = double(users.size());
}
BENCHMARK(BM_SectionsBare)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FilterOneLetter(benchmark::State &state)
{
    const auto users = makeUsers(int(state.range(0)));
    qsizetype found = 0;
    for (auto _ : state) {
        const auto result = kerav::ContactSections::filtered(users, QStringLiteral("w"));
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["users"] = double(users.size());
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FilterOneLetter)->Arg(10000)->Unit(benchmark::kMillisecond);

// The filter's floor: one pass marking each user by the first of its name,
// initials and pinyin that holds the text, then the marked gathered in one
// array, name matches first.
std::vector<const kerav::UserVo *> bareFilter(const QList<std::shared_ptr<kerav::UserVo>> &users,
                                              QStringView text)
{
    std::vector<char> part(size_t(users.size()), 0);
    std::array<size_t, 4> counts{};
    for (qsizetype i = 0; i < users.size(); ++i) {
        const kerav::UserVo &user = *users.at(i);
        const char found = user.strUserName.contains(text, Qt::CaseInsensitive) ? 1
                           : user.strJP.contains(text, Qt::CaseInsensitive)     ? 2
                           : user.strQP.contains(text, Qt::CaseInsensitive)     ? 3
                                                                                : 0;
        part[size_t(i)] = found;
        ++counts[size_t(found)];
    }
    std::vector<const kerav::UserVo *> found;
    found.reserve(counts[1] + counts[2] + counts[3]);
    for (char wanted = 1; wanted <= 3; ++wanted)
        for (qsizetype i = 0; i < users.size(); ++i)
            if (part[size_t(i)] == wanted)
                found.push_back(users.at(i).get());
    return found;
}

void BM_FilterOneLetterBare(benchmark::State &state)
{
    const auto users = makeUsers(int(state.range(0)));
    const QString text = QStringLiteral("w");
    const auto chooser = kerav::ContactSections::filtered(users, text);
    const auto floor = bareFilter(users, text);
    if (!std::equal(chooser.cbegin(), chooser.cend(), floor.cbegin(), floor.cend(),
                    [](const auto &a, const kerav::UserVo *b) { return a.get() == b; })) {
        state.SkipWithError("the floor's rows are not the filter's");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        const auto result = bareFilter(users, text);
        found = qsizetype(result.size());
        benchmark::DoNotOptimize(result);
    }
    state.counters["users"] = double(users.size());
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FilterOneLetterBare)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ScrollTopToBottom(benchmark::State &state)
{
    SectionedList list;
    list.sections = kerav::ContactSections::sectionsOf(makeUsers(int(state.range(0))));
    kerav::TableView table;
    table.resize(320, 420);
    table.setRowHeight(kerav::ChooseUserOldCell::kHeight);
    table.setDataSource(&list);
    table.setDelegate(&list);
    table.show();
    table.reloadData();
    int visible = 0;
    for (auto _ : state) {
        table.setContentOffset(0);
        for (double y = 0; y < table.maximumOffset(); y += 200) {
            table.setContentOffset(y);
            visible = std::max(visible, int(table.visibleCells().size()));
        }
        table.setContentOffset(table.maximumOffset());
    }
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
    state.counters["users"] = double(state.range(0));
    state.counters["cells_made"] = double(list.made);
    state.counters["most_visible"] = double(visible);
}
BENCHMARK(BM_ScrollTopToBottom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kListHeight = 420;
constexpr double kHeaderHeight = kerav::SectionHeaderView::kHeight;

// Shows the chooser's table of the list's rows.
void showTable(kerav::TableView &table, SectionedList &list)
{
    table.resize(320, kListHeight);
    table.setRowHeight(kerav::ChooseUserOldCell::kHeight);
    table.setDataSource(&list);
    table.setDelegate(&list);
    table.show();
    table.reloadData();
}

void BM_ScrollPainted(benchmark::State &state)
{
    SectionedList list;
    list.sections = kerav::ContactSections::sectionsOf(makeUsers(int(state.range(0))));
    kerav::TableView table;
    showTable(table, list);
    int screens = 0;
    for (auto _ : state)
        screens = bench::paintedScroll(table, kListHeight);
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
    state.counters["screens"] = screens;
}
BENCHMARK(BM_ScrollPainted)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor's rows: the header's place for each letter, then its users,
// each an item of the flattened list; and each letter's header.
std::vector<bench::BareRow> sectionRows(const kerav::ContactSections::Sections<kerav::UserVo> &sections,
                                        QList<std::shared_ptr<kerav::UserVo>> &flat,
                                        std::vector<bench::BareHeader> &headers)
{
    std::vector<bench::BareRow> rows;
    double top = 0;
    for (int s = 0; s < int(sections.letters.size()); ++s) {
        const double sectionTop = top;
        rows.push_back({top, kHeaderHeight, -1});
        top += kHeaderHeight;
        for (int row = 0; row < sections.rowCount(s); ++row) {
            rows.push_back({top, kerav::ChooseUserOldCell::kHeight, int(flat.size())});
            flat.append(sections.at(s, row));
            top += kerav::ChooseUserOldCell::kHeight;
        }
        headers.push_back({sectionTop, kHeaderHeight, top, nullptr});
    }
    return rows;
}

// The letters' headers over the floor's rows.
void addHeaders(bench::BareRows<kerav::ChooseUserOldCell> &rows,
                const kerav::ContactSections::Sections<kerav::UserVo> &sections,
                std::vector<bench::BareHeader> headers)
{
    for (size_t s = 0; s < headers.size(); ++s)
        headers[s].view = kerav::SectionHeaderView::make(sections.letters.value(qsizetype(s)));
    rows.setHeaders(std::move(headers));
}

using BareUsers = bench::BareRows<kerav::ChooseUserOldCell>;

// Each user is the chooser's own row, filled once while it is on screen and
// drawn in place; checked once to paint the table's frames.
void BM_ScrollBare(benchmark::State &state)
{
    const auto sections = kerav::ContactSections::sectionsOf(makeUsers(int(state.range(0))));
    QList<std::shared_ptr<kerav::UserVo>> flat;
    std::vector<bench::BareHeader> headers;
    std::vector<bench::BareRow> layout = sectionRows(sections, flat, headers);
    const auto fill = [&flat](kerav::ChooseUserOldCell &cell, int item) {
        cell.initWithUserVo(flat.at(item));
    };
    static const bool same = [&] {
        SectionedList list;
        list.sections = sections;
        BareUsers check(layout, fill, kListHeight);
        addHeaders(check, sections, headers);
        return bench::paintsTheTable(check, list, showTable);
    }();
    if (!same) {
        state.SkipWithError("the floor does not paint the table's frames");
        return;
    }
    BareUsers rows(std::move(layout), fill, kListHeight);
    addHeaders(rows, sections, std::move(headers));
    state.counters["screens"] = bench::scrollBare(state, rows);
}
BENCHMARK(BM_ScrollBare)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    kerav::AppFolders::setRoot(root.path());
    kerav::AppFolders::ensure();
    kerav::initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    return bench::run(argc, argv);
}
