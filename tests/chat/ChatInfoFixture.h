#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kerav::test {

// A group "研发部" (refId 5, node "team-5") as the chat server gives it:
// members 1..members, the founder's id, discussion or fixed group, push on,
// not pinned.
inline QJsonObject groupInfo(int members, int founder, bool discussion, bool unnamed = false)
{
    QJsonArray list;
    for (int i = 1; i <= members; ++i)
        list.append(QJsonObject{{"refId", i},
                                {"_id", QStringLiteral("node-%1").arg(i)},
                                {"nickName", QStringLiteral("成员%1").arg(i)}});
    return QJsonObject{{"refId", 5},
                       {"_id", "team-5"},
                       {"name", "研发部"},
                       {"founderRefId", founder},
                       {"isDiscussion", discussion},
                       {"unnamed", unnamed},
                       {"enablePush", true},
                       {"stick", false},
                       {"members", list}};
}

} // namespace kerav::test
