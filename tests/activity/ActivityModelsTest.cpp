// The activity home, the activity lists and the project sign-up without
// their screens, against the fake server.
#include "support/NetTest.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityText.h"
#include "activity/list/ActivityHomeModel.h"
#include "activity/list/ActivityListModel.h"
#include "activity/signup/ActivityProjectModel.h"
#include "core/CommonSession.h"
#include "platform/NotificationCenter.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kHome = QStringLiteral("mobile/3.0/activity/home");
const QString kList = QStringLiteral("mobile/3.0/activity/list");
const QString kSignup = QStringLiteral("mobile/3.0/project/signup");

QJsonObject activity(int id, const QString &created)
{
    return {{"id", id}, {"titleName", QStringLiteral("活动%1").arg(id)}, {"createDate", created}};
}

// Activities first..last, each created a day after the one before.
QJsonArray activities(int first, int last)
{
    QJsonArray list;
    // The id doubles as the day, padded to two digits: id 7 gives 2026-01-07. Ids must stay within
    // 31 to form real dates, and id 0 gives the day 00.
    for (int id = first; id <= last; ++id)
        list.append(activity(id, QStringLiteral("2026-01-%1 09:00:00").arg(id, 2, 10, QLatin1Char('0'))));
    return list;
}

// The last-page mark is set apart from the content, so a test can send an empty page that does not
// claim to be the last.
Reply page(const QJsonArray &content, bool last)
{
    return Reply::json(QJsonObject{{"content", content}, {"lastPage", last}});
}

// Reduces the rows to their ids in list order, so one comparison checks both which rows are there
// and how they are sorted.
QStringList ids(const QList<std::shared_ptr<BlogVo>> &list)
{
    QStringList out;
    for (const auto &a : list)
        out << a->streamId;
    return out;
}

class ActivityModelsTest : public NetTest
{
protected:
    // A negative index means the latest request. With no request at all the answer is an empty
    // object, so the caller's expectation fails instead of reading past the list; an index of 0 or
    // more must be below the number of requests.
    QJsonObject body(const QString &path, int index = -1) const
    {
        const auto requests = server->requestsTo(rest(path));
        if (requests.isEmpty())
            return {};
        return requests.at(index < 0 ? requests.size() - 1 : index).json.toObject();
    }
};

} // namespace

// The two sections are ordered differently. The current activities arrive May first and must be
// turned round. The reviews are dated 11 to 15 January, so a newest-first sort would make the
// posters 15, 14, 13; the expected 11, 12, 13 is the order the server sent.
TEST_F(ActivityModelsTest, HomeShowsTheNewestFirstAndThreePosters)
{
    server->on("GET", rest(kHome),
               Reply::json(QJsonObject{{"current", QJsonArray{activity(1, "2026-05-01 10:00:00"),
                                                              activity(2, "2026-06-01 10:00:00")}},
                                       {"review", activities(11, 15)}}));
    ActivityHomeModel model;
    // The spy is connected before load so that the signal cannot slip past it.
    QSignalSpy loaded(&model, &ActivityHomeModel::loaded);
    model.load();
    WAIT_FOR(loaded.count() == 1);
    EXPECT_EQ(ids(model.latest()), QStringList({"2", "1"})) << "June comes before May";
    EXPECT_EQ(ids(model.reviews()).size(), 5);
    EXPECT_EQ(ids(model.posters()), QStringList({"11", "12", "13"}));
}

// A sign-up elsewhere changes the rows' counts: the home reads its list again.
TEST_F(ActivityModelsTest, HomeReadsItsListAgainAfterASignUp)
{
    // Each reply holds one activity with the same date but another id, so the id alone tells which
    // reply the model is showing.
    server->on(
        "GET", rest(kHome),
        QList<Reply>{Reply::json(QJsonObject{{"current", QJsonArray{activity(1, "2026-05-01 10:00:00")}}}),
                     Reply::json(QJsonObject{{"current", QJsonArray{activity(2, "2026-05-01 10:00:00")}}})});
    ActivityHomeModel model;
    QSignalSpy loaded(&model, &ActivityHomeModel::loaded);
    model.load();
    WAIT_FOR(loaded.count() == 1);
    EXPECT_EQ(ids(model.latest()), QStringList({"1"}));
    // Nothing here calls load a second time: the second loaded signal has to come from the
    // notification.
    NotificationCenter::defaultCenter().postNotification(ActivityNotices::kRefreshActivityList);
    WAIT_FOR(loaded.count() == 2);
    EXPECT_EQ(ids(model.latest()), QStringList({"2"}));
}

