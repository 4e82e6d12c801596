/*
 * Checks the suggestion workflow's static lookups: status names, the order of the status filter,
 * and role checks. The status tests compare against literal tables, so a change to a name or to
 * the order must be made here too. The role test builds a user, a suggestion and role objects in
 * memory and asks whether the code is granted.
 */
#include "suggestion/SuggestionWorkflow.h"

#include "core/model/SuggestionRoleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"

#include <gtest/gtest.h>

using namespace kerav;

namespace {

std::shared_ptr<SuggestionRoleVo> role(const QString &code, const QString &department)
{
    auto vo = std::make_shared<SuggestionRoleVo>();
    vo->strRoleCode = code;
    vo->strDepartmentID = department;
    return vo;
}

} // namespace

TEST(SuggestionWorkflowTest, StatusNames)
{
    // Position is code minus one: 1 gives 初评 and 13 gives 非合理化建议, so reordering entries breaks the
    // pairing.
    const char *names[] = {"初评",           "审核",           "初评退回",    "实施",       "暂不实施",
                           "不实施",         "子公司评奖结果", "评审",        "子公司评奖", "总公司评奖",
                           "总公司评奖结果", "子公司不评奖",   "非合理化建议"};
    for (int code = 1; code <= 13; ++code)
        EXPECT_EQ(SuggestionWorkflow::getStatusNameByID(code), QString::fromUtf8(names[code - 1])) << code;
    // Code 0 has no name, although the filter list starts with it.
    for (qint64 code : {0, -1, 14, 100})
        EXPECT_EQ(SuggestionWorkflow::getStatusNameByID(code), "") << code;
}

TEST(SuggestionWorkflowTest, StatusFilterHasFourteenRowsInItsOrder)
{
    const QList<qint64> codes = SuggestionWorkflow::statusFilterCodes();
    // Stops the test on a wrong size, so codes[2] below stays within the list.
    ASSERT_EQ(codes.size(), 14);
    EXPECT_EQ(codes, (QList<qint64>{0, 1, 13, 3, 2, 4, 5, 6, 8, 9, 7, 12, 10, 11}));
    EXPECT_EQ(SuggestionWorkflow::getStatusNameByID(codes[2]), "非合理化建议");
}

// The suggestion stays in department 5. DB needs the role's and the user's department to match it,
// while CD is granted with role department 9 and user department 6.
TEST(SuggestionWorkflowTest, DepartmentRolesHoldOnlyInTheirDepartment)
{
    SuggestionVo suggestion;
    suggestion.strDepartmentID = "5";
    UserVo user;
    user.strDepartmentId = "5";

    struct Case
    {
        const char *name;
        QList<std::shared_ptr<SuggestionRoleVo>> roles;
        QString userDepartment;
        const char *code;
        bool granted;
    } cases[] = {
        {"DB here", {role("DB", "5")}, "5", "DB", true},
        {"DB elsewhere", {role("DB", "6")}, "5", "DB", false},
        {"DB of another user department", {role("DB", "5")}, "6", "DB", false},
        {"DB twice, second matches", {role("DB", "6"), role("DB", "5")}, "5", "DB", true},
        {"CB here", {role("CB", "5")}, "5", "CB", true},
        {"DD elsewhere", {role("DD", "6")}, "6", "DD", false},
        {"CD anywhere", {role("CD", "9")}, "6", "CD", true},
        {"another code", {role("DB", "5")}, "5", "CB", false},
        {"no roles", {}, "5", "CD", false},
        {"codes are exact", {role("db", "5")}, "5", "DB", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One user serves all rows, so both fields are overwritten each round.
        user.arySuggestionRole = c.roles;
        user.strDepartmentId = c.userDepartment;
        EXPECT_EQ(SuggestionWorkflow::checkRole(c.code, suggestion, &user), c.granted);
    }
    EXPECT_FALSE(SuggestionWorkflow::checkRole("CD", suggestion, nullptr));
}
