/*
 * Checks the follow button of a user row together with the list's model, and the fill the row
 * paints, without putting up a whole screen. A click on the button leaves the cell as followTapped
 * and enters the model's toggleFollow(), which asks the fake server. When the reply is in, the
 * user object, the local contacts store and the signals followChanged or tipRequested show the
 * outcome. The cell is then given the same user again to see that its picture agrees. The store
 * and the server addresses are global, so they are set up before and reset after each test.
 */
#include "people/list/CommonUserListCell.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "people/GroupAndUserDao.h"
#include "people/list/CommonUserListModel.h"
#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

using Reply = FakeServer::Reply;

class CommonUserListCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<FakeServer>();
        AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
        ServerURL::initServerURL();
        GroupAndUserDao().clearAllBufferDBData();
    }
    // Alerts left open by a test are closed, and the client is settled and its events drained
    // while the server still exists. Only then is the server destroyed and the addresses worked
    // out anew.
    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        server->settleClient();
        drainEvents();
        GroupAndUserDao().clearAllBufferDBData();
        server.reset();
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }
    std::unique_ptr<FakeServer> server;
};

// The button offers an image but no name, so the pictures are compared by their content.
bool shows(const Button *button, const QString &name)
{
    return button->image().toImage() == SkinManage::imageNamed(name).toImage();
}

} // namespace

// A successful follow or unfollow changes the flag and reports it once. The failed one, a reply
// with status 500, must leave the flag and the store alone and ask for one tip instead.
TEST_F(CommonUserListCellTest, TheFollowButtonFollowsThroughTheListsModel)
{
    struct Case
    {
        const char *name;
        bool followedBefore;
        QString path;
        Reply reply;
        bool followedAfter;
        bool tipped;
    };
    const QList<Case> cases = {
        {"follow from the followers list", false, "/kvr/mobile/relation/addRelation/77",
         Reply::json(QJsonObject{}), true, false},
        {"unfollow from the following list", true, "/kvr/mobile/relation/cancelRelation/77",
         Reply::json(QJsonObject{}), false, false},
        {"a failed follow", false, "/kvr/mobile/relation/addRelation/77",
         Reply::json(QJsonObject{{"msg", "x"}}, 500), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("GET", c.path, c.reply);
        // The first case leaves user 77 in the store, and the failed follow with the same id
        // expects to find nobody there.
        GroupAndUserDao().clearAllBufferDBData();
        auto user = std::make_shared<UserVo>();
        user->strUserID = "77";
        user->strUserName = "小七";
        user->bAttentioned = c.followedBefore;
        // A followed user is already in the contacts store, so the unfollow has a row to remove.
        if (c.followedBefore)
            GroupAndUserDao().insertAndUpdateUserData(*user);

        // Wired as the list's screen wires them.
        CommonUserListModel model;
        CommonUserListCell cell;
        QObject::connect(&cell, &CommonUserListCell::followTapped, &model,
                         &CommonUserListModel::toggleFollow);
        QSignalSpy changed(&model, &CommonUserListModel::followChanged);
        QSignalSpy tips(&model, &CommonUserListModel::tipRequested);
        cell.resize(320, 60);
        cell.setEntity(user);
        EXPECT_TRUE(shows(cell.followButton(), CommonUserListCell::attentionImageName(c.followedBefore)));
        cell.followButton()->click();
        EXPECT_TRUE(model.isBusy());
        // A second tap while the first is on its way sends nothing more.
        cell.followButton()->click();
        WAIT_FOR(!model.isBusy());
        EXPECT_EQ(server->countOf(c.path), 1);
        EXPECT_EQ(user->bAttentioned, c.followedAfter);
        EXPECT_EQ(changed.size(), c.followedAfter != c.followedBefore ? 1 : 0);
        EXPECT_EQ(tips.size(), c.tipped ? 1 : 0);
        cell.setEntity(user);
        EXPECT_TRUE(shows(cell.followButton(), CommonUserListCell::attentionImageName(c.followedAfter)));
        // The store holds exactly the followed: the row is there after the follow and gone after
        // the unfollow.
        EXPECT_EQ(GroupAndUserDao().getUserInfoByUserID("77") != nullptr, c.followedAfter);
    }
}

TEST_F(CommonUserListCellTest, TheRowTakesTheSkinsFillByDayAndByNight)
{
    for (int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        SkinManage::setCurrentSkin(skin);
        CommonUserListCell cell;
        cell.resize(320, 60);
        const QColor fill = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
        EXPECT_EQ(cell.backgroundColor(), fill);
        // What is drawn, not only what is set: the names are light at night.
        EXPECT_EQ(cell.grab().toImage().pixelColor(5, 5), fill);
    }
    // The skin is a global setting, so the day skin is put back for the tests that follow.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}