TEST_F(ActivityModelsTest, HomeWithoutSectionsOrWithAFailure)
{
    // The first load gets a successful reply without sections, the second a 500, so one model goes
    // through both cases in turn.
    server->on("GET", rest(kHome), QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{}, 500)});
    ActivityHomeModel model;
    QSignalSpy tips(&model, &ActivityHomeModel::tipRequested);
    QSignalSpy loaded(&model, &ActivityHomeModel::loaded);
    model.load();
    WAIT_FOR(loaded.count() == 1);
    EXPECT_TRUE(model.latest().isEmpty());
    EXPECT_TRUE(model.posters().isEmpty());
    EXPECT_EQ(tips.count(), 0) << "a reply without \"current\" is no error";
    model.load();
    WAIT_FOR(tips.count() == 1);
    // The wording is left open; the test only asks that the failure gives the user some text.
    EXPECT_FALSE(tips.first().first().toString().isEmpty());
}

// A fresh record has no streamId and is refused with the same text as a null pointer. An empty
// answer means the activity may open.
TEST_F(ActivityModelsTest, AnActivityWithoutIdDoesNotOpen)
{
    auto activity = std::make_shared<BlogVo>();
    EXPECT_EQ(ActivityHomeModel::openRefusal(activity), "数据异常，请求失败");
    EXPECT_EQ(ActivityHomeModel::openRefusal(nullptr), "数据异常，请求失败");
    activity->streamId = "7";
    EXPECT_TRUE(ActivityHomeModel::openRefusal(activity).isEmpty());
}

TEST_F(ActivityModelsTest, ListPagesTenAtATimeNewestFirst)
{
    // The second page holds activities created before and after the first's.
    QJsonArray second = activities(0, 0);
    second.append(activity(20, "2026-02-01 09:00:00"));
    // Older than the whole first page, so it has to end up last although it is neither first nor
    // last in its own page.
    second.append(activity(21, "2025-12-01 09:00:00"));
    second.append(activity(22, "2026-01-05 12:00:00"));
    server->on("POST", rest(kList), QList<Reply>{page(activities(1, 10), false), page(second, true)});
    // Kind 1 is the list that sends selfFlag; the tests with kind 0 expect reviewFlag in its
    // place.
    ActivityListModel model(1);
    model.load(true);
    // The page number moves only once a reply has been taken in, which makes it a usable sign that
    // the load is over.
    WAIT_FOR(model.list()->pageNumber() == 1);
    EXPECT_EQ(model.activities().size(), 10);
    EXPECT_EQ(model.list()->pageNumber(), 1);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    WAIT_FOR(model.list()->pageNumber() == 2);
    const QStringList order = ids(model.activities());
    ASSERT_EQ(order.size(), 14);
    EXPECT_EQ(order.first(), "20");
    // Id 22 was created at noon on 5 January, id 5 at 09:00 that day and id 6 a day later, so 22
    // belongs right after 6. This shows that the pages are merged by time, not appended.
    EXPECT_EQ(order.mid(1, 6), QStringList({"10", "9", "8", "7", "6", "22"}));
    EXPECT_EQ(order.last(), "21");
    EXPECT_TRUE(model.list()->isLastPage());

    const QJsonObject first = body(kList, 0);
    EXPECT_EQ(first.value("titleName"), QJsonValue(""));
    EXPECT_EQ(first.value("selfFlag"), QJsonValue(1));
    EXPECT_FALSE(first.contains("reviewFlag"));
    EXPECT_EQ(first.value("pageInfo").toObject(), (QJsonObject{{"pageNumber", 1}, {"pageSize", 10}}));
    // Without an index, body gives the latest request, here the one for the second page.
    EXPECT_EQ(body(kList).value("pageInfo").toObject().value("pageNumber"), QJsonValue(2));
}

