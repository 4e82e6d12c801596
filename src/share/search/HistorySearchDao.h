#pragma once

#include "core/model/HistorySearchVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class SQLiteDBOperator;

// The current user's search history in T_SEARCH_RECORD, newest first. Every
// value is bound, so any typed text is stored and found unchanged. Each user
// keeps at most kMaxRecords entries; the oldest go first.
class HistorySearchDao
{
public:
    static constexpr int kMaxRecords = 50;
    static inline const QString kClearText = QStringLiteral("清除搜索记录");
    static inline const QString kAllText = QStringLiteral("全部搜索记录");

    HistorySearchDao();

    // The two newest entries (or all), then "全部搜索记录" when more are
    // stored than shown, or "清除搜索记录" when three or more are shown.
    QList<std::shared_ptr<HistorySearchVo>> getTopSearchRecord(bool all) const;
    // Stores the text as the newest entry, dropping its earlier entry.
    void addSearchRecord(const HistorySearchVo &record);
    void deleteSearchRecordByID(qint64 recordId);
    void deleteAllSearchRecord();

    SQLiteDBOperator *dbOperator = nullptr;

private:
    static QString userId();
};

} // namespace kerav
