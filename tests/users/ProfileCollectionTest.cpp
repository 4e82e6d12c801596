/*
 * Tests the row that shows a user's collected shares on the profile page, and how it works with
 * that page. openCollection serves a page of shares, opens the own profile and picks the collected
 * list; the tests then act on the row it returns and compare the row, its grid and the page's
 * model, which must stay in step. The head panel is tested on a row without a page.
 */
#include "ProfileScreenTest.h"
#include "core/model/BlogVo.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "share/rows/StoreCollectionCell.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/RouteKeys.h"
#include "users/profile/ProfileCollectionReusableView.h"
#include "users/profile/ProfileContentLists.h"
#include "users/profile/ProfileSectionBand.h"
#include "users/profile/UserProfileCollectionCell.h"
#include "users/profile/UserProfileModel.h"

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kCollection = QStringLiteral("/kvr/mobile/3.0/home/store/list");

std::shared_ptr<UserVo> userOf(const QString &id, bool viewFavorite)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = id;
    user->bViewFavorite = viewFavorite;
    return user;
}

class ProfileCollectionTest : public ProfileScreenTest
{
protected:
    // The own profile showing its collected shares, and the row that holds them.
    UserProfileCollectionCell *openCollection(int shares)
    {
        // The reply is set before the list is picked, since picking it sends the request. Share
        // ids count up from 500, so two shares are 500 and 501.
        server->on("POST", kCollection, Reply::json(sharePage(500, shares, true)));
        page = open("1001", profile("1001"));
        page->contentLists()->segmentedAction(ProfileListTypeCollected);
        EXPECT_TRUE(waitUntil([&] { return page->contentLists()->pendingLoads() == 0; }));
        drainEvents();
        // Null when the table has no such row or a row of another type, so callers check it before
        // use.
        return dynamic_cast<UserProfileCollectionCell *>(
            page->findChild<TableView *>("profileList")->cellForRow(IndexPath{0, 0}));
    }
    UserProfileViewController *page = nullptr;
};

} // namespace

TEST_F(ProfileCollectionTest, TheHeadPanelShowsOnlyForAnotherUsersPrivateCollection)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<UserVo> user;
        bool shown;
    };
    const QList<Case> cases = {
        {"own, private", userOf("1001", false), false},
        {"another user's, public", userOf("2002", true), false},
        {"another user's, private", userOf("2002", false), true},
        {"no record", nullptr, true},
    };
    // One row serves all the cases, so setUserVo has to change the panel in place, as from the
    // hidden second case to the shown third.
    UserProfileCollectionCell row;
    row.resize(320, 400);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        row.setUserVo(c.user);
        ProfileCollectionReusableView *head = row.headerView();
        EXPECT_EQ(head->constraintViewH, c.shown ? 342 : 0);
        // Asked relative to the row, because the row itself is never shown and isVisible would be
        // false throughout.
        EXPECT_EQ(head->isVisibleTo(&row), c.shown);
        EXPECT_EQ(head->height(), c.shown ? 342 : 0);
        EXPECT_EQ(head->lblTip->text(), "收藏夹未被公开");
    }
}

TEST_F(ProfileCollectionTest, TheRowTakesTheUserFromItsPage)
{
    UserProfileCollectionCell *row = openCollection(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->userVo(), page->userVo());
    EXPECT_FALSE(row->headerView()->isVisibleTo(row));
    EXPECT_EQ(row->collectionViewStore()->numberOfItems(), 3);
}

TEST_F(ProfileCollectionTest, TheRowHandsItsHeightBackOnlyWhenItChanges)
{
    UserProfileCollectionCell *row = openCollection(3);
    ASSERT_NE(row, nullptr);
    const qint64 full = page->collectionRowHeight();
    EXPECT_GT(full, 100);
    EXPECT_EQ(page->heightForRow(page->findChild<TableView *>("profileList"), IndexPath{0, 0}), double(full));

    // The same height again: no new reload of the page's table.
    const int reloads = row->parentReloadCount();
    row->contentSizeChanged();
    row->contentSizeChanged();
    EXPECT_EQ(row->parentReloadCount(), reloads);

    // Cancelling every card shrinks the row with the grid; only a new
    // height reloads the page's table.
    const auto shares = *row->aryShare();
    qint64 last = full;
    int changes = 0;
    for (const auto &blog : shares) {
        row->cancelStoreCollection(blog);
        drainEvents();
        EXPECT_LE(page->collectionRowHeight(), last);
        // A removal may leave the height as it was, so the heights that really differ are counted
        // and compared with the reloads at the end.
        changes += page->collectionRowHeight() != last;
        last = page->collectionRowHeight();
    }
    EXPECT_TRUE(page->model()->list(ProfileListTypeCollected)->isEmpty());
    EXPECT_EQ(row->collectionViewStore()->numberOfItems(), 0);
    // What remains of the row with no cards in it; compare full, which was over 100.
    EXPECT_EQ(page->collectionRowHeight(), 20);
    EXPECT_EQ(row->parentReloadCount(), reloads + changes);
}

TEST_F(ProfileCollectionTest, ACardOpensItsShareOnlyWithAnId)
{
    QStringList opened;
    ScreenRegistry::addPlaceholder(QStringLiteral("ShareModule"), QStringLiteral("ShareDetailViewController"),
                                   [&](const QVariantMap &parameters) {
                                       opened << parameters.value(RouteKey::streamId).toString();
                                       return new ViewController;
                                   });
    UserProfileCollectionCell *row = openCollection(2);
    ASSERT_NE(row, nullptr);
    const qsizetype screens = navigation()->viewControllers().size();

    // The row holds this same record, so its next tap finds an empty id.
    row->aryShare()->first()->streamId.clear();
    row->didSelectItem(row->collectionViewStore(), 0);
    drainEvents();
    EXPECT_EQ(alertMessages(), QStringList{"数据异常，请求失败"});
    EXPECT_EQ(navigation()->viewControllers().size(), screens);
    closeAlerts();

    row->didSelectItem(row->collectionViewStore(), 1);
    drainEvents();
    EXPECT_EQ(alertMessages(), QStringList{});
    EXPECT_EQ(navigation()->viewControllers().size(), screens + 1);
    // Only the second share, 500 + 1, reached the screen; the one without an id stopped at the
    // alert.
    EXPECT_EQ(opened, QStringList{"501"});
}

TEST_F(ProfileCollectionTest, ACardsCancelButtonTakesItsShareOffThePage)
{
    // The card comes from the share feature; its cancel reaches the row.
    UserProfileCollectionCell *row = openCollection(2);
    ASSERT_NE(row, nullptr);
    // Held here so that it can still be looked for once the lists have let it go.
    const auto first = row->aryShare()->first();
    const QString cancel = rest("mobile/store/delete/1/" + first->streamId);
    server->on("GET", cancel, Reply::json(QJsonObject{}));
    auto *card = dynamic_cast<StoreCollectionCell *>(row->collectionViewStore()->cellForItem(0));
    ASSERT_NE(card, nullptr);
    card->cancelStoreShare();
    // The request goes through the server, so the removal is waited for and not expected at once.
    WAIT_FOR(row->aryShare()->size() == 1);
    EXPECT_EQ(server->countOf(cancel), 1);
    EXPECT_FALSE(page->model()->list(ProfileListTypeCollected)->records<BlogVo>().contains(first));
    EXPECT_EQ(row->collectionViewStore()->numberOfItems(), 1);
}
