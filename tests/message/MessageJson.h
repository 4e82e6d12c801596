/*
 * Builds the JSON that the message tests let the fake server answer with. A plain message is made
 * from its id, and a run of them makes up a page. The other builders take a message by value,
 * insert one more object under its key and hand the copy back, so a vote, an invitation or a prize
 * draw can be wrapped around a plain message in one expression.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kerav::test {

// A message as the server writes it.
inline QJsonObject messageJson(int id, const QString &kind = QStringLiteral("M"), QJsonValue titleId = 100)
{
    // The texts follow from the id, so id 2 gives 主题2 and 正文2 and a test can tell rows apart. The
    // title id stays 100 unless passed, which puts the messages in one thread.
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
    // Both ends count. With last below first the loop does not run, so messagesJson(1, 0) is an
    // empty page.
    QJsonArray list;
    for (int id = first; id <= last; ++id)
        list.append(messageJson(id));
    return list;
}

// A vote of three options (option n has n votes, six in all).
inline QJsonObject withVote(QJsonObject message, int type, bool voted)
{
    QJsonArray options;
    // The id doubles as the count: 1 + 2 + 3 gives the voteTotal of 6 below, and the two have to
    // be changed together.
    for (int id = 1; id <= 3; ++id)
        options.append(QJsonObject{{"id", id}, {"content", QStringLiteral("选项%1").arg(id)}, {"count", id}});
    message.insert("vote", QJsonObject{{"id", 55},
                                       {"voteType", type},
                                       {"voted", voted ? 1 : 0},
                                       {"voteTotal", 6},
                                       {"voteOptionList", options}});
    return message;
}

// An invitation the current user (1234) has not decided on.
inline QJsonObject withSchedule(QJsonObject message)
{
    message.insert("schedule",
                   QJsonObject{{"id", 66},
                               {"startTime", "2026-03-02 09:30:00"},
                               {"place", "三楼"},
                               {"scheduleUserList",
                                QJsonArray{QJsonObject{
                                    {"id", 1}, {"userId", 1234}, {"userName", "我"}, {"reply", 3}}}}});
    return message;
}

// A prize draw of one prize, still open.
inline QJsonObject withLottery(QJsonObject message, int lotteryID = 88)
{
    message.insert("lotteryVo", QJsonObject{{"id", lotteryID},
                                            {"endDate", "2026-04-01 18:00:00"},
                                            {"lotteryOptionVoList",
                                             QJsonArray{QJsonObject{{"id", 5}, {"content", "耳机"}}}}});
    return message;
}

} // namespace kerav::test
