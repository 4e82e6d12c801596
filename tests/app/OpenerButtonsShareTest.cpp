// The openers of shares: the feed, a share, search and pictures, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

#include "core/model/TagVo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "publish/PublishModule.h"
#include "share/ShareModule.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/CollectionShareViewController.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/feed/ShareListViewController.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/ShareVoteView.h"
#include "share/search/MainSearchViewController.h"
#include "share/search/SearchContentView.h"
#include "share/search/SearchContentViewController.h"
#include "share/search/SearchRankViewController.h"
#include "share/search/SearchShareViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/screens/Routes.h"
#include "ui/views/InsetsTextField.h"
#include "users/UserModule.h"

#include <QJsonArray>

#include <memory>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Sets up, for each way into a share, the screen it sits on with canned server replies, and hands
// back the widget to be double clicked. The table from openers() ties each of these builders to
// the source site it stands for and to the screen its click must bring, and the same table yields
// the list of sites covered. A builder registers its replies before it pushes its screen, and
// gives null when its widget cannot be found. Two more tests click outside the table: on the
// feed's search button, and on a picture that takes no clicks of its own.
class ShareOpenerButtonsTest : public OpenerButtonsKit
{
public:
    // Each row holds a label for people, the site as source path, space and function, the builder,
    // and the class name of the screen expected. Several rows may share one site: the four that go
    // through MainSearchViewController::pushScreen differ only in what is clicked and what comes.
    static QList<Opener<ShareOpenerButtonsTest>> openers()
    {
        return {
            {"a feed row's author", "share/ShareOpen.cpp profile", &ShareOpenerButtonsTest::feedAuthor,
             "kerav::UserProfileViewController"},
            {"a vote option's picture", "share/SharePictures.cpp present",
             &ShareOpenerButtonsTest::votePicture, "kerav::PhotoPagerViewController"},
            {"the feed's front cover card",
             "share/feed/ShareListViewController.cpp ShareListViewController::initTableHeaderView",
             &ShareOpenerButtonsTest::coverCard, "kerav::ShareDetailViewController"},
            {"a collected card",
             "share/feed/CollectionShareViewController.cpp CollectionShareViewController::didSelectItem",
             &ShareOpenerButtonsTest::collectedCard, "kerav::ShareDetailViewController"},
            {"a question's 添加回答",
             "share/detail/ShareDetailActions.cpp ShareDetailViewController::addAnswer",
             &ShareOpenerButtonsTest::addAnswer, "kerav::EditShareBodyViewController"},
            {"a question's 邀请回答",
             "share/detail/ShareDetailActions.cpp ShareDetailViewController::inviteAnswer",
             &ShareOpenerButtonsTest::inviteAnswer, "kerav::ChooseUserViewController"},
            {"an activity's 更多 attendees",
             "share/detail/ShareDetailActions.cpp ShareDetailViewController::connectHeader",
             &ShareOpenerButtonsTest::moreAttendees, "kerav::CommonUserListViewController"},
            {"a question's answer row",
             "share/detail/ShareDetailViewController.cpp ShareDetailViewController::didSelectRow",
             &ShareOpenerButtonsTest::answerRow, "kerav::ShareDetailViewController"},
            {"the search's 分享 kind",
             "share/search/MainSearchViewController.cpp MainSearchViewController::pushScreen",
             &ShareOpenerButtonsTest::searchKind, "kerav::SearchShareViewController"},
            {"the search's 本周热门搜索",
             "share/search/MainSearchViewController.cpp MainSearchViewController::pushScreen",
             &ShareOpenerButtonsTest::searchHotSearch, "kerav::SearchRankViewController"},
            {"the search's 本周热门话题",
             "share/search/MainSearchViewController.cpp MainSearchViewController::pushScreen",
             &ShareOpenerButtonsTest::searchHotTopic, "kerav::SearchRankViewController"},
            {"the search's user to follow",
             "share/search/MainSearchViewController.cpp MainSearchViewController::pushScreen",
             &ShareOpenerButtonsTest::searchRecommended, "kerav::UserProfileViewController"},
            {"a search result",
             "share/search/SearchContentViewController.cpp SearchContentViewController::didSelectRow",
             &ShareOpenerButtonsTest::searchResult, "kerav::ShareDetailViewController"},
            {"a ranking's tag",
             "share/search/SearchRankViewController.cpp SearchRankViewController::didSelectRow",
             &ShareOpenerButtonsTest::rankRow, "kerav::SearchShareViewController"},
            {"a tag's share",
             "share/search/SearchShareViewController.cpp SearchShareViewController::didSelectRow",
             &ShareOpenerButtonsTest::tagShare, "kerav::ShareDetailViewController"},
        };
    }

