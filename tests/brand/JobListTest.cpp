// The job list's rows, entering a job, adding one, binding and the brand
// job's removal, driven through their models against the fake server.
#include "support/NetTest.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/jobs/JobListCell.h"
#include "brand/jobs/JobWebModel.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VelmoraJobModel.h"
#include "brand/jobs/VerifyJobModel.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "support/Markup.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Runs the models behind the job screens without any view, apart from the row cell at the end. A
// test registers replies, calls a model and waits for its signal, then compares rows, requests and
// notices. The models reach one another through the default NotificationCenter: kVerifyJob tells
// the own list to open the brand job, and kRefreshJob makes it read its jobs again. A reply must
// therefore be in place before a notice is posted, and a check that nothing was sent comes after
// the traffic has ended.
std::shared_ptr<JobVo> job(const char *id, const char *name)
{
    auto j = std::make_shared<JobVo>();
    j->strID = QString::fromLatin1(id);
    j->strName = QString::fromUtf8(name);
    return j;
}

// Gives one string per section with its rows joined by commas: {"OA", "添加工作"} means two sections
// of one row, whereas two jobs in one section would read "OA,CRM".
QStringList names(const MyJobListModel &model)
{
    QStringList out;
    for (const auto &section : model.sections()) {
        QStringList row;
        for (const auto &j : section)
            row << j->strName;
        out << row.join(QLatin1Char(','));
    }
    return out;
}

} // namespace

class JobListTest : public NetTest
{
protected:
    // The user's own jobs, read by page type 0.
    QString self = rest("mobile/3.0/user/work/self");
    // The jobs that can still be added, read by page type 1.
    QString open = rest("mobile/3.0/user/work/list");
    // Asked when a job is entered, to learn whether the account is bound.
    QString verify = rest("mobile/webUser/velmora/account");

    // busyChanged comes once when the load starts and once when it ends, so the second one means
    // that the rows are settled. The spy is made before load() so that it catches the first.
    void loaded(MyJobListModel &model)
    {
        QSignalSpy busy(&model, &MyJobListModel::busyChanged);
        model.load();
        WAIT_FOR(busy.count() == 2);
    }
};

TEST_F(JobListTest, RowsOfBothPagesAndTheNoDataView)
{
    const struct
    {
        const char *name;
        int pageType;
        QJsonArray reply;
        // The own page ends with a section for adding a job, even when there are no jobs; that is
        // why it does not show the no-data view. The other page has no such section and can be
        // empty.
        QStringList sections;
        bool noData;
    } cases[] = {
        {"own jobs", 0, {QJsonObject{{"id", 3}, {"sysDesc", "OA"}}}, {"OA", "添加工作"}, false},
        {"no own jobs", 0, {}, {"添加工作"}, false},
        {"open jobs", 1, {QJsonObject{{"id", 4}, {"sysDesc", "CRM"}}}, {"CRM"}, false},
        {"nothing to add", 1, {}, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("GET", c.pageType == 0 ? self : open, Reply::json(c.reply));
        MyJobListModel model(c.pageType);
        loaded(model);
        EXPECT_EQ(names(model), c.sections);
        EXPECT_EQ(model.showsNoData(), c.noData);
    }
}

TEST_F(JobListTest, FailedLoadKeepsTheRowsAndSaysWhy)
{
    server->on("GET", self, Reply::json(QJsonArray{QJsonObject{{"id", 3}, {"sysDesc", "OA"}}}));
    MyJobListModel model(0);
    loaded(model);
    server->on("GET", self, Reply::text("down", 500));
    QSignalSpy failed(&model, &MyJobListModel::tipRequested);
    // The second load fails, and the rows of the first must still be there afterwards.
    loaded(model);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.first().first().toString().isEmpty());
    EXPECT_EQ(names(model), (QStringList{"OA", "添加工作"}));
}

