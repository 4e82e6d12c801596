// The profile field editor and the avatar editor without their screens:
// what is refused, what is sent and what follows an answer, also once the
// editor has gone.
#include "support/NetTest.h"

#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "support/TestRoot.h"
#include "users/UsersNotices.h"
#include "users/edit/EditUserHeaderModel.h"
#include "users/edit/UserEditModel.h"

#include <QDir>
#include <QSignalSpy>

#include <string_view>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kUpdate = QStringLiteral("/kvr/mobile/webUser/update");
const QString kUpload = QStringLiteral("/kvr/upload");

// Puts a user into the session and counts the refresh notices, so that tests can tell whether the
// rest of the app was informed.
class UserEditModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        me->strUserName = "小禾";
        me->gender = 0;
        // The session shares this object with the test, so changes made by a commit can be read
        // from me afterwards.
        Common::setCurrentUserVo(me);
        NotificationCenter::defaultCenter().addObserver(UsersNotices::kRefreshUserDetail, &observer,
                                                        [this](const auto &) { ++refreshes; });
    }
    // The row is shared with the model, which lets a test read its value after the model is gone.
    // The title is 昵称 whatever the key, and it is what a refusal names.
    static std::shared_ptr<UserEditVo> row(const QString &key, const QString &value)
    {
        auto r = std::make_shared<UserEditVo>();
        r->strKey = key;
        r->strTitle = "昵称";
        r->bRequired = true;
        r->strValue = value;
        return r;
    }

    std::shared_ptr<UserVo> me;
    QObject observer;
    int refreshes = 0;
};

} // namespace

TEST_F(UserEditModelTest, ACommitIsCheckedSentAndAppliedAlsoOnceTheEditorHasGone)
{
    const struct
    {
        const char *name;
        const char *key;
        QString text, chosen, chosenID;
        bool succeeds;
        bool editorLeft;
        // The user id goes along with the one changed field; nothing else of the record is sent.
        QJsonObject sent; // empty: nothing sent
        const char *tip;  // the tip told, if any
        QString value;    // the row's value afterwards
    } cases[] = {
        {"an empty name is refused", "userName", "", {}, {}, true, false, {}, "昵称不能为空", "小禾"},
        {"a name",
         "userName",
         "新名字",
         {},
         {},
         true,
         false,
         {{"id", "1001"}, {"userName", "新名字"}},
         nullptr,
         "新名字"},
        {"a name whose editor left",
         "userName",
         "别名",
         {},
         {},
         true,
         true,
         {{"id", "1001"}, {"userName", "别名"}},
         nullptr,
         "别名"},
        {"a failed name",
         "userName",
         "坏名",
         {},
         {},
         false,
         false,
         {{"id", "1001"}, {"userName", "坏名"}},
         "x",
         "小禾"},
        {"the gender sends its code",
         "gender",
         "",
         "男",
         "1",
         true,
         false,
         {{"id", "1001"}, {"gender", "1"}},
         nullptr,
         "男"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("POST", kUpdate,
                   c.succeeds ? Reply::json(QJsonObject{}) : Reply::json(QJsonObject{{"msg", "x"}}, 500));
        refreshes = 0;
        // The wait below looks for one answer more than this, so answers from earlier cases cannot
        // end it early.
        const int before = answered(kUpdate);
        // The view makes this compare characters; comparing two const char pointers would compare
        // addresses.
        const auto edited = row(c.key, std::string_view(c.key) == "gender" ? "女" : "小禾");
        auto model = std::make_unique<UserEditModel>();
        model->setRow(edited);
        model->start();
        // Connected before the commit, because a refusal is told while commit() is still running
        // and would otherwise be missed.
        QSignalSpy tips(model.get(), &UserEditModel::tipRequested);
        QSignalSpy committed(model.get(), &UserEditModel::committed);
        model->commit(c.text, c.chosen, c.chosenID);
        if (c.sent.isEmpty()) {
            EXPECT_FALSE(model->isBusy());
            ASSERT_EQ(tips.count(), 1);
            EXPECT_EQ(tips.first().first().toString(), QString::fromUtf8(c.tip));
            // Waiting until nothing is under way gives a request sent by mistake the time to show
            // up before the count is taken.
            WAIT_FOR(nothingInFlight());
            EXPECT_EQ(server->countOf(kUpdate), 0);
            continue;
        }
        EXPECT_TRUE(model->isBusy());
        // The editor is dropped while its request is still out. The answer must nevertheless reach
        // the row and the current user and post the refresh.
        if (c.editorLeft)
            model.reset();
        WAIT_FOR(answered(kUpdate) == before + 1);
        // The answer may leave events queued; they have to run before the row and the counters are
        // read.
        drainEvents();
        EXPECT_EQ(server->requestsTo(kUpdate).first().json.toObject(), c.sent);
        // On failure the row keeps its old value. For the gender it takes the chosen label 男,
        // while the code 1 is what was sent.
        EXPECT_EQ(edited->strValue, c.value);
        EXPECT_EQ(refreshes, c.succeeds ? 1 : 0);
        // A model that has gone can no longer emit, so its signals are checked only while it
        // exists.
        if (model) {
            EXPECT_EQ(committed.count(), c.succeeds ? 1 : 0);
            EXPECT_EQ(tips.count(), c.succeeds ? 0 : 1);
        }
    }
    // Gender starts at 0, so 1 can only come from the last case.
    EXPECT_EQ(me->gender, 1) << "the current user takes the committed code";
}

TEST_F(UserEditModelTest, TheAvatarTellsTheAppOnceOnLeavingAfterAChange)
{
    server->on("POST", kUpload, Reply::dataFile("net/upload_two_files.json"));
    // The upload itself is answered with success both times. It is the update after it that fails
    // first and succeeds the second time, so a stored picture alone does not count as a change.
    server->on("POST", kUpdate,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "x"}}, 500), Reply::json(QJsonObject{})});
    const auto avatar = row("headerImage", "old.jpg");
    EditUserHeaderModel model;
    model.setRow(avatar);
    model.start();
    QSignalSpy changed(&model, &EditUserHeaderModel::pictureChanged);
    QSignalSpy tips(&model, &EditUserHeaderModel::tipRequested);
    const QString path = QDir(TestRootListener::currentRoot()).filePath("a.jpg");
    QImage(8, 8, QImage::Format_RGB32).save(path);

    model.upload(path);
    WAIT_FOR(tips.count() == 1);
    // Leaving after the failure must stay silent, and the same model must still be usable for
    // another try.
    model.leave();
    EXPECT_EQ(refreshes, 0) << "a failed upload changes nothing";
    EXPECT_EQ(avatar->strValue, "old.jpg");

    model.upload(path);
    WAIT_FOR(changed.count() == 1);
    // The signal carries the path of the local picture, not the address the server gave it.
    EXPECT_EQ(changed.first().first().toString(), path);
    EXPECT_TRUE(model.hasChanged());
    EXPECT_EQ(refreshes, 0) << "nothing is told before leaving";
    model.leave();
    // The second call checks that a change is told once: without that, refreshes would be 2.
    model.leave();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(avatar->strValue, me->strHeadImageURL);
    // The comparison above would also hold if both values were empty; this rules that out.
    EXPECT_FALSE(avatar->strValue.isEmpty());
}
