#include "chat/conversation/FaceToolBar.h"
#include "chat/ChatAudioFakes.h"
#include "chat/conversation/HoldButton.h"
#include "core/Globals.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Views.h"
#include "support/Wait.h"
#include "ui/faces/ToolView.h"

#include <QTextCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace kerav {
namespace {

// The bar in a 320 x 568 holding view: at rest its top is 523; over a panel
// or the keyboard (both 216 high) it is 307.
class FaceToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        holder.resize(320, 568);
        bar = std::make_unique<FaceToolBar>(QRectF(0, 0, 320, 568), &holder);
        bar->delegateFaceToolBar = &delegate;
        bar->dismissKeyBoard();
    }
    void TearDown() override { KeyboardService::shared().reset(); }

    QString tags() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(Views::tag(bar->btnAudio))
            .arg(Views::tag(bar->btnFacial))
            .arg(Views::tag(bar->btnMore));
    }
    double top() const { return bar->toolBarFrame().y(); }
    bool panelShown() const { return bar->containerFrame().y() == 568 - 216; }

    QWidget holder;
    test::RecordingDelegate delegate;
    std::unique_ptr<FaceToolBar> bar;
};

TEST_F(FaceToolBarTest, ButtonsMoveBetweenTheStates)
{
    EXPECT_EQ(top(), 523);
    bar->clickMoreButton(bar->btnFacial);
    EXPECT_EQ(top(), 307);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(tags(), "0/1/0");
    EXPECT_TRUE(bar->scrollViewFacial->isVisibleTo(&holder));
    EXPECT_EQ(delegate.offsets.last(), 307);

    // The other panel button switches panels.
    bar->clickMoreButton(bar->btnMore);
    EXPECT_EQ(tags(), "0/0/1");
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(bar->scrollViewFacial->isVisibleTo(&holder));

    // The same button again returns to typing over the keyboard.
    bar->clickMoreButton(bar->btnMore);
    EXPECT_TRUE(KeyboardService::shared().isVisible());
    EXPECT_TRUE(bar->keyboardIsShow);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(top(), 307);
    EXPECT_EQ(tags(), "0/0/0");

    // Voice mode from typing: the bar goes down, the hold button shows.
    bar->clickMoreButton(bar->btnAudio);
    EXPECT_EQ(tags(), "1/0/0");
    EXPECT_EQ(top(), 523);
    EXPECT_TRUE(bar->btnRecord->isVisibleTo(&holder));
    EXPECT_FALSE(bar->textView->isVisibleTo(&holder));
    bar->dismissKeyBoard();
    EXPECT_EQ(tags(), "1/0/0"); // voice mode stays

    // In voice mode the face button opens the face panel and leaves voice.
    bar->clickMoreButton(bar->btnFacial);
    EXPECT_EQ(tags(), "0/1/0");
    EXPECT_TRUE(bar->textView->isVisibleTo(&holder));
    EXPECT_FALSE(bar->btnRecord->isVisibleTo(&holder));

    bar->dismissKeyBoard();
    EXPECT_EQ(top(), 523);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(tags(), "0/0/0");
    EXPECT_FALSE(bar->bBottomShow);
}

TEST_F(FaceToolBarTest, OpeningAPanelWhileTypingKeepsTheBarRaised)
{
    KeyboardService::shared().show();
    EXPECT_EQ(top(), 307);
    EXPECT_TRUE(bar->bBottomShow);
    bar->clickMoreButton(bar->btnFacial);
    EXPECT_FALSE(KeyboardService::shared().isVisible());
    EXPECT_EQ(top(), 307);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(tags(), "0/1/0");

    // The keyboard going away by itself takes everything down.
    bar->clickMoreButton(bar->btnFacial);
    ASSERT_TRUE(KeyboardService::shared().isVisible());
    KeyboardService::shared().hide();
    EXPECT_EQ(top(), 523);
    EXPECT_FALSE(bar->bBottomShow);
}

TEST_F(FaceToolBarTest, GrowingRaisesTheTopKeepsTheBottomAndReportsIt)
{
    const QRectF before = bar->toolBarFrame();
    delegate.offsets.clear();
    bar->textView->setPlainText(QStringLiteral("一\n二\n三"));
    const QRectF after = bar->toolBarFrame();
    EXPECT_LT(after.y(), before.y());
    EXPECT_DOUBLE_EQ(after.bottom(), before.bottom());
    ASSERT_FALSE(delegate.offsets.isEmpty());
    EXPECT_EQ(delegate.offsets.last(), float(after.y()));
    // Back to one line, back to rest.
    bar->textView->clear();
    EXPECT_DOUBLE_EQ(bar->toolBarFrame().y(), before.y());
}

TEST_F(FaceToolBarTest, SendKeysHandOverOnlyText)
{
    struct Sender : test::RecordingDelegate
    {
        QStringList texts;
        void sendTextAction(QTextDocument *text) override { texts << text->toPlainText(); }
    } sender;
    bar->delegateFaceToolBar = &sender;
    EXPECT_TRUE(bar->shouldReturn(bar->textView)); // empty: nothing handed over
    EXPECT_FALSE(bar->btnSenderFacial->isEnabled());
    bar->textView->setPlainText(QStringLiteral("你好"));
    EXPECT_TRUE(bar->btnSenderFacial->isEnabled());
    EXPECT_TRUE(bar->shouldReturn(bar->textView));
    bar->sendAction();
    EXPECT_EQ(sender.texts, (QStringList{"你好", "你好"}));
    EXPECT_EQ(bar->textView->toPlainText(), QStringLiteral("你好")); // the bar never clears it
    bar->delegateFaceToolBar = &delegate;
}

TEST_F(FaceToolBarTest, TextBoxRefusesTypingPastTheLimit)
{
    bar->textView->setPlainText(QString(999, u'a'));
    EXPECT_TRUE(bar->textView->accepts(1, 0));
    EXPECT_FALSE(bar->textView->accepts(2, 0));
    EXPECT_TRUE(bar->textView->accepts(2, 1)); // replacing a selection
}

} // namespace
} // namespace kerav
