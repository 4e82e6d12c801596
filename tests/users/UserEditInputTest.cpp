/*
 * Checks the rules for editing a profile field as plain functions, without a screen or a network.
 * They follow the way of an edit: typed text is filtered and cut, Done is enabled or not, the text
 * is refused or accepted, the parameters are built, and the committed row is copied into the
 * current user. The last test covers the rows that such an edit starts from. Rows carry the key,
 * title, required flag and length limit on which the rules depend.
 */
#include "users/edit/UserEditInput.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "users/edit/UserSettingRows.h"

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// A max of 0 means that the length is not limited, which is what rows get unless a test asks for
// more.
UserEditVo rowOf(const QString &key, const QString &title, bool required, qint64 max = 0)
{
    UserEditVo row;
    row.strKey = key;
    row.strTitle = title;
    row.bRequired = required;
    row.nMaxLength = max;
    return row;
}

} // namespace

TEST(UserEditInputTest, EditsStayWithinTheLimit)
{
    struct Case
    {
        const char *name;
        QString text;
        int start, length;
        QString replacement;
        qint64 max;
        // No value means the edit is rejected outright, as for the return key. An edit that only
        // runs into the limit still returns a text.
        std::optional<QString> result;
    };
    // Exactly 20 characters, so the field is full and one more is cut off again.
    const QString nickname = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    const QList<Case> cases = {
        {"typing", "ab", 2, 0, "c", 20, QString("abc")},
        {"the return key", "ab", 2, 0, "\n", 20, std::nullopt},
        {"a long paste is cut, not dropped", "", 0, 0, QString(25, QChar('x')), 20, QString(20, QChar('x'))},
        {"a 21st character changes nothing", nickname, 20, 0, "x", 20, nickname},
        {"replacing a selection", "abcdef", 1, 3, "X", 20, QString("aXef")},
        {"no limit", "ab", 2, 0, QString(50, QChar('y')), 0, "ab" + QString(50, QChar('y'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserEditInput::edited(c.text, c.start, c.length, c.replacement, c.max), c.result) << c.name;
    EXPECT_EQ(UserEditInput::counter("abc", 20), "3/20");
    // Without a limit there is nothing to count against, so the counter is empty rather than
    // "3/0".
    EXPECT_EQ(UserEditInput::counter("abc", 0), "");
}

// The filter depends on the key: other fields keep letters and spaces. It has to compare with 0 to
// 9, since Qt's own digit test also accepts full-width digits.
TEST(UserEditInputTest, AQQNumberKeepsItsDigitsOnly)
{
    const struct
    {
        const char *key;
        const char *text;
        const char *kept;
    } cases[] = {
        {"qq", "10001001", "10001001"},
        {"qq", "1000a10 01", "10001001"},
        {"qq", "１２３qq", ""}, // full-width digits are no QQ number's
        {"userName", "小禾 2", "小禾 2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserEditInput::keptCharacters(c.key, QString::fromUtf8(c.text)), QString::fromUtf8(c.kept))
            << c.key << " " << c.text;
}

TEST(UserEditInputTest, DoneOnlyForANewNonEmptyText)
{
    // Empty text is turned down even though it differs from the old value, so Done cannot be used
    // to clear a field.
    EXPECT_FALSE(UserEditInput::isDoneEnabled("", "old"));
    EXPECT_FALSE(UserEditInput::isDoneEnabled("old", "old"));
    EXPECT_TRUE(UserEditInput::isDoneEnabled("new", "old"));
}

TEST(UserEditInputTest, RefusalsInOrder)
{
    struct Case
    {
        UserEditVo row;
        QString text;
        QString message;
    };
    // An empty message means accepted. The required check comes before the format check, so an
    // empty phone is told that it is missing, not malformed. The phone cases accept 8 and 11
    // digits and refuse 7, 12 and a letter among 11 characters. The format check belongs to the
    // phone alone: "abc" passes for qq, whose characters are filtered while typing.
    const QList<Case> cases = {
        {rowOf("userName", "昵称", true, 20), "", "昵称不能为空"},
        {rowOf("signature", "签名", false, 30), "", QString()},
        {rowOf("phoneNumber", "手机", true), "", "手机不能为空"},
        {rowOf("phoneNumber", "手机", true), "1380013", "手机号码格式不正确"},
        {rowOf("phoneNumber", "手机", true), "138001380001", "手机号码格式不正确"},
        {rowOf("phoneNumber", "手机", true), "1380013800a", "手机号码格式不正确"},
        {rowOf("phoneNumber", "手机", true), "13800138", QString()},
        {rowOf("phoneNumber", "手机", true), "13800138000", QString()},
        {rowOf("qq", "QQ", false), "abc", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserEditInput::refusal(c.row, c.text), c.message)
            << c.row.strKey.toStdString() << " " << c.text.toStdString();
}

TEST(UserEditInputTest, CodedFieldsSendTheirCode)
{
    // The last argument is the chosen code and the one before it the text. Gender and department
    // send the code, as a string, and a birthday sends its text.
    EXPECT_EQ(UserEditInput::parameters("9", rowOf("gender", "性别", false), "", "1"),
              (QJsonObject{{"id", "9"}, {"gender", "1"}}));
    EXPECT_EQ(UserEditInput::parameters("9", rowOf("departmentId", "公司", false), "", "12"),
              (QJsonObject{{"id", "9"}, {"departmentId", "12"}}));
    EXPECT_EQ(UserEditInput::parameters("9", rowOf("birthday", "生日", false), "2000-01-02", ""),
              (QJsonObject{{"id", "9"}, {"birthday", "2000-01-02"}}));
}

TEST(UserEditInputTest, TheCurrentUserTakesTheCommittedRow)
{
    UserVo user;
    UserEditVo row = rowOf("gender", "性别", false);
    row.strValue = "男";
    row.strValueID = "1";
    // The code arrives as text and is stored as the number 1.
    UserEditInput::updateCurrentUserVo(user, row);
    EXPECT_EQ(user.gender, 1);
    row = rowOf("departmentId", "公司", false);
    row.strValue = "研发部";
    row.strValueID = "12";
    UserEditInput::updateCurrentUserVo(user, row);
    // A department has to update name and id together, or the user would show one department and
    // send another.
    EXPECT_EQ(user.strDepartmentName, "研发部");
    EXPECT_EQ(user.strDepartmentId, "12");
    row = rowOf("headerImage", "头像", false);
    row.strValue = "x";
    UserEditInput::updateCurrentUserVo(user, row);
    // The picture's value must not end up in the name, which no row here has set.
    EXPECT_EQ(user.strUserName, QString());
}

TEST(UserSettingRowsTest, RowsFromTheCurrentUser)
{
    UserVo user;
    user.strUserName = "小禾";
    user.strDepartmentName = "研发部";
    user.strDepartmentId = "12";
    user.gender = 5;
    const auto sections = UserSettingRows::rowsFor(user);
    // Keys are kept per section, so a row that moves to another section fails even if the overall
    // order is unchanged. The indexes below rely on this layout.
    QList<QStringList> keys;
    for (const auto &section : sections) {
        QStringList k;
        for (const auto &row : section)
            k << row->strKey;
        keys << k;
    }
    EXPECT_EQ(keys, (QList<QStringList>{
                        {"headerImage"},
                        {"userName", "trueName", "phoneNumber", "departmentId", "title", "signature"},
                        {"gender", "birthday"},
                        {"qq", "email"}}));
    EXPECT_EQ(sections[1][0]->nMaxLength, 20);
    EXPECT_TRUE(sections[1][2]->bRequired);
    EXPECT_EQ(sections[1][3]->strValueID, "12");
    EXPECT_EQ(sections[1][5]->nMaxLength, 30);
    // A gender that is neither 0 nor 1 shows nothing and carries "2".
    EXPECT_EQ(sections[2][0]->strValue, "");
    EXPECT_EQ(sections[2][0]->strValueID, "2");
    // The pair holds the label to show and the code to send.
    EXPECT_EQ(UserSettingRows::genderValue(0), (std::pair<QString, QString>{"女", "0"}));
}
