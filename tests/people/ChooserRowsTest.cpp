// The rows of the choosers and of the user lists.
#include "core/CommonSession.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "people/chooser/ChooseGroupCell.h"
#include "people/chooser/ChooseUserCell.h"
#include "people/chooser/ChooseUserCellDelegate.h"
#include "people/chooser/ChooseUserOldCell.h"
#include "people/list/UserListCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

std::shared_ptr<GroupVo> groupOf(int members, bool expanded)
{
    auto group = std::make_shared<GroupVo>();
    group->strGroupName = "研发群";
    group->strMemberNum = QString::number(members);
    group->strCreatorName = "老王";
    group->bIsExpanded = expanded;
    QList<std::shared_ptr<UserVo>> list;
    for (int i = 0; i < members; ++i) {
        auto member = std::make_shared<UserVo>();
        member->strUserName = QStringLiteral("成员%1").arg(i + 1);
        list.append(member);
    }
    group->aryMemberVo = list;
    return group;
}

std::shared_ptr<UserVo> rowPerson(const QString &id, bool checked = false, bool locked = false)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = id;
    user->strUserName = "用户" + id;
    user->bChecked = checked;
    user->bCanNotCheck = locked;
    return user;
}

// Stands in for the picker: it looks a user up by id and returns the chosen record, whose flags
// the row then takes over.
class ChosenList : public ChooseUserCellDelegate
{
public:
    QList<std::shared_ptr<UserVo>> chosen;
    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) override
    {
        for (const auto &c : chosen) {
            if (c->strUserID == user.strUserID)
                return c;
        }
        return nullptr;
    }
};

} // namespace

// The height is 89 plus 16.5 for each line of four names. Three members need one line, 105.5;
// eight need two, 122; thirteen expanded need four, 155. Collapsed, the row stops at two lines, so
// thirteen give 122 and eight labels.
TEST(ChooseGroupCellTest, HeightFollowsTheMemberLines)
{
    struct Case
    {
        int members;
        bool expanded;
        double height;
        qsizetype labels;
    } cases[] = {
        {3, false, 105.5, 3}, {0, false, 89, 0},  {13, true, 155, 13},
        {13, false, 122, 8},  {8, false, 122, 8}, {8, true, 122, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.members << (c.expanded ? " expanded" : " collapsed"));
        const auto group = groupOf(c.members, c.expanded);
        EXPECT_DOUBLE_EQ(ChooseGroupCell::calculateCellHeight(*group), c.height);
        ChooseGroupCell cell;
        cell.initWithGroupVo(group);
        EXPECT_EQ(cell.memberNames().size(), c.labels);
        // The check mark has to move with the height to stay in the middle of the row.
        EXPECT_DOUBLE_EQ(Views::frame(cell.imgViewChkBtn).center().y(), c.height / 2);
    }
}

// Eight members would fit the two lines, but the collapsed row still gives its eighth place to the
// dots. Expanding the same group shows the eighth name.
TEST(ChooseGroupCellTest, CollapsedRowEndsWithDotsAndAReusedRowKeepsNoOldName)
{
    ChooseGroupCell cell;
    cell.initWithGroupVo(groupOf(8, false));
    EXPECT_EQ(cell.memberNames(),
              (QStringList{"成员1", "成员2", "成员3", "成员4", "成员5", "成员6", "成员7", "..."}));
    EXPECT_EQ(cell.lblGroupDetail->text(), "详情 ▼");
    EXPECT_EQ(cell.lblMemberNum->text(), "8 人");
    EXPECT_EQ(cell.lblCreatorName->text(), "创建人 老王") << "the foot's middle says what it is";

    cell.initWithGroupVo(groupOf(8, true));
    EXPECT_EQ(cell.memberNames().last(), "成员8");
    EXPECT_EQ(cell.lblGroupDetail->text(), "详情 ▲");

    cell.initWithGroupVo(groupOf(12, true));
    cell.initWithGroupVo(groupOf(2, false));
    EXPECT_EQ(cell.memberNames(), (QStringList{"成员1", "成员2"}));
    // The labels are counted in the container too, since names left over from the twelve would
    // otherwise stay there unseen by memberNames.
    EXPECT_EQ(cell.viewNameContainer->findChildren<QLabel *>().size(), 2);

    const auto group = groupOf(9, false);
    cell.initWithGroupVo(group);
    // The expanded state is kept in the group, not the cell, so it outlives the cell being reused
    // for another row.
    cell.viewMemberDetail();
    EXPECT_TRUE(group->bIsExpanded);
}