TEST_F(JobListTest, EnteringAJobLeadsByTheVerifyAnswer)
{
    const auto brand = job("9", "驰悦家");
    const auto other = job("5", "OA");
    // Only the two outcomes that matter are set up: bound succeeds, while network keeps bSuccess
    // unset and carries a message.
    ServerReturnInfo bound;
    bound.bSuccess = true;
    ServerReturnInfo network;
    network.strErrorMsg = QStringLiteral("网络错误,请稍后再试");
    using Entry = MyJobListModel::Entry;
    EXPECT_EQ(MyJobListModel::entryFor(*brand, bound), Entry::BrandJob);
    EXPECT_EQ(MyJobListModel::entryFor(*other, bound), Entry::WebPage);
    // The name has to match exactly. With a trailing space the same id 9 opens as an ordinary web
    // page.
    EXPECT_EQ(MyJobListModel::entryFor(*job("9", "驰悦家 "), bound), Entry::WebPage);
    EXPECT_EQ(MyJobListModel::entryFor(*brand, network), Entry::Failed);

    MyJobListModel model(0);
    QSignalSpy brandJob(&model, &MyJobListModel::openBrandJob);
    QSignalSpy binding(&model, &MyJobListModel::openBinding);
    QSignalSpy failed(&model, &MyJobListModel::tipRequested);
    server->on(
        "GET", verify,
        Reply::json(QJsonObject{{"result", true}, {"velmoraAccount", "A1"}, {"redirectUrl", "http://wb/"}}));
    model.enter(brand);
    WAIT_FOR(brandJob.count() == 1);
    // The account and the workbench address come from the reply, the job id from the job that was
    // entered.
    const auto opened = brandJob.first().first().value<MyJobListModel::BrandJob>();
    EXPECT_EQ(opened.account, "A1");
    EXPECT_EQ(opened.workbenchURL, "http://wb/");
    EXPECT_EQ(opened.jobID, "9");

    // This call succeeds and its result says unbound, so it leads to the binding screen; the 503
    // further down is a failed call and gives a tip.
    server->on("GET", verify, Reply::json(QJsonObject{{"result", false}, {"msg", "未绑定"}}));
    model.enter(other);
    WAIT_FOR(binding.count() == 1);
    EXPECT_EQ(failed.count(), 0) << "an unbound account binds without a message";

    server->on("GET", verify, Reply::text("down", 503));
    model.enter(other);
    WAIT_FOR(failed.count() == 1);
    // Gives a binding signal still under way the chance to arrive, so that the count of 1 means
    // something.
    drainEvents();
    EXPECT_EQ(binding.count(), 1) << "a failed call does not open the binding screen";
}

TEST_F(JobListTest, BindingOpensTheBrandJobForTheJobBeingEntered)
{
    MyJobListModel own(0);
    MyJobListModel addPage(1);
    QSignalSpy ownOpened(&own, &MyJobListModel::openBrandJob);
    QSignalSpy openOpened(&addPage, &MyJobListModel::openBrandJob);
    // Both models are alive when the notice is posted, but just the own list acts on it. It does
    // so during the post, so the counts can be read at once.
    NotificationCenter::defaultCenter().postNotification(
        BrandNotices::kVerifyJob,
        QVariantMap{{"VelmoraAccount", "A1"}, {"MyWorkbenchURL", ""}, {"JobId", "5"}});
    ASSERT_EQ(ownOpened.count(), 1);
    EXPECT_EQ(ownOpened.first().first().value<MyJobListModel::BrandJob>().jobID, "5");
    EXPECT_EQ(openOpened.count(), 0);

    server->on("GET", self, Reply::json(QJsonArray{}));
    NotificationCenter::defaultCenter().postNotification(BrandNotices::kRefreshJob);
    WAIT_FOR(server->countOf(self) == 1);
    // Waits until no request is left, since one sent by the other page could still be on its way
    // and the zero below would prove nothing.
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(open), 0);
}

TEST_F(JobListTest, AddingTheLastJobEmptiesThePageAndTellsTheOwnList)
{
    server->on("GET", open, Reply::json(QJsonArray{QJsonObject{{"id", 4}, {"sysDesc", "CRM"}}}));
    MyJobListModel model(1);
    loaded(model);
    int refreshes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(BrandNotices::kRefreshJob, &context,
                                                    [&refreshes](const Notification &) { ++refreshes; });

    server->on("GET", rest("mobile/3.0/user/work/add/4"), Reply::text("down", 500));
    QSignalSpy failed(&model, &MyJobListModel::tipRequested);
    // add() takes the row's index; the id 4 in the address comes from the job in that row.
    model.add(0);
    WAIT_FOR(failed.count() == 1);
    // A failed adding leaves the row in place and posts no notice, so the same row can be tried
    // again below.
    EXPECT_EQ(names(model), QStringList{"CRM"});
    EXPECT_EQ(refreshes, 0);

    server->on("GET", rest("mobile/3.0/user/work/add/4"), Reply::json(QJsonObject{}));
    QSignalSpy added(&model, &MyJobListModel::added);
    model.add(0);
    WAIT_FOR(added.count() == 1);
    EXPECT_TRUE(names(model).isEmpty());
    // An empty page after a load does show the no-data view; one emptied by adding its last job
    // does not.
    EXPECT_FALSE(model.showsNoData()) << "shown again only by the next load";
    EXPECT_EQ(refreshes, 1);
}

