/*
 * Checks how a change of points is validated and handed on: first the static check alone, over a
 * table of inputs, then a whole view driven by button clicks. The view reports to a Recorder,
 * whose record shows whether a save got through, since a refused one must leave it untouched.
 */
#include "users/edit/EditIntegralView.h"
#include "core/model/UserVo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "support/Wait.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

struct Recorder : EditIntegralDelegate
{
    QStringList integrals;
    std::shared_ptr<UserVo> user;
    void changeIntegralAction(EditIntegralView *, const QString &integral,
                              const std::shared_ptr<UserVo> &u) override
    {
        // Amounts are appended and not overwritten, so a second, unwanted call would show up in
        // the list.
        integrals << integral;
        user = u;
    }
};

} // namespace

TEST(EditIntegralViewTest, InputIsCheckedInOrder)
{
    const QString range = QStringLiteral("积分数量应该大于0，小于或等于100");
    struct Case
    {
        QString amount, remark;
        qint64 tag;
        QString message, integral;
    };
    // The amount is looked at before the remark, as the row with both empty shows. 0 and 101 lie
    // just outside the range, 1 and 100 on its ends, and the tag supplies the sign: "100" with
    // kTagMinus gives "-100".
    const QList<Case> cases = {
        {"", "", EditIntegralView::kTagAdd, "积分数量不能为空", ""},
        {"5", "", EditIntegralView::kTagAdd, "备注不能为空", ""},
        {"0", "r", EditIntegralView::kTagAdd, range, ""},
        {"101", "r", EditIntegralView::kTagAdd, range, ""},
        {"abc", "r", EditIntegralView::kTagAdd, range, ""},
        {"-5", "r", EditIntegralView::kTagAdd, range, ""},
        {"100", "r", EditIntegralView::kTagMinus, "", "-100"},
        {"1", "r", EditIntegralView::kTagAdd, "", "1"},
    };
    for (const Case &c : cases) {
        const auto result = EditIntegralView::check(c.amount, c.remark, c.tag);
        EXPECT_EQ(result.message, c.message) << c.amount.toStdString();
        EXPECT_EQ(result.integral, c.integral) << c.amount.toStdString();
    }
}

TEST(EditIntegralViewTest, SavingHandsTheSignedAmountToTheDelegate)
{
    EditIntegralView view(QRect(0, 0, 320, 568));
    Recorder recorder;
    view.delegate = &recorder;
    view.userVo = std::make_shared<UserVo>();
    // Tapping the chosen direction keeps it; exactly one is chosen.
    view.btnAdd->click();
    EXPECT_TRUE(view.btnAdd->isSelected());
    view.btnMinus->click();
    EXPECT_EQ(view.nSelectedTag, EditIntegralView::kTagMinus);
    EXPECT_FALSE(view.btnAdd->isSelected());
    EXPECT_TRUE(view.btnMinus->isSelected());

    view.txtIntegral->setText("100");
    view.btnSave->click();
    drainEvents();
    EXPECT_TRUE(recorder.integrals.isEmpty()) << "no remark yet";
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(AlertView::visibleAlerts().first()->message(), "备注不能为空");
    AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0, false);
    view.txtViewRemark->setPlainText("奖励");
    view.btnSave->click();
    // One entry only: the refused save added nothing, and the minus comes from the chosen
    // direction, not from the text.
    EXPECT_EQ(recorder.integrals, QStringList{"-100"});
    EXPECT_EQ(recorder.user, view.userVo);
    drainEvents();
}