TEST_F(ActivityModelsTest, AnEmptyRefreshKeepsTheRows)
{
    // Neither empty page is marked as the last, so the model still has reason to ask for a next
    // page after the refresh.
    server->on("POST", rest(kList),
               QList<Reply>{page(activities(1, 3), false), page({}, false), page({}, false)});
    ActivityListModel model(0);
    model.load(true);
    WAIT_FOR(model.activities().size() == 3);
    model.load(true);
    // The rows are expected to stay as they are, so there is no change in them to wait for; the
    // end of loading is awaited instead.
    WAIT_FOR(!model.list()->isLoading());
    EXPECT_EQ(model.activities().size(), 3);
    EXPECT_EQ(model.list()->pageNumber(), 1);
    model.load(false);
    WAIT_FOR(!model.list()->isLoading());
    // Three requests prove that the last load really went out. Without this check, a load that was
    // never sent would also leave the page number at 1.
    EXPECT_EQ(server->countOf(rest(kList)), 3);
    EXPECT_EQ(model.list()->pageNumber(), 1) << "an empty next page moves nothing";
    EXPECT_EQ(body(kList).value("reviewFlag"), QJsonValue(1));
    EXPECT_FALSE(body(kList).contains("selfFlag"));
}

TEST_F(ActivityModelsTest, ListTitlesAndEmptyTexts)
{
    EXPECT_EQ(ActivityListModel(1).emptyText(), "还没有我的订单数据");
    EXPECT_EQ(ActivityListModel(0).emptyText(), "还没有活动回顾数据");
    // Kind 5 has the orders' title but neither their rows nor a search, so the title does not tell
    // how a list behaves.
    ActivityListModel other(5);
    EXPECT_EQ(other.title(), "我的订单");
    EXPECT_FALSE(other.usesOrderRows()) << "only kind 1 uses the order rows";
    EXPECT_FALSE(other.searchable());
}

TEST_F(ActivityModelsTest, SearchAsksOnePageOf35ByTitle)
{
    server->on("POST", rest(kList),
               QList<Reply>{page(activities(1, 2), false), Reply::json(QJsonObject{}, 500)});
    ActivityListModel model(0);
    QSignalSpy busy(&model, &ActivityListModel::busyChanged);
    model.search(QString());
    // Gives a request sent by mistake the time to reach the server before the count is checked.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kList)), 0) << "an empty search sends nothing";

    model.search("篮球");
    // Each search changes the busy state twice, on and off, so a count of 2 means the first search
    // is over and 4 means the second is.
    WAIT_FOR(busy.count() == 2);
    // Id 2 is a day newer than id 1, so the newest-first order of the list would give 2, 1 here.
    EXPECT_EQ(ids(model.searchResults()), QStringList({"1", "2"})) << "the server's order";
    const QJsonObject sent = body(kList);
    EXPECT_EQ(sent.value("titleName"), QJsonValue("篮球"));
    EXPECT_EQ(sent.value("reviewFlag"), QJsonValue(1));
    EXPECT_EQ(sent.value("pageInfo").toObject(), (QJsonObject{{"pageNumber", 1}, {"pageSize", 35}}));
    EXPECT_TRUE(model.activities().isEmpty()) << "a search leaves the list alone";

    model.search("足球");
    WAIT_FOR(busy.count() == 4);
    EXPECT_EQ(model.searchResults().size(), 2) << "a failed search keeps the results";
    EXPECT_EQ(busy.count(), 4);

    // Typing drops the old results at once, without a request; only this, not the failed search,
    // empties them.
    model.searchTextChanged();
    EXPECT_TRUE(model.searchResults().isEmpty());
}