    // Share 1 by user 7 in a list's reply, with more fields.
    static QJsonObject shareRecord(const QJsonObject &more = {})
    {
        // The base fields go in first because insert() replaces the value of a key already there,
        // so a caller can change a field as well as add one: {"type", "qa"} in more would turn
        // this blog into a question.
        QJsonObject blog{{"id", 1}, {"type", "blog"}, {"createBy", "7"}, {"content", "周末去爬山"}};
        for (auto field = more.begin(); field != more.end(); ++field)
            blog.insert(field.key(), field.value());
        return blog;
    }
    // The list reply these tests share: the records under content, marked as the last page.
    // page({}) is a list that came and held nothing.
    static QJsonObject page(const QJsonArray &records)
    {
        return QJsonObject{{"content", records}, {"lastPage", true}};
    }

    // The share feed pushed, its rows come: its first row.
    ShareListCell *feedRow(const QJsonObject &blog)
    {
        // The top list is left empty so that the given record is the only share the screen
        // receives; coverCard() does the reverse.
        server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{}));
        server->on("POST", rest("mobile/3.0/home/list"), Reply::json(page({blog})));
        auto *list = new ShareListViewController;
        list->setShareListType(ShareListViewController::ShareListTypeAll);
        // The cast gives null for a missing row as well as for a cell of another class, so callers
        // check the result before they reach into it.
        return qobject_cast<ShareListCell *>(firstRow(push(list)));
    }

    QWidget *feedAuthor()
    {
        // Registered before the row is handed back, so that the user screens are known by the time
        // the click asks for the profile.
        UserModule::registerScreens();
        ShareListCell *row = feedRow(shareRecord());
        // The header within the row is the target, not the row as a whole: a click on the row
        // itself is another opener, which leads to the share's detail.
        return row ? row->headerView : nullptr;
    }

    // A feed row with two pictures.
    ShareListCell *picturedRow()
    {
        // The pictures are laid over the plain share of shareRecord(), so this row differs from
        // the one in feedAuthor() by its pictureList alone.
        return feedRow(
            shareRecord({{"pictureList", QJsonArray{rest("img/a-mid.jpg"), rest("img/b-mid.jpg")}}}));
    }

    QWidget *coverCard()
    {
        // The one share is put in the top list and the ordinary list stays empty, so a card that
        // shows up can only have come from the top list.
        server->on("GET", rest("mobile/3.0/home/top"),
                   Reply::json(QJsonArray{shareRecord({{"titleName", "置顶"}})}));
        server->on("POST", rest("mobile/3.0/home/list"), Reply::json(page({})));
        auto *list = new ShareListViewController;
        list->setShareListType(ShareListViewController::ShareListTypeAll);
        ShareCoverFlowView *flow = push(list)->coverFlow();
        QWidget *card = nullptr;
        const bool came = flow && waitUntil([&] {
                              // There may be no front index yet, and an index may still have no
                              // cell, so both are asked for again at each poll until a card
                              // exists.
                              const std::optional<int> front = flow->curIndexPath();
                              card = front ? flow->collectionViewShare->cellForItem(*front) : nullptr;
                              return card != nullptr;
                          });
        // Null covers both failures: a list without a cover flow, where no wait is begun, and a
        // wait that ran out.
        return came ? card : nullptr;
    }

    QWidget *collectedCard()
    {
        // The collection has a list endpoint of its own, and its single record makes item 0 the
        // collected share.
        server->on("POST", rest("mobile/3.0/home/store/list"), Reply::json(page({shareRecord()})));
        CollectionView *grid = push(new CollectionShareViewController)->grid();
        QWidget *card = nullptr;
        const bool came = grid && waitUntil([&] {
                              // The cell is fetched anew at each poll, so the pointer returned is
                              // the one seen by the poll that ended the wait.
                              card = grid->cellForItem(0);
                              return card != nullptr;
                          });
        return came ? card : nullptr;
    }

    // Post 88 of that kind by user 7 pushed as a row opens it, its record
    // come (with more fields) and its answers those given.
    ShareDetailViewController *shownPost(const char *type, const QJsonObject &more = {},
                                         const QJsonArray &answers = {})
    {
        // The screen below is made through Routes and not with new, so the share module has to
        // register its screens first.
        ShareModule::registerScreens();
        QJsonObject record{{"id", 88},
                           {"type", type},
                           {"titleName", "标题"},
                           {"streamContent", "<p>正文</p>"},
                           {"createBy", "7"},
                           {"userNickname", "作者"},
                           {"createDate", "2026-12-01 09:30:00"}};
        // Extra fields come after the base ones and win over them, as in shareRecord(); a vote or
        // a list of attendees gets into the record this way.
        for (auto field = more.begin(); field != more.end(); ++field)
            record.insert(field.key(), field.value());
        const QString kind = QString::fromLatin1(type);
        // The record must be served at the path its kind is loaded from, or the wait at the end
        // runs out. "qa" gives mobile/3.0/question/88 and "activity" gives mobile/3.0/activity/88,
        // while any other kind, such as "vote", falls through to mobile/blog/88.
        const char *path = kind == QLatin1String("qa")         ? "mobile/3.0/question/88"
                           : kind == QLatin1String("activity") ? "mobile/3.0/activity/88"
                                                               : "mobile/blog/88";
        server->on("GET", rest(path), Reply::json(record));
        // Comments are always answered with an empty list; the answers are the caller's, and empty
        // unless given.
        server->on("*", rest("mobile/blogComment/commentList"), Reply::json(page({})));
        server->on("*", rest("mobile/3.0/answer/list"), Reply::json(page(answers)));
        auto *screen =
            qobject_cast<ShareDetailViewController *>(Routes::shareDetail(QStringLiteral("88"), kind));
        // A route that gives no screen, or one of another class, ends here before anything is
        // pushed.
        if (!screen)
            return nullptr;
        push(screen);
        // Only the record is waited for. Answers arrive in a reply of their own, so a caller that
        // needs them has to wait again, as answerRow() does.
        return waitUntil([&] { return screen->model()->blog() != nullptr; }) ? screen : nullptr;
    }

    QWidget *votePicture()
    {
        // Both options carry a picture, so the block has more than one candidate and the tag
        // decides which is clicked.
        const QJsonArray options{
            QJsonObject{{"id", 1}, {"content", "山"}, {"downloadImageUri", "img/a.jpg"}},
            QJsonObject{{"id", 2}, {"content", "海"}, {"downloadImageUri", "img/b.jpg"}}};
        const QJsonObject vote{
            {"id", 5}, {"voteType", 1}, {"minItem", 1}, {"maxItem", 1}, {"voteOptionList", options}};
        ShareDetailViewController *screen = shownPost("vote", {{"vote", vote}});
        // A post that never came and a post without a vote block both leave the list of candidates
        // empty, and the method ends in null.
        auto *block = screen ? screen->findChild<ShareVoteView *>() : nullptr;
        const auto pictures = block ? block->findChildren<QWidget *>() : QList<QWidget *>();
        // Every widget in the block is looked at, but only the one whose tag is exactly the base
        // is taken; a picture tagged with a higher number is passed over.
        for (QWidget *picture : pictures)
            if (Views::tag(picture) == ShareVoteView::kPictureTagBase)
                return scrolledTo(picture);
        return nullptr;
    }

    QWidget *addAnswer()
    {
        // Registered here and not in shownPost(), since among the post's openers only this one
        // asks for the publishing screens.
        PublishModule::registerScreens();
        return shownPost("qa") ? shownButton(QStringLiteral("添加回答")) : nullptr;
    }

    // The button is looked for only once the question's record has come; otherwise the result is
    // null.
    QWidget *inviteAnswer() { return shownPost("qa") ? shownButton(QStringLiteral("邀请回答")) : nullptr; }

    QWidget *moreAttendees()
    {
        // One attendee is put into the activity's own record, so no further reply is needed for
        // the header to have someone to list.
        const QJsonArray attendees{QJsonObject{{"id", 5}, {"userName", "Anna"}}};
        ShareDetailViewController *screen = shownPost("activity", {{"activityUsers", attendees}});
        auto *header = screen ? screen->findChild<ShareDetailHeaderView *>() : nullptr;
        // The search by name is kept to the header, then the button is scrolled into view, since a
        // click needs a point on the screen.
        return header ? scrolledTo(named(header, "moreAttendedButton")) : nullptr;
    }

    QWidget *answerRow()
    {
        // This reply is for later: the click on the row opens answer 9 after this method has
        // returned, and its record is asked for only then.
        server->on("GET", rest("mobile/3.0/answer/9"), Reply::json(QJsonObject{}));
        const QJsonObject answer{{"id", 9}, {"questionId", 88}, {"userId", 5}, {"answerText", "七点半"}};
        // The empty braces fill the place of the extra fields, so that the answer lands in the
        // third parameter and is served by the answer list.
        ShareDetailViewController *screen = shownPost("qa", {}, {answer});
        // The question may be there before its answers, so without this second wait firstRow()
        // could look at a list that has no answer yet.
        return screen && waitUntil([&] { return !screen->model()->answers().isEmpty(); }) ? firstRow(screen)
                                                                                          : nullptr;
    }

    // The search screen pushed, its hot lists come empty.
    MainSearchViewController *search()
    {
        // Both loads are answered, though with nothing, for builders that need only the fixed
        // parts of the search screen.
        server->on("GET", rest("mobile/3.0/home/hotTag"), Reply::json(QJsonObject{}));
        server->on("POST", rest("mobile/3.0/user/suggest/attention"), Reply::json(page({})));
        return push(new MainSearchViewController);
    }

    QWidget *searchKind()
    {
        // The kinds of search do not depend on the hot lists, so the plain search() with its empty
        // replies is enough here.
        return rowAt(search()->sectionsTable(), MainSearchViewController::Section::SectionBlogType, 0);
    }

    // The search pushed with a hot search, a hot topic and a user to follow,
    // once all have come; its list scrolled to the section's top.
    MainSearchViewController *fullSearch(int section)
    {
        // Hot searches and hot topics come in one reply under two keys, while the users to follow
        // come from a second request.
        const QJsonObject hot{
            {"queryWord", QJsonArray{QJsonObject{{"name", "爬山"}, {"frequency", 3}}}},
            {"hotTags", QJsonArray{QJsonObject{{"id", 7}, {"name", "骑行"}, {"frequency", 2}}}}};
        server->on("GET", rest("mobile/3.0/home/hotTag"), Reply::json(hot));
        server->on("POST", rest("mobile/3.0/user/suggest/attention"),
                   Reply::json(page({QJsonObject{{"id", 2002}, {"userName", "李四"}}})));
        auto *screen = push(new MainSearchViewController);
        TableView *table = screen->sectionsTable();
        // The list is made again as each load comes, its headers with it.
        if (!waitUntil([&] { return table->numberOfRows(section) > 0 && nothingInFlight(); }))
            return nullptr;
        // The jump is made without animation and the pending events are run, so the headers stand
        // at their final place when a button is picked.
        table->scrollToRow({section, 0}, TableView::PositionTop, false);
        drainEvents();
        return screen;
    }

    QWidget *searchHeaderButton(int section, int tag)
    {
        MainSearchViewController *screen = fullSearch(section);
        const auto buttons = screen ? screen->findChildren<Button *>() : QList<Button *>();
        // Both conditions count. A button without a tag property reads as 0, so the tag alone may
        // fit more than one, and a button hidden anywhere below the navigation is no target for a
        // click.
        for (Button *button : buttons)
            if (button->property("tag").toInt() == tag && button->isVisibleTo(navigation))
                return button;
        return nullptr;
    }

    // The section decides how far the list is scrolled and the tag which button is taken, so the
    // two must belong to the same header.
    QWidget *searchHotSearch()
    {
        return searchHeaderButton(MainSearchViewController::Section::SectionHotSearch,
                                  MainSearchViewController::HotSearchButton);
    }

    QWidget *searchHotTopic()
    {
        return searchHeaderButton(MainSearchViewController::Section::SectionHotTopic,
                                  MainSearchViewController::HotTopicButton);
    }

    QWidget *searchRecommended()
    {
        // fullSearch() has already brought this section to the top, so the cell can be asked for
        // directly without another scroll.
        MainSearchViewController *screen = fullSearch(MainSearchViewController::Section::SectionRecommend);
        return screen ? screen->sectionsTable()->cellForRow(
                            {MainSearchViewController::Section::SectionRecommend, 0})
                      : nullptr;
    }

    QWidget *searchResult()
    {
        // search() registers replies for other paths only, so this one still stands when the text
        // is sent.
        server->on("POST", rest("mobile/3.0/home/list"), Reply::json(page({shareRecord()})));
        MainSearchViewController *screen = search();
        screen->searchField()->setText(QStringLiteral("爬山"));
        // Calls the field's return handling directly in place of a key press; if it answers false,
        // there are no results to look through.
        if (!screen->textFieldShouldReturn())
            return nullptr;
        // The results hold more than one kind of page. The user list is skipped because its rows
        // lead to no share.
        const auto pages = screen->resultsView()->findChildren<SearchContentViewController *>();
        for (SearchContentViewController *results : pages)
            if (!results->isUserList())
                return firstRow(results);
        return nullptr;
    }

    QWidget *rankRow()
    {
        // The ranking is handed its tags directly, so this builder registers no reply. The tag and
        // the page are both given the type hotSearch.
        auto tag = std::make_shared<TagVo>();
        tag->strTagName = QStringLiteral("爬山");
        tag->strSearchType = QStringLiteral("hotSearch");
        auto *rank = new SearchRankViewController;
        rank->setStrPageType(QStringLiteral("hotSearch"));
        rank->setAryData({tag});
        return firstRow(push(rank));
    }

    QWidget *tagShare()
    {
        server->on("POST", rest("mobile/3.0/home/list"), Reply::json(page({shareRecord()})));
        auto tag = std::make_shared<TagVo>();
        tag->strTagName = QStringLiteral("分享");
        tag->strSearchType = QStringLiteral("blog");
        auto *list = new SearchShareViewController;
        list->setStrPageType(QStringLiteral("categoryBlog"));
        // The page type and the tag are set before the push, so the screen has them when it loads.
        list->setTagVo(tag);
        return firstRow(push(list));
    }
};