// With a delegate the chosen list decides, and the row writes the result back into its record:
// user 2 gains both flags, user 3 loses its check. Without one the record's own flags count and
// stay as they are. A lock shows the locked mark even when the user isn't checked.
TEST(ChooseUserRowsTest, TheMarkFollowsTheDelegateOrTheRecord)
{
    ChosenList list;
    list.chosen = {rowPerson("1"), rowPerson("2", true, true)};
    struct Case
    {
        const char *name;
        std::shared_ptr<UserVo> user;
        bool withDelegate;
        QString oldMark;
        QString mark;
        bool checkedAfter;
        bool lockedAfter;
    } cases[] = {
        {"a search result of a chosen user", rowPerson("1"), true, "select_user_group", "list_selected", true,
         false},
        {"a record of a locked chosen user", rowPerson("2"), true, "select_user_group_unedit",
         "list_select_unedit", true, true},
        {"a record checked but not chosen", rowPerson("3", true), true, "unselect_user_group",
         "list_unselected", false, false},
        {"own flags without a delegate", rowPerson("1", false), false, "unselect_user_group",
         "list_unselected", false, false},
        {"own lock without a delegate", rowPerson("9", false, true), false, "select_user_group_unedit",
         "list_select_unedit", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChooseUserOldCell old;
        old.setDelegate(c.withDelegate ? &list : nullptr);
        old.initWithUserVo(c.user);
        EXPECT_EQ(old.strCheckImage, c.oldMark);
        EXPECT_EQ(c.user->bChecked, c.checkedAfter);
        EXPECT_EQ(c.user->bCanNotCheck, c.lockedAfter);
        EXPECT_EQ(old.lblName->text(), c.user->strUserName);

        // The old cell has already updated the record, so this row starts from flags that agree
        // with the delegate.
        ChooseUserCell row;
        row.setDelegate(c.withDelegate ? &list : nullptr);
        row.setEntity(c.user);
        EXPECT_EQ(row.strCheckImage, c.mark);
    }
}

// The points button depends on the user logged in, not on the user in the row: it shows with
// nBadge 1 and hides for a user without a badge.
TEST(UserListCellTest, PhoneTitleAndPointsButton)
{
    auto moderator = rowPerson("m");
    moderator->nBadge = 1;
    Common::setCurrentUserVo(moderator);
    UserListCell cell("ReplyUserCell");
    auto withTitle = rowPerson("1");
    withTitle->strPosition = "经理";
    withTitle->strPhoneNumber = "13800138000";
    withTitle->bViewPhone = false;
    cell.initWithUserVo(withTitle);
    // A number that is there but not open to others gives a note instead of the digits.
    EXPECT_EQ(cell.lblPhoneNum->text(), "未公开");
    EXPECT_EQ(cell.lblPosition->text(), "经理");
    // The position follows the name: 60 to its left edge, then its width, then a gap of 10.
    EXPECT_DOUBLE_EQ(Views::frame(cell.lblPosition).x(), 60 + Views::frame(cell.lblName).width() + 10);
    EXPECT_FALSE(cell.btnIntegration->isHidden());
    // The button is not hidden, yet it has no area, so the hidden flag alone does not say whether
    // it can be seen.
    EXPECT_TRUE(cell.btnIntegration->size().isEmpty());

    Common::setCurrentUserVo(rowPerson("x"));
    auto plain = rowPerson("2");
    plain->bViewPhone = true;
    // The same cell is filled again, so the phone note and the position of the first user must
    // both go. An open but empty number gives empty text, not the note.
    cell.initWithUserVo(plain);
    EXPECT_EQ(cell.lblPhoneNum->text(), "");
    EXPECT_EQ(cell.lblPosition->text(), "");
    EXPECT_TRUE(cell.btnIntegration->isHidden());
    // The current user is shared by the whole program and must be reset, or later tests would run
    // with this one.
    Common::setCurrentUserVo(nullptr);
}