namespace {

// The person's details differ from those of the current user in SignupStatesInOrder, so a form's
// name shows which source it came from. The start, deadline and end times cover morning, afternoon
// and noon for the text tests.
std::shared_ptr<ActivityProjectVo> project(qint64 status, qint64 self)
{
    auto p = std::make_shared<ActivityProjectVo>();
    p->strID = "71";
    p->strProjectName = "小组赛";
    p->nStatus = status;
    p->nSelfSignup = self;
    p->strRealName = "李娜";
    p->strPhoneNumber = "13900000000";
    p->strDepartmentName = "总部";
    p->strEndDateTime = "2026-12-18 15:30:00";
    p->strActivityStartTime = "2026-12-20 09:00:00";
    p->strActivityEndTime = "2026-12-20 12:00:00";
    return p;
}

} // namespace

TEST_F(ActivityModelsTest, SignupStatesInOrder)
{
    auto me = std::make_shared<UserVo>();
    me->strRealName = "王芳";
    me->strPhoneNumber = "13800000000";
    me->strDepartmentName = "研发部";
    // The session's user is shared state and has to be set before the models are built, since an
    // open form takes its first name from it.
    Common::setCurrentUserVo(me);
    using State = ActivityProjectModel::State;
    struct Case
    {
        qint64 status, self;
        State state;
        const char *title;
        const char *name;
    } cases[] = {
        {1, 1, State::SignedUp, "已报名", "李娜"}, // the sign-up comes before the end
        {3, 1, State::SignedUp, "已报名", "李娜"}, {1, 0, State::Ended, "报名已结束", ""},
        {2, 0, State::Open, "报名", "王芳"}, // not yet started: the server decides
        {3, 0, State::Open, "报名", "王芳"},       {0, 0, State::Open, "报名", "王芳"},
    };
    // A signed-up form shows the name stored in the project, an open one the current user's, and
    // an ended one none. Only the open form can be edited.
    for (const Case &c : cases) {
        ActivityProjectModel model(project(c.status, c.self), nullptr);
        SCOPED_TRACE(testing::Message() << "status " << c.status << " self " << c.self);
        EXPECT_EQ(model.state(), c.state);
        EXPECT_EQ(model.buttonTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(model.editable(), c.state == State::Open);
        EXPECT_EQ(model.initialInputs().name, QString::fromUtf8(c.name));
    }
}

TEST_F(ActivityModelsTest, SignupTextsUseTheChineseMarkers)
{
    ActivityProjectModel model(project(3, 0), nullptr);
    EXPECT_EQ(model.deadlineText(), "报名截止：2026年12月18日 下午 03:30");
    // Noon is written as 下午 12:00: the clock has twelve hours, and 12:00 counts as afternoon and
    // stays 12 instead of becoming 0.
    EXPECT_EQ(model.periodText(), "活动时间：12月20日 上午 09:00 - 12月20日 下午 12:00");
    auto empty = project(3, 0);
    empty->strEndDateTime.clear();
    // Without a deadline the label stays and only the date after it is left out.
    EXPECT_EQ(ActivityProjectModel(empty, nullptr).deadlineText(), "报名截止：");
    // A date without a time of day does not parse, and the answer is an empty text, not a date
    // with a made-up hour.
    EXPECT_EQ(ActivityText::dateTime("2026-12-18", "yyyy年MM月dd日 a hh:mm"), "");
}

TEST_F(ActivityModelsTest, SignupChecksInOrderThenRecordsAndSends)
{
    server->on("POST", rest(kSignup),
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{}, 500)});
    ActivityProjectModel model(project(3, 0), nullptr);
    QStringList events;
    // The event is added before the count is compared, hence the minus one: at the first event the
    // list holds 1 and the server must have seen 0 requests.
    model.setEventRecorder([&](const QString &event) {
        events << event;
        EXPECT_EQ(server->countOf(rest(kSignup)), events.size() - 1) << "recorded before the request";
    });
    QSignalSpy tips(&model, &ActivityProjectModel::tipRequested);
    QSignalSpy done(&model, &ActivityProjectModel::signedUp);
    // Each row fills one field more than the row before, so the message names the first field
    // still empty: name, then phone, then company.
    const struct
    {
        ActivityProjectModel::Inputs inputs;
        const char *message;
    } refused[] = {
        {{"", "", ""}, "真实姓名不能为空"},
        {{"李", "", ""}, "联系电话不能为空"},
        {{"李", "1", ""}, "所属公司不能为空"},
    };
    for (const auto &r : refused) {
        model.signup(r.inputs);
        ASSERT_FALSE(tips.isEmpty());
        // takeLast also empties the spy, so every round needs a new tip to pass, and the failed
        // request further down starts counting from zero.
        EXPECT_EQ(tips.takeLast().first().toString(), QString::fromUtf8(r.message));
    }
    drainEvents();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(server->countOf(rest(kSignup)), 0);

    // Blanks pass the checks and are sent as typed.
    model.signup({" ", "139", "总部"});
    WAIT_FOR(done.count() == 1);
    EXPECT_EQ(events, QStringList{"applyButton"});
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(body(kSignup),
              (QJsonObject{{"pId", "71"}, {"realName", " "}, {"phoneNumber", "139"}, {"orgInfo", "总部"}}));

    // The 500 is the reply left in the queue for this call: it has to bring a tip and no second
    // signedUp.
    model.signup({"李娜", "139", "总部"});
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(done.count(), 1);
    ASSERT_EQ(tips.count(), 1);
    EXPECT_FALSE(tips.first().first().toString().isEmpty());
}