// The fixture class is local to this source file, so its sites are offered through a plain
// function that other files can declare and call.
QStringList shareOpenerRowSites()
{
    return ShareOpenerButtonsTest::sitesOf(ShareOpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(ShareOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    // The whole table runs in this one test, so a row added to openers() is double clicked without
    // further work.
    doubleClickEach(openers());
}

// The search comes at once in place of the feed's 搜索, without a slide,
// so that what is typed at once lands in its field: the second press of a
// double click on 搜索 falls on that field and opens nothing more.
TEST_F(ShareOpenerButtonsTest, ADoubleClickOnTheFeedsSearchOpensOneSearch)
{
    countWrites();
    start();
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{}));
    // All three share lists are answered, whichever of them the home screen asks for, so no
    // request is left without a reply.
    for (const char *list :
         {"mobile/3.0/home/list", "mobile/3.0/home/attention/list", "mobile/3.0/home/store/list"})
        server->on("POST", rest(list), Reply::json(page({})));
    server->on("GET", rest("mobile/3.0/home/hotTag"), Reply::json(QJsonObject{}));
    server->on("POST", rest("mobile/3.0/user/suggest/attention"), Reply::json(page({})));
    auto *home = show(new ShareHomeViewController);
    ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
    // An alert left open would lie over the button and take the click, so each one is closed,
    // without animation, before the aim is taken.
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    drainEvents();
    Button *button = home->searchButton();
    ASSERT_TRUE(waitUntil([&] { return reachable(button); }));
    // Set only once the home screen is up. Should the search come with a slide after all, it would
    // last 300 ms, long enough for the second press to fall within it.
    ViewController::setTransitionDurationMs(300);
    // The point is worked out once, before the first press: by the second press the button may no
    // longer be what lies there.
    const QPoint at = aimAt(button);
    // The count before the clicks is the base, so writes made while the screens loaded do not
    // matter.
    const int writes = writesSent();

    clickAt(at);
    clickAt(at);
    MainSearchViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        search = qobject_cast<MainSearchViewController *>(ViewController::topScreen(navigation));
        return search != nullptr;
    }));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    drainEvents();
    int searches = 0;
    // All screens are counted and not just the top one, because a second search would lie over the
    // first and the top alone would look right.
    for (ViewController *screen : screens())
        searches += screen->inherits("kerav::MainSearchViewController") ? 1 : 0;
    EXPECT_EQ(searches, 1) << "one search for a double click";
    EXPECT_EQ(ViewController::topScreen(navigation), search);
    EXPECT_EQ(writesSent(), writes);
}

