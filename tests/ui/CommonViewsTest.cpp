#include "ui/views/CommonViews.h"
#include "core/Globals.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

class CommonViewsTest : public ::testing::Test
{
protected:
    void SetUp() override { initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568)); }
    void TearDown() override { resetGlobalValue(); }

    // A button with a 20 x 24 image and a title.
    static std::unique_ptr<Button> button()
    {
        auto b = std::make_unique<Button>();
        QPixmap image(20, 24);
        image.fill(Qt::red);
        b->setImage(image);
        b->setTitle(QStringLiteral("分享"));
        return b;
    }
};

// Insets as the layouts give them: top, left, bottom, right.
QMargins insets(int top, int left, int bottom, int right)
{
    return QMargins(left, top, right, bottom);
}

} // namespace

TEST_F(CommonViewsTest, ButtonInsets)
{
    auto b = button();
    const QSizeF title = QFontMetricsF(b->font()).size(Qt::TextSingleLine, b->currentTitle());
    const int tw = qRound(title.width());
    const int th = qRound(title.height());

    Common::setButtonImageTitlePosition(b.get(), 5);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, -20, -29, 0));
    EXPECT_EQ(b->imageEdgeInsets(), insets(-(th + 5), 0, 0, -tw));

    Common::setButtonImageLeftTitleRight(b.get(), 6);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, 0, 0, -6));
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, -6, 0, 0));

    Common::setButtonImageRightTitleLeft(b.get(), 4);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, -20, 0, 24));
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, tw + 4, 0, -tw));

    const QMargins image = b->imageEdgeInsets();
    Common::setButtonTitleHPosition(b.get(), 100, 10);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, qRound(-2 * (50 - 10 - title.width() / 2)), 0, 0));
    EXPECT_EQ(b->imageEdgeInsets(), image);

    Common::setButtonImageTitlePosition(nullptr, 5);
}

TEST_F(CommonViewsTest, OldPlatformClassCountsNoTitle)
{
    resetGlobalValue();
    auto b = button();
    Common::setButtonImageRightTitleLeft(b.get(), 4);
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, 4, 0, 0));
}

TEST_F(CommonViewsTest, TextHeights)
{
    EXPECT_EQ(Common::getTextViewHeight(200, QString(), nullptr), 0);
    const double one = Common::getTextViewHeight(200, QStringLiteral("一行"), nullptr);
    const double wrapped = Common::getTextViewHeight(200, QString(60, QChar(0x5B57)), nullptr);
    EXPECT_GT(one, 16);
    EXPECT_GT(wrapped, one);

    QTextEdit view;
    view.resize(200, 40);
    view.setPlainText(QStringLiteral("一行\n"));
    const double trailing = Common::measureHeight(&view);
    view.setPlainText(QStringLiteral("一行"));
    // A trailing empty line counts.
    EXPECT_GT(trailing, Common::measureHeight(&view));
}

namespace {
class OneRow : public TableViewDataSource
{
public:
    int numberOfRows(TableView *, int) override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &) override
    {
        if (TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("c")))
            return cell;
        return new TableViewCell(QStringLiteral("c"));
    }
};
} // namespace

TEST_F(CommonViewsTest, TableOfACell)
{
    TableView table;
    OneRow source;
    table.resize(320, 400);
    table.setDataSource(&source);
    table.reloadData();
    table.show();
    ASSERT_FALSE(table.visibleCells().isEmpty());
    EXPECT_EQ(Common::getTableViewByCell(table.visibleCells().first()), &table);
    TableViewCell loose(QStringLiteral("x"));
    EXPECT_EQ(Common::getTableViewByCell(&loose), nullptr);
    EXPECT_EQ(Common::getTableViewByCell(nullptr), nullptr);
}

TEST_F(CommonViewsTest, PictureOfAView)
{
    QWidget view;
    view.resize(30, 20);
    view.setStyleSheet(QStringLiteral("background: blue"));
    const QImage image = Common::getImageFromView(&view);
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(30, 20));
    EXPECT_TRUE(Common::getImageFromView(nullptr).isNull());
}
