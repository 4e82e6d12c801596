#pragma once

#include <QList>
#include <QString>

namespace kerav {

class SuggestionVo;
class UserVo;

// The review chain of the suggestion box: the names of the 13 status codes,
// the order of the status filter and who holds a workflow role for a
// suggestion.
class SuggestionWorkflow
{
public:
    SuggestionWorkflow() = delete;

    // The name the list shows for a status code; "" outside 1 to 13.
    static QString getStatusNameByID(qint64 status);
    // The status filter's codes in row order, "全部" (0) first: fourteen rows.
    static QList<qint64> statusFilterCodes();
    // Whether the user holds the role (e.g. "DB") for the suggestion: "DB",
    // "CB" and "DD" hold only where the user's department is both the
    // suggestion's and the role's; any other code holds everywhere.
    static bool checkRole(const QString &roleCode, const SuggestionVo &suggestion, const UserVo *user);
};

} // namespace kerav