// A feed row's picture lets clicks through to its row, which opens the
// pictures on a click within it: no widget of its own takes the click, so
// it is double clicked where it shows, at the three moments of the slide.
TEST_F(ShareOpenerButtonsTest, ASecondClickOnAFeedPictureActsOnNothingInThePager)
{
    countWrites();
    // Here share belongs to the moment of the slide, not to a post; the label goes into the trace,
    // so a failure tells which moment it was.
    for (const auto &[share, when] : kMoments) {
        SCOPED_TRACE(when);
        start();
        ShareListCell *row = picturedRow();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
        ASSERT_TRUE(row->imgViewSharePic->isVisible());
        const QPoint at = aimAt(row->imgViewSharePic);
        // Checks that the topmost widget at the point is the row or something inside it, so that
        // the click will reach the row and not something lying over it.
        ASSERT_TRUE(waitUntil([&] {
            QWidget *under = navigation->childAt(at);
            return under && (under == row || row->isAncestorOf(under));
        }));
        // The slide is given its length after the row is in place, and is set back to 0 below so
        // that the next round builds its screens without one.
        ViewController::setTransitionDurationMs(kSlideMs);
        // Taken before the first click, so that the screen which arrives can be told from those
        // already there.
        const QSet<ViewController *> before = screens();
        clickAt(at);
        secondClickDuringSlide(at, before, "kerav::PhotoPagerViewController", share);
        ViewController::setTransitionDurationMs(0);
    }
}
