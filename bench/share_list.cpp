// Reading a 1 MB share-list reply into records (parse and convert) beside a
// bare QJsonDocument parse of the same bytes.
#include "Run.h"
#include "net/provider/ShareConverter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// The HTML body of a share with three paragraphs and two pictures, as the
// publishing call builds it.
QString body(const QString &n)
{
    QString html = "<div class=\"article-content\">";
    for (int p = 0; p < 3; ++p) {
        html += "<p>正文第" + QString::number(p + 1) + "段，内容" + n +
                "。这是一次分享的文字部分，有几句话描述经过和感受，some latin text with <b>tags</b> and "
                "numbers 12345。</p>";
        // Only the first two paragraphs are followed by a picture. The picture id is the share's
        // number with the paragraph index appended, so share 12 gets ids "120" and "121", while
        // both pictures point at the same two file addresses.
        if (p < 2)
            html += " <img data-img-id=\"" + n + QString::number(p) +
                    "\"  src=\"http://files.example.com/upload/img/" + n +
                    "-mid.jpg\"  "
                    "img-max=\"http://files.example.com/upload/img/" +
                    n +
                    ".jpg\"  "
                    "style=\"max-width:100%;padding:0px;\" /> ";
    }
    return html + "</div> <br /> ";
}

// A page of shares as the feed serves them, about 1 MB (a few hundred):
// bodies, pictures, tags, files, sign-up fields, every few a vote and
// embedded comments.
QByteArray makeReply()
{
    QJsonArray content;
    // Running total of the shares' own JSON bytes; the commas between them and the wrapping object
    // are not counted, so the finished reply comes out slightly larger.
    qsizetype size = 0;
    // The number of shares is not fixed: the loop ends after the first share that brings the total
    // to 1,048,576 bytes or more. Longer or shorter fields therefore change how many shares there
    // are, not the size of the reply.
    for (int i = 0; size < 1024 * 1024; ++i) {
        const QString n = QString::number(i);
        // Values come from i alone, with remainders of different periods, so each run builds
        // identical bytes while neighbouring shares still differ. Share 0 meets all the conditions
        // at once: sign-up, vote, third link and a mention id of 9000; share 1 has none of them.
        // The picture list mixes bare paths with a full address, and nulls, empty strings and an
        // empty array are kept in as well.
        QJsonObject share{
            {"id", 1000000 + i},
            {"titleName", "分享标题 " + n},
            {"streamContent", body(n)},
            {"streamText",
             "正文第一段，内容" + n + " 这是一次分享的文字部分，有几句话描述经过和感受。" +
                 "some latin text and numbers 12345 第二段 第三段的文字稍长一些，写着更多细节。"},
            {"hasStore", i % 2},
            {"storeCount", i % 17},
            {"streamComefrom", 2},
            {"isSignup", i % 9 == 0 ? 1 : 0},
            {"type", i % 5 == 0 ? "vote" : "blog"},
            {"orgId", 31},
            {"refId", QJsonValue::Null},
            {"createDate", "2016-05-01 08:30:00"},
            {"updateDate", "2016-05-02 09:00:00"},
            {"picture", "/upload/cover/" + n + "-mid.jpg"},
            {"pictureList", QJsonArray{"/upload/img/" + n + "a-mid.jpg", "/upload/img/" + n + "b-mid.jpg",
                                       "http://cdn.example.com/" + n + "c-mid.jpg"}},
            {"videoList", QJsonArray{}},
            {"userBadge", i % 10},
            {"userIntegral", 1234.5 + i},
            {"integral", 20},
            {"createBy", 5000 + i % 300},
            {"updateBy", 5000 + i % 300},
            {"userNickname", "用户" + QString::number(i % 300)},
            {"updateName", "用户" + QString::number(i % 300)},
            {"praiseCount", i % 40},
            {"commentCount", i % 25},
            {"userImgUrl", "/avatar/" + QString::number(i % 300) + ".png"},
            {"startDate", ""},
            {"endDate", ""},
            {"delFlag", 0},
            {"isDraft", 0},
            {"blogIntegral", 12.5 + i},
            {"thirdLink", i % 7 == 0 ? "https://example.com/link/" + n : ""},
            {"thirdTitle", ""},
            {"matchNum", 0},
            {"tagVoList", QJsonArray{QJsonObject{{"id", 71}, {"tagName", "运动"}, {"orgFlag", "O"}},
                                     QJsonObject{{"id", 72}, {"tagName", "骑行"}, {"orgFlag", "O"}}}},
            {"fileList", QJsonArray{QJsonObject{{"id", 81 + i},
                                                {"resourceName", "附件" + n + ".pdf"},
                                                {"resourceUri", "/files/" + n + ".pdf"},
                                                {"size", 123456}}}},
            {"fieldList", QJsonArray{QJsonObject{{"id", 61}, {"fieldName", "姓名"}, {"maxLength", 20}}}},
            {"mentionId", i % 3 == 0 ? QJsonValue(9000 + i) : QJsonValue(QJsonValue::Null)},
            {"commentVoList", QJsonArray{QJsonObject{{"id", 500 + i},
                                                     {"blogId", 1000000 + i},
                                                     {"commentText", "评论内容 " + n},
                                                     {"userNickname", "评论者"},
                                                     {"userImgUrl", "/avatar/1.png"},
                                                     {"praiseCount", 1}}}},
        };
        // Same condition as the "vote" type above, and the two must change together or a share
        // would claim a vote it does not carry. The third option has a picture path but no count,
        // so the converter also meets an option with a key absent. It goes in before the size is
        // taken, so its bytes count.
        if (i % 5 == 0)
            share.insert("vote",
                         QJsonObject{{"id", 90 + i},
                                     {"voteType", 1},
                                     {"minItem", 1},
                                     {"maxItem", 2},
                                     {"voted", false},
                                     {"voteOptionList",
                                      QJsonArray{QJsonObject{{"id", 1}, {"content", "甲"}, {"count", 3}},
                                                 QJsonObject{{"id", 2}, {"content", "乙"}, {"count", 5}},
                                                 QJsonObject{{"id", 3},
                                                             {"content", "丙"},
                                                             {"downloadImageUri", "/vote/" + n + ".jpg"}}}}});
        // Measured in the same compact UTF-8 form as the final reply, where each Chinese character
        // takes three bytes; counting characters would overshoot the target size.
        size += QJsonDocument(share).toJson(QJsonDocument::Compact).size();
        content.append(share);
    }
    // The benchmarks look up "content" by this exact key.
    return QJsonDocument(QJsonObject{{"content", content}, {"lastPage", false}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray &reply()
{
    // Built on the first call and kept until exit, so the three benchmarks read the very same
    // bytes and their times can be compared.
    static const QByteArray bytes = makeReply();
    return bytes;
}

void BM_ShareList_ParseAndConvert(benchmark::State &state)
{
    // Declared outside the loop so the last pass's count is still there for the counter.
    qsizetype shares = 0;
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(reply());
        const auto list = kerav::ServerProvider::getBlogListByJSONArray(doc.object().value("content"));
        // A null result is counted as 0 shares, so a failed conversion shows in the counter.
        shares = list ? list->size() : 0;
        // Keeps the compiler from discarding the list as unused. The document and the list are
        // both destroyed at the end of each pass, so freeing them is timed too.
        benchmark::DoNotOptimize(list);
    }
    state.counters["shares"] = double(shares);
    state.SetBytesProcessed(state.iterations() * reply().size());
}

// The conversion alone, on a parsed reply.
void BM_ShareList_ConvertOnly(benchmark::State &state)
{
    // Parsed before the timed loop. The value shares ownership of its data, so it stays valid
    // after the temporary document is gone.
    const QJsonValue content = QJsonDocument::fromJson(reply()).object().value("content");
    for (auto _ : state)
        benchmark::DoNotOptimize(kerav::ServerProvider::getBlogListByJSONArray(content));
    // Counts the reply's full text although none is parsed here, so the bytes per second use the
    // same base as the other two.
    state.SetBytesProcessed(state.iterations() * reply().size());
}

// Taking this time from BM_ShareList_ParseAndConvert leaves roughly the cost of conversion, which
// BM_ShareList_ConvertOnly measures directly.
void BM_ShareList_ParseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply()));
    state.SetBytesProcessed(state.iterations() * reply().size());
}

BENCHMARK(BM_ShareList_ParseAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShareList_ConvertOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShareList_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::run(argc, argv);
}
