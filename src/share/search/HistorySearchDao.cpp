/*
 * Keeps the search history per user in T_SEARCH_RECORD and turns it into the rows a list shows.
 * Each statement is bound to the current user's id, read anew at each call, so a change of user
 * needs no reset here. Without a database the reads answer an empty list and the writes do
 * nothing.
 */
#include "share/search/HistorySearchDao.h"

#include "core/CommonSession.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/model/UserVo.h"

namespace kerav {

HistorySearchDao::HistorySearchDao() : dbOperator(SQLiteDBOperator::getDBInstance())
{}

QString HistorySearchDao::userId()
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // With nobody signed in the id is empty, and the statements run with it as it is.
    return user ? user->strUserID : QString();
}

// Newest first, with an action row at the end once three records exist. Of five records, a short
// list gives two and the "all" row, a full list gives five and the "clear" row. One or two records
// come without an action row in either case.
QList<std::shared_ptr<HistorySearchVo>> HistorySearchDao::getTopSearchRecord(bool all) const
{
    QList<std::shared_ptr<HistorySearchVo>> answer;
    if (!dbOperator)
        return answer;
    const SqlRows rows = dbOperator->QueryInfoFromSQL(
        QStringLiteral("select * from T_SEARCH_RECORD where USER_ID = ? order by RECORD_ID desc;"),
        {userId()});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i >= 2 && !all)
            break;
        auto record = std::make_shared<HistorySearchVo>();
        record->nID = rows[i].value(QStringLiteral("RECORD_ID")).toLongLong();
        record->strText = rows[i].value(QStringLiteral("SEARCH_TEXT"));
        answer << record;
    }
    auto action = std::make_shared<HistorySearchVo>();
    // More than two records get into the answer only when all were asked for, so this size tells
    // the full list from the short one.
    if (answer.size() >= 3) {
        action->nColType = HistoryColTypeClear;
        action->strText = kClearText;
        answer << action;
    } else if (rows.size() >= 3) {
        action->nColType = HistoryColTypeAll;
        action->strText = kAllText;
        answer << action;
    }
    return answer;
}

void HistorySearchDao::addSearchRecord(const HistorySearchVo &record)
{
    if (!dbOperator)
        return;
    const QString user = userId();
    // The same text is removed before it is inserted, so a repeated search appears once and as the
    // newest.
    dbOperator->executeSql(
        QStringLiteral("delete from T_SEARCH_RECORD where USER_ID = ? and SEARCH_TEXT = ?"),
        {user, record.strText});
    dbOperator->executeSql(QStringLiteral("insert into T_SEARCH_RECORD (SEARCH_TEXT, USER_ID) VALUES (?, ?)"),
                           {record.strText, user});
    // Runs after the insert, so the new record counts among the kMaxRecords kept and the lowest
    // ids drop out. The user is bound twice, for the outer and the inner condition.
    dbOperator->executeSql(
        QStringLiteral("delete from T_SEARCH_RECORD where USER_ID = ? and RECORD_ID not in "
                       "(select RECORD_ID from T_SEARCH_RECORD where USER_ID = ? "
                       "order by RECORD_ID desc limit ?)"),
        {user, user, kMaxRecords});
}

void HistorySearchDao::deleteSearchRecordByID(qint64 recordId)
{
    if (dbOperator)
        dbOperator->executeSql(
            QStringLiteral("delete from T_SEARCH_RECORD where RECORD_ID = ? and USER_ID = ?"),
            {recordId, userId()});
}

void HistorySearchDao::deleteAllSearchRecord()
{
    if (dbOperator)
        dbOperator->executeSql(QStringLiteral("delete from T_SEARCH_RECORD where USER_ID = ?"), {userId()});
}

} // namespace kerav
