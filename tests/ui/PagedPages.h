#pragma once

#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "platform/ui/AlertView.h"
#include "support/NetTest.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// Pages of a sample list served by the fake server, for the tests of the
// paged list and its adapters.
namespace kerav::test::pages {

struct Row
{
    QString title;
};

// The pages go to a list the server reads by POST (the shares'), one more
// segment naming the list.
inline const QString kPath = QStringLiteral("/kvr/mobile/blog/blogs/list");

// A page reply of the REST server: titles "<prefix><n>" for n in [first, first + count).
inline QJsonObject page(const QString &prefix, int first, int count,
                        const QJsonValue &lastPage = QJsonValue::Undefined,
                        const QJsonValue &total = QJsonValue::Undefined)
{
    QJsonArray content;
    for (int i = 0; i < count; ++i)
        content.append(QJsonObject{{"title", prefix + QString::number(first + i)}});
    QJsonObject reply{{"content", content}};
    if (!lastPage.isUndefined())
        reply.insert("lastPage", lastPage);
    if (!total.isUndefined())
        reply.insert("totalElements", total);
    return reply;
}

inline QStringList expected(const QString &prefix, int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(first + i);
    return out;
}

// Fetches pages as the catalogue's list calls do: "pageInfo" out,
// "content" and "lastPage" or "totalElements" in. Counts the answers. path
// is kPath or another list beside it.
inline PagedList::Fetch fetch(PagedList::LastPageRule rule, int *answered, const QString &path = kPath)
{
    return [rule, answered, path](int pageNumber, ServerResultBlock result) {
        const QJsonObject body{{"pageInfo", QJsonObject{{"pageNumber", pageNumber}, {"pageSize", "10"}}}};
        ServerProvider::postToServer(
            ServerURL::appendPath(ServerURL::getShareBlog(), path.section(QLatin1Char('/'), -1)), body,
            reading(guarded(result.context(),
                            [answered, result](std::shared_ptr<ServerReturnInfo> info) {
                                ++*answered;
                                result(std::move(info));
                            })),
            [rule](ServerReturnInfo &info, const QJsonValue &reply) {
                QList<std::shared_ptr<Row>> rows;
                for (const QJsonValue &item : reply[QStringLiteral("content")].toArray())
                    rows.append(std::make_shared<Row>(Row{item[QStringLiteral("title")].toString()}));
                info.data = QVariant::fromValue(rows);
                const QJsonValue second =
                    reply[rule == PagedList::TotalCount ? QStringLiteral("totalElements")
                                                        : QStringLiteral("lastPage")];
                if (!second.isUndefined() && !second.isNull())
                    info.data2 = second.toVariant();
            });
    };
}

inline QStringList titles(const PagedList &list)
{
    QStringList out;
    for (const auto &row : list.records<Row>())
        out << row->title;
    return out;
}

// The page numbers asked of a path, in order.
inline QList<int> askedPages(const FakeServer &server, const QString &path = kPath)
{
    QList<int> pages;
    for (const auto &request : server.requestsTo(path))
        pages << request.json[QStringLiteral("pageInfo")][QStringLiteral("pageNumber")].toInt();
    return pages;
}

// A phone-sized screen for an adapter's view, shown by the subclass once its
// view is in place; alerts left open are closed with it.
class PagedScreenTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        screen = new QWidget;
        screen->resize(320, 568);
    }
    void TearDown() override
    {
        delete screen.data();
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        NetTest::TearDown();
    }

    QPointer<QWidget> screen;
};

} // namespace kerav::test::pages