// An empty answer means no scrolling. Starting from the call that gives 93, either a smaller first
// argument or a larger third one is enough to make scrolling unnecessary.
TEST_F(ActivityModelsTest, AnInputBelowTheKeyboardScrollsIntoSight)
{
    EXPECT_EQ(ActivityProjectModel::scrollFor(400, 600, 0), std::optional<double>(93));
    EXPECT_EQ(ActivityProjectModel::scrollFor(300, 600, 0), std::nullopt);
    EXPECT_EQ(ActivityProjectModel::scrollFor(400, 600, 60), std::nullopt);
}

TEST_F(ActivityModelsTest, AFormOpenedAgainWhileItsSignupTravelsKeepsItsButtonOff)
{
    const struct
    {
        const char *name;
        bool succeeds;
        bool firstLeft;
    } cases[] = {
        {"a success, the first form still open", true, false},
        {"a success, the first form left", true, true},
        {"a failure, the first form left", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest(kSignup),
                   c.succeeds ? Reply::json(QJsonObject{}) : Reply::json(QJsonObject{{"msg", "满员"}}, 500));
        // The server's count runs on through all three cases, so each case compares with the count
        // at its own start.
        const int before = server->countOf(rest(kSignup));
        // Held by pointer so that the form can be destroyed below while its request is still under
        // way.
        auto first = std::make_unique<ActivityProjectModel>(project(3, 0), nullptr);
        first->setEventRecorder({});
        first->signup({"李娜", "139", "总部"});
        EXPECT_FALSE(first->canSignUp());

        // The form opened again holds a project record of its own.
        ActivityProjectModel again(project(3, 0), nullptr);
        // The two project records are separate objects with equal contents, id 71 included, so
        // this form cannot learn of the travelling request through a shared record.
        again.setEventRecorder({});
        QSignalSpy changed(&again, &ActivityProjectModel::signupStateChanged);
        // Editing and sending are separate: the inputs stay open while the button is off, as the
        // sign-up may still fail.
        EXPECT_TRUE(again.editable());
        EXPECT_FALSE(again.canSignUp());
        again.signup({"李娜", "139", "总部"});
        if (c.firstLeft)
            first.reset();
        // The second form sent no request of its own, so this signal stems from the first form's
        // answer, and it must arrive even when that form is already gone.
        WAIT_FOR(changed.count() == 1);
        EXPECT_EQ(server->countOf(rest(kSignup)), before + 1) << "the second form sent nothing";
        // A failure gives the button back with its usual title so the user can try again; a
        // success leaves it off and shows the sign-up as done.
        EXPECT_EQ(again.canSignUp(), !c.succeeds);
        EXPECT_EQ(again.buttonTitle(), c.succeeds ? "已报名" : "报名");
    }
}