TEST_F(JobListTest, BindingChecksTheFieldsInOrderBeforeSending)
{
    // The number is checked first, so two empty fields ask for the number. Nothing is trimmed: a
    // single space counts as filled in.
    const struct
    {
        const char *number;
        const char *password;
        const char *refusal;
    } cases[] = {
        {"", "", "请输入工号"},
        {"", "pw", "请输入工号"},
        {"9", "", "请输入密码"},
        {" ", " ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(VerifyJobModel::refusal(c.number, c.password), QString::fromUtf8(c.refusal));
        // The button's rule agrees with the refusal: submitting is possible exactly when there is
        // no refusal text.
        EXPECT_EQ(VerifyJobModel::canSubmit(c.number, c.password), !*c.refusal);
    }
    VerifyJobModel model(job("5", "OA"));
    QSignalSpy failed(&model, &VerifyJobModel::tipRequested);
    // submit() checks the fields again itself and answers with the tip at once, without a request.
    model.submit("", "pw");
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), "请输入工号");
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(rest("mobile/webUser/velmora/login")), 0);
}

TEST_F(JobListTest, BindingAnswersOfferAProfileOrTellTheList)
{
    const QString login = rest("mobile/webUser/velmora/login");
    VerifyJobModel model(job("5", "OA"));
    QSignalSpy other(&model, &VerifyJobModel::boundToOther);
    QSignalSpy bound(&model, &VerifyJobModel::bound);
    QSignalSpy failed(&model, &VerifyJobModel::tipRequested);

    // A repeatUserId in the reply means that the account belongs to another user; the id is kept
    // in the model and signalled, and bound does not follow.
    server->on("POST", login, Reply::json(QJsonObject{{"repeatUserId", "77"}}));
    model.submit("9", "pw");
    WAIT_FOR(other.count() == 1);
    EXPECT_EQ(other.first().first().toString(), "77");
    EXPECT_EQ(model.strRepeadUserID, "77");
    EXPECT_EQ(bound.count(), 0);

    // 201 lies in HTTP's success range, yet it is treated as a failure here and the server's own
    // msg becomes the tip.
    server->on("POST", login, Reply::json(QJsonObject{{"msg", "密码错误"}}, 201));
    model.submit("9", "pw");
    WAIT_FOR(failed.count() == 1);
    EXPECT_EQ(failed.first().first().toString(), "密码错误");

    // A second submit while the binding travels sends nothing.
    server->on(
        "POST", login,
        Reply::json(QJsonObject{{"velmoraAccount", "A1"}, {"redirectUrl", "http://wb/"}}).untilReleased());
    // The reply is held back, which keeps the model busy while the second submit() is tried.
    model.submit("9", "pw");
    EXPECT_TRUE(model.isBusy());
    model.submit("9", "pw");
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(bound.count() == 1);
    WAIT_FOR(nothingInFlight());
    // One request each for the other user, the wrong password and the held binding; the repeated
    // submit() would have made a fourth.
    EXPECT_EQ(server->countOf(login), 3);
    // The keys are those the own list reads from the kVerifyJob notice, and JobId is the id of the
    // job given to the model.
    EXPECT_EQ(bound.first().first().toMap(),
              (QVariantMap{{"VelmoraAccount", "A1"}, {"MyWorkbenchURL", "http://wb/"}, {"JobId", "5"}}));
}

