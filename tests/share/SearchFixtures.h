#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kerav::test {

// Hot tags "词1".."词N" as the search home's data gives them (ten uses per
// rank); keywords come without an id.
inline QJsonArray tags(int count, bool withId = true)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        QJsonObject tag{{"name", QStringLiteral("词%1").arg(i)}, {"num", 10 * i}};
        if (withId)
            tag.insert("id", i);
        list.append(tag);
    }
    return list;
}

// A batch of recommended users "用户<id>".
inline QJsonObject users(const QList<int> &ids, bool lastPage = false)
{
    QJsonArray content;
    for (int id : ids)
        content.append(QJsonObject{{"id", id}, {"userName", QStringLiteral("用户%1").arg(id)}});
    return QJsonObject{{"content", content}, {"lastPage", lastPage}};
}

} // namespace kerav::test
