// The commit bar: its buttons, its enabled look and the keyboard it rides on.
#include "login/CommitButtonView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Views.h"
#include "support/Wait.h"
#include "ui/views/CommonViews.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

class CommitButtonViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.resize(320, 504);
        owner.show();
    }
    double barBottom(const CommitButtonView *bar) const { return Views::frame(bar).bottom(); }
    QWidget owner;
};

TEST_F(CommitButtonViewTest, ButtonsByTitleAndTheirTags)
{
    QList<int> tapped;
    auto *both = new CommitButtonView(
        QStringLiteral("忘记密码？"), QStringLiteral("登录"),
        [&tapped](Button *b) { tapped << Views::tag(b); }, &owner);
    ASSERT_TRUE(both->btnLeft && both->btnRight);
    EXPECT_EQ(both->btnLeft->title(), QStringLiteral("\u3000忘记密码？\u3000"));
    EXPECT_EQ(both->btnRight->title(), QStringLiteral("\u3000登录\u3000"));
    EXPECT_FALSE(both->btnRight->isEnabled()) << "the right button starts disabled";
    both->btnLeft->click();
    both->btnRight->click(); // disabled: no tap
    both->setRightButtonEnable(true);
    both->btnRight->click();
    EXPECT_EQ(tapped, (QList<int>{0, 1}));

    auto *rightOnly = new CommitButtonView(QString(), QStringLiteral("下一步"), {}, &owner);
    EXPECT_TRUE(rightOnly->btnLeft.isNull());
    ASSERT_TRUE(rightOnly->btnRight);
    // Pinned: full width at the bottom, right button 10 points in from the edge.
    EXPECT_EQ(Views::frame(rightOnly), QRectF(0, 504 - 44.5, 320, 44.5));
    EXPECT_DOUBLE_EQ(Views::frame(rightOnly->btnRight).right(), 310);
}

// The right button has the app's one primary-button look, enabled and
// disabled, in both skins.
TEST_F(CommitButtonViewTest, TheRightButtonLooksLikeEveryPrimaryButton)
{
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        SkinManage::setCurrentSkin(skin);
        auto *bar = new CommitButtonView(QString(), QStringLiteral("完成"), {}, &owner);
        Button *right = bar->btnRight;
        Button primary(Button::Custom, &owner);
        Common::stylePrimaryButton(&primary);
        for (const int state : {Button::Normal, Button::Disabled}) {
            EXPECT_EQ(right->backgroundColor(state), primary.backgroundColor(state));
            EXPECT_EQ(right->titleColor(state), primary.titleColor(state));
        }
        EXPECT_FALSE(right->isEnabled());
        bar->setRightButtonEnable(true);
        EXPECT_TRUE(right->isEnabled());
        EXPECT_EQ(right->currentTitleColor(), QColor(Qt::white));
    }
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(CommitButtonViewTest, RidesOnTheKeyboard)
{
    auto *bar = new CommitButtonView(QString(), QStringLiteral("完成"), {}, &owner);
    auto &keyboard = KeyboardService::shared();
    keyboard.show(216);
    EXPECT_DOUBLE_EQ(bar->bottomConstraint(), -216);
    EXPECT_DOUBLE_EQ(barBottom(bar), 504 - 216);
    keyboard.changeFrame(252);
    EXPECT_DOUBLE_EQ(barBottom(bar), 504 - 252);
    keyboard.hide();
    EXPECT_DOUBLE_EQ(barBottom(bar), 504);
    // The owner's resize keeps it pinned.
    owner.resize(320, 400);
    EXPECT_DOUBLE_EQ(barBottom(bar), 400);
}

} // namespace
