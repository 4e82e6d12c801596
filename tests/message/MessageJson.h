#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kerav::test {

// A message as the server writes it.
inline QJsonObject messageJson(int id, const QString &kind = QStringLiteral("M"), QJsonValue titleId = 100)
{
    return QJsonObject{{"id", id},
                       {"titleName", QStringLiteral("主题%1").arg(id)},
                       {"titleId", titleId},
                       {"streamType", kind},
                       {"streamText", QStringLiteral("正文%1").arg(id)},
                       {"streamContent", QStringLiteral("<p>正文%1</p>").arg(id)},
                       {"createBy", 77},
                       {"userNickname", "王五"},
                       {"createDate", "2026-03-01 08:00:00"},
                       {"unreader", 0},
                       {"streamComefrom", 1}};
}

inline QJsonArray messagesJson(int first, int last)
{
    QJsonArray list;
    for (int id = first; id <= last; ++id)
        list.append(messageJson(id));
    return list;
}

} // namespace kerav::test
