// Reading a 1 MB JSON reply through the request layer's reader (a clean
// reply, and one that needs the repair) beside a bare QJsonDocument parse of
// the same bytes; and the repair path of a 20 MB reply, which grows with the
// size of the reply alone.
#include "Run.h"
#include "net/VNetworkFramework.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

// A page of share records, about 1 MB. With raw tabs inside the texts the
// first parse fails and the reader repairs the text (the repair turns every
// backslash into "/", so the texts carry no escapes).
QByteArray makeReply(bool rawTabs, qsizetype size = 1024 * 1024)
{
    QByteArray out = "{\"lastPage\":false,\"content\":[";
    const QByteArray sep = rawTabs ? "\t" : " ";
    int i = 0;
    while (out.size() < size) {
        if (i > 0)
            out += ',';
        out += "{\"id\":" + QByteArray::number(100000 + i) + ",\"title\":\"分享标题" + QByteArray::number(i) +
               sep + "第二段\",\"content\":\"<p>正文内容" + sep +
               "some latin text with <b>tags</b> and numbers 12345</p>\",\"createBy\":{\"id\":" +
               QByteArray::number(i % 97) + ",\"trueName\":\"张三\",\"imgUrl\":\"/upload/img/" +
               QByteArray::number(i) + ".png\"},\"praiseCount\":" + QByteArray::number(i % 13) +
               ",\"isPraise\":" + (i % 2 ? "true" : "false") + "}";
        ++i;
    }
    out += "]}";
    return out;
}

const QByteArray &cleanReply()
{
    static const QByteArray bytes = makeReply(false);
    return bytes;
}

const QByteArray &repairReply()
{
    static const QByteArray bytes = makeReply(true);
    return bytes;
}

const QByteArray &largeRepairReply()
{
    static const QByteArray bytes = makeReply(true, 20 * 1024 * 1024);
    return bytes;
}

void BM_Reader_Clean(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kerav::VNetworkFramework::getObjectFromJSONData(cleanReply()));
    state.SetBytesProcessed(state.iterations() * cleanReply().size());
}

void BM_QJsonDocument_Clean(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(cleanReply()));
    state.SetBytesProcessed(state.iterations() * cleanReply().size());
}

void BM_Reader_Repair(benchmark::State &state)
{
    if (!kerav::VNetworkFramework::getObjectFromJSONData(repairReply()).isObject())
        state.SkipWithError("the repaired reply did not parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(kerav::VNetworkFramework::getObjectFromJSONData(repairReply()));
    state.SetBytesProcessed(state.iterations() * repairReply().size());
}

// The bare parser on the same bytes (it takes the raw tabs as they are).
void BM_QJsonDocument_RepairBytes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(repairReply()));
    state.SetBytesProcessed(state.iterations() * repairReply().size());
}

void BM_Reader_Repair20MB(benchmark::State &state)
{
    if (!kerav::VNetworkFramework::getObjectFromJSONData(largeRepairReply()).isObject())
        state.SkipWithError("the repaired reply did not parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(kerav::VNetworkFramework::getObjectFromJSONData(largeRepairReply()));
    state.SetBytesProcessed(state.iterations() * largeRepairReply().size());
}

void BM_QJsonDocument_RepairBytes20MB(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(largeRepairReply()));
    state.SetBytesProcessed(state.iterations() * largeRepairReply().size());
}

BENCHMARK(BM_Reader_Clean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocument_Clean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader_Repair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocument_RepairBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader_Repair20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocument_RepairBytes20MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The reader logs every failed first parse; keep the figures clean.
    QLoggingCategory::setFilterRules(QStringLiteral("kerav.net.warning=false"));
    return bench::run(argc, argv);
}
