#pragma once

#include <QString>

namespace kerav {

enum HistoryColType : qint64 { HistoryColTypeRecord = 0, HistoryColTypeClear = 1, HistoryColTypeAll = 2 };

// One row of the search history: a searched text, or one of the two action
// rows under it.
class HistorySearchVo
{
public:
    qint64 nID = 0; // 0 in the action rows
    qint64 nColType = HistoryColTypeRecord;
    QString strText;
};

} // namespace kerav