TEST_F(JobListTest, BrandJobRowsAndItsRemoval)
{
    VelmoraJobModel fromServer("A123", "http://wb/page?x=1", "9");
    ASSERT_EQ(fromServer.rows().size(), 2);
    // An address sent by the server is used unchanged.
    EXPECT_EQ(fromServer.rows()[0]->strJobURL, "http://wb/page?x=1");
    EXPECT_EQ(fromServer.rows()[0]->strName, "我的工作台");
    EXPECT_EQ(fromServer.rows()[1]->strName, "百宝箱");
    VelmoraJobModel ownAddress("A 1&b", "", "9");
    // Without an address from the server the account is appended to the default one,
    // percent-encoded. "A 1&b" becomes A%201%26b, as a bare & would begin another parameter.
    EXPECT_EQ(ownAddress.rows()[0]->strJobURL, ServerURL::getVelmoraWorkbenchURL() + "A%201%26b");

    const QString unbind = rest("mobile/webUser/velmora/logout");
    const QString remove = rest("mobile/3.0/user/work/remove/9");
    int refreshes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(BrandNotices::kRefreshJob, &context,
                                                    [&refreshes](const Notification &) { ++refreshes; });
    const struct
    {
        const char *name;
        Reply unbindReply;
        Reply removeReply;
        int removes;
        bool removed;
        // The notice follows a successful unbinding, whatever becomes of the removal: it is posted
        // once when the removal fails and once when it works, but not when the unbinding fails.
        int refreshes;
    } cases[] = {
        {"unbinding fails", Reply::text("down", 500), Reply::json(QJsonObject{}), 0, false, 0},
        {"removal fails", Reply::json(QJsonObject{}), Reply::text("down", 500), 1, false, 1},
        {"both work", Reply::json(QJsonObject{}), Reply::json(QJsonObject{}), 1, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and notices are counted afresh in each case.
        server->clearRequests();
        refreshes = 0;
        server->on("GET", unbind, c.unbindReply);
        server->on("GET", remove, c.removeReply);
        VelmoraJobModel model("A1", "", "9");
        QSignalSpy failed(&model, &VelmoraJobModel::tipRequested);
        QSignalSpy removed(&model, &VelmoraJobModel::removed);
        model.remove();
        WAIT_FOR(failed.count() + removed.count() == 1);
        WAIT_FOR(nothingInFlight());
        // Unbinding goes first; when it fails, the removal is not even requested.
        EXPECT_EQ(server->countOf(remove), c.removes);
        EXPECT_EQ(removed.count() == 1, c.removed);
        EXPECT_EQ(refreshes, c.refreshes);
        if (c.removes && !c.removed)
            EXPECT_TRUE(failed.first().first().toString().contains("解除绑定"));
    }
}

TEST_F(JobListTest, AnOutsideJobsPageRemovesItsJobAndTheWorkbenchsDoesNot)
{
    const QString remove = rest("mobile/3.0/user/work/remove/4");
    int refreshes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(BrandNotices::kRefreshJob, &context,
                                                    [&refreshes](const Notification &) { ++refreshes; });
    const struct
    {
        const char *name;
        // 1 marks the workbench, which cannot be removed; 0 allows the removal.
        int flag;
        Reply reply;
        int removes;
        bool removed;
    } cases[] = {
        {"the workbench offers no removal", 1, Reply::json(QJsonObject{}), 0, false},
        {"a failed removal stays", 0, Reply::text("down", 500), 1, false},
        {"a removal", 0, Reply::json(QJsonObject{}), 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        refreshes = 0;
        server->on("GET", remove, c.reply);
        JobWebModel model(job("4", "物业"), c.flag);
        EXPECT_EQ(model.canRemove(), c.flag == 0);
        QSignalSpy tips(&model, &JobWebModel::tipRequested);
        QSignalSpy removed(&model, &JobWebModel::removed);
        model.remove();
        // Read straight after remove(): a permitted removal is already under way, while with flag
        // 1 nothing has begun.
        EXPECT_EQ(model.isBusy(), c.removes == 1);
        EXPECT_EQ(model.busyLabel(), c.removes ? "移除中..." : "");
        WAIT_FOR(!model.isBusy());
        EXPECT_EQ(server->countOf(remove), c.removes);
        EXPECT_EQ(removed.count(), c.removed ? 1 : 0);
        EXPECT_EQ(tips.count(), c.removes && !c.removed ? 1 : 0);
        // Unlike the brand job, which tells the list after unbinding, this page does so only after
        // the removal itself has worked.
        EXPECT_EQ(refreshes, c.removed ? 1 : 0) << "the own list reads its jobs again";
    }
}

// A job's name shows as written in its row and in its row's tooltip.
TEST_F(JobListTest, ANameThatLooksLikeMarkupShowsAsWrittenInTheRow)
{
    JobListCell cell;
    auto j = std::make_shared<JobVo>();
    j->strName = hostileName();
    cell.setEntity(j);
    // The helper returns the labels that would draw the name as markup, so an empty list is the
    // wanted result.
    EXPECT_EQ(labelsDrawingAsMarkup(&cell, hostileName()), QStringList());
    EXPECT_EQ(toolTipsDrawingAsMarkup(&cell, hostileName()), QStringList());
    // Without this, a cell that set no tooltip would pass the check above.
    EXPECT_FALSE(cell.lblTitle->toolTip().isEmpty());
}
