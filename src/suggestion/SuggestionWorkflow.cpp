/*
 * Answers questions about the review chain from fixed tables and the arguments passed in, without
 * state or server calls. The status codes are positions in the name table, while the filter has
 * its own row order.
 */
#include "suggestion/SuggestionWorkflow.h"

#include "core/model/SuggestionRoleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"

#include <array>

namespace kerav {

namespace {

// UTF-8 names of the status codes 1 to 13.
constexpr std::array<const char *, 13> kStatusNames{
    "初评", "审核",       "初评退回",   "实施",           "暂不实施",     "不实施",       "子公司评奖结果",
    "评审", "子公司评奖", "总公司评奖", "总公司评奖结果", "子公司不评奖", "非合理化建议",
};

bool isDepartmentBound(const QString &roleCode)
{
    return roleCode == QLatin1String("DB") || roleCode == QLatin1String("CB") ||
           roleCode == QLatin1String("DD");
}

} // namespace

QString SuggestionWorkflow::getStatusNameByID(qint64 status)
{
    // Checked before the cast below, where status 0 would wrap to a huge index. Status 3 reads
    // entry 2, "初评退回".
    if (status < 1 || status > qint64(kStatusNames.size()))
        return QString(QLatin1String(""));
    return QString::fromUtf8(kStatusNames[size_t(status - 1)]);
}

QList<qint64> SuggestionWorkflow::statusFilterCodes()
{
    // Holds 0 and each code from 1 to 13 once; a new status needs a place here and a name above.
    return {0, 1, 13, 3, 2, 4, 5, 6, 8, 9, 7, 12, 10, 11};
}

bool SuggestionWorkflow::checkRole(const QString &roleCode, const SuggestionVo &suggestion,
                                   const UserVo *user)
{
    if (!user)
        return false;
    for (const auto &role : user->arySuggestionRole) {
        if (!role || role->strRoleCode != roleCode)
            continue;
        if (!isDepartmentBound(roleCode))
            return true;
        // On a mismatch the loop goes on, since the user may hold the same role for another
        // department.
        if (user->strDepartmentId == suggestion.strDepartmentID &&
            user->strDepartmentId == role->strDepartmentID)
            return true;
    }
    return false;
}

} // namespace kerav
