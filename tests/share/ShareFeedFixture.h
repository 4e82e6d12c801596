/*
 * Builds the JSON that the fake server hands to the share pages and the fixture that shows them. A
 * test makes records with share, wraps them with feedPage, registers the reply on the server and
 * only then calls list, which sets the page's type before showing it. bodyOf reads a recorded
 * request back as JSON, so a test can check what a page sent.
 */
#pragma once

// The share home's pages against the fake server, its top shares empty.
#include "ShareScreenTest.h"
#include "core/model/BlogVo.h"
#include "share/feed/ShareListViewController.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace kerav::test {

inline QJsonObject share(int id, const QString &author = QStringLiteral("7"), const QJsonObject &extra = {})
{
    QJsonObject s{{"id", id},
                  {"type", "blog"},
                  {"titleName", QStringLiteral("分享 %1").arg(id)},
                  {"streamText", QStringLiteral("正文 %1").arg(id)},
                  {"createBy", author},
                  {"userNickname", QStringLiteral("作者%1").arg(author)},
                  {"createDate", "2026-12-01 09:30:00"}};
    // insert replaces a key that is already there, so extra overrides the defaults: {"type", "qa"}
    // turns the blog into a question.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

inline QJsonObject feedPage(const QList<int> &ids, bool last = false)
{
    QJsonArray content;
    for (int id : ids)
        content.append(share(id));
    return QJsonObject{{"content", content}, {"lastPage", last}};
}

inline QList<int> range(int from, int to)
{
    QList<int> ids;
    for (int i = from; i <= to; ++i)
        ids.append(i);
    return ids;
}

class FeedTest : public ShareScreenTest
{
protected:
    void SetUp() override
    {
        ShareScreenTest::SetUp();
        server->on("GET", rest("mobile/3.0/home/top"), FakeServer::Reply::json(QJsonArray{}));
    }
    ShareListViewController *list(unsigned type)
    {
        auto *list = new ShareListViewController;
        list->setShareListType(type);
        show(list);
        return list;
    }
    static QJsonObject bodyOf(const HttpRequest &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
};

} // namespace kerav::test
