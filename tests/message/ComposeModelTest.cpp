// The three message composers without their screens: the checks in their
// order, what a new message, a reply, a forward, an invitation and a vote
// send, and a retry after a failed send.
#include "support/JsonFixture.h"
#include "support/Markup.h"
#include "support/NetTest.h"

#include "core/model/GroupVo.h"
#include "core/model/ScheduleJoinStateVo.h"
#include "core/model/UserVo.h"
#include "message/compose/ComposePictures.h"
#include "message/compose/PublishMessageModel.h"
#include "message/compose/PublishScheduleModel.h"
#include "message/compose/PublishVoteModel.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Drives the composers for messages, invitations and votes through their models alone and compares
// what they publish with the expected JSON. A test fills a model, and sent() sends it, waits for
// success or a tip and returns the body the fake server received last. Pictures are real files in
// the app's temporary folder: they go to the upload address first, and the publish request then
// names what the server answered. Replies and forwards begin with start() and the previous
// message, which sets the subject and, for a reply, the receiver. The last two tests cover how
// pictures are reduced and stored.
const QString kPublish = QStringLiteral("mobile/stream/new");

std::shared_ptr<UserVo> user(const QString &id, const QString &name)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = id;
    vo->strUserName = name;
    return vo;
}

std::shared_ptr<GroupVo> group(const QString &id, const QString &name)
{
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = id;
    vo->strGroupName = name;
    return vo;
}

// The id is also part of the path, so a test can tell which upload ended up in a body: uploaded(5)
// gives img/5.jpg.
QJsonObject uploaded(int id)
{
    return QJsonObject{{"id", id}, {"sign", "image"}, {"img", QStringLiteral("img/%1.jpg").arg(id)}};
}

// Writes a real JPEG, because the models are given paths, upload the files and delete them on
// removal.
QString picture(const QString &name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = QDir(AppFolders::tmp()).filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
}

std::shared_ptr<VoteOptionVo> option(const QString &name, qint64 count, const QString &image = {})
{
    auto vo = std::make_shared<VoteOptionVo>();
    vo->strOptionName = name;
    vo->nCount = count;
    vo->strImage = image;
    return vo;
}

// In a forwarded invitation code 1 is listed under 确认参加, 2 under 不能参加 and 3 under 暂时待定.
std::shared_ptr<ScheduleJoinStateVo> reply(int code, const QString &name)
{
    auto vo = std::make_shared<ScheduleJoinStateVo>();
    vo->nReply = code;
    vo->strUserName = name;
    return vo;
}

} // namespace

class ComposeModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        // Publishing succeeds unless a test registers another reply for the same address.
        server->on("POST", rest(kPublish), Reply::json(QJsonObject{}));
    }

    // Sets the least that passes the checks of a plain message. With receivers false the To row is
    // left for the test to choose.
    static void fill(MessageComposeModel &model, bool receivers = true)
    {
        model.setSubject("周会");
        model.setBody("三点开始");
        if (receivers)
            model.setChosen(MessageComposeModel::To, {}, {user("7", "王五")});
    }

    // Sends and waits for the answer; the last published body.
    QJsonObject sent(MessageComposeModel &model, const QString &type = "M")
    {
        // Both spies are attached before send(), since a signal given during the call would
        // otherwise be missed.
        QSignalSpy done(&model, &MessageComposeModel::sent);
        QSignalSpy tips(&model, &MessageComposeModel::tipRequested);
        // Counted from here, so that a model can be sent more than once in a test.
        const int before = server->countOf(rest(kPublish));
        model.send(type);
        // A tip ends the wait too, so the helper also serves sends that the server refuses.
        EXPECT_TRUE(waitUntil([&] { return !done.isEmpty() || !tips.isEmpty(); }));
        // A send stopped by the model's own checks gives a tip but no request, and fails here.
        EXPECT_EQ(server->countOf(rest(kPublish)), before + 1);
        const auto requests = server->requestsTo(rest(kPublish));
        return requests.isEmpty() ? QJsonObject() : requests.last().json.toObject();
    }
};

TEST_F(ComposeModelTest, AMessageGoesWithItsThreeRowsAndNinePictures)
{
    QJsonArray files;
    for (int i = 0; i < 9; ++i)
        files.append(uploaded(100 + i));
    // The nine pictures go in one request of nine parts, so one reply has to carry all nine
    // results.
    server->on("POST", rest("upload"), Reply::json(files));

    PublishMessageModel model;
    model.start(0, nullptr);
    fill(model, false);
    // Groups come before users in the arguments, and in the names and the receiver list as well.
    model.setChosen(MessageComposeModel::To, {group("g1", "研发部")}, {user("1", "张三"), user("2", "李四")});
    model.setChosen(MessageComposeModel::Cc, {}, {user("3", "赵六")});
    model.setChosen(MessageComposeModel::Bcc, {}, {user("4", "钱七")});
    // Each name is followed by a comma, the last one too.
    EXPECT_EQ(model.names(MessageComposeModel::To), "研发部,张三,李四,");
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(model.addPicture(picture(QStringLiteral("p%1.jpg").arg(i))));
    // Nine is the limit; a tenth picture is refused and the nine stay.
    EXPECT_FALSE(model.canAddPicture());
    EXPECT_FALSE(model.addPicture(picture("p9.jpg")));
    // Hidden Cc and Bcc rows are still sent.
    model.toggleCopies();
    model.toggleCopies();

    const QJsonObject body = sent(model);
    EXPECT_EQ(server->requestsTo(rest("upload")).last().parts.size(), 9);
    EXPECT_EQ(body["imgList"].toArray().size(), 9);
    EXPECT_EQ(body["titleName"], "周会");
    EXPECT_EQ(body["streamContent"], "三点开始");
    EXPECT_EQ(body["streamType"], "M");
    EXPECT_EQ(body["streamComefrom"], 1);
    QStringList receivers;
    // Packs id, receiver type and row into one text: g1ST is g1 with type S in the To row, 3UC is
    // user 3 in Cc and 4UB is user 4 in Bcc.
    for (const QJsonValue &r : body["streamReadShipList"].toArray())
        receivers << r["receiverId"].toString() + r["receiverType"].toString() + r["ccType"].toString();
    EXPECT_EQ(receivers, (QStringList{"g1ST", "1UT", "2UT", "3UC", "4UB"}));
    // A new message belongs to no thread and has no parent, so these keys are absent and not
    // merely empty.
    EXPECT_FALSE(body.contains("titleId"));
    EXPECT_FALSE(body.contains("parentId"));
}

// The cases leave several things out at once, and the text of the tip shows which check came
// first: subject before body, body before time or options, time before receiver.
TEST_F(ComposeModelTest, ChecksStopAtTheFirstFailureInTheirOrder)
{
    struct Case
    {
        const char *name;
        // Builds the model only when its case runs, so no case sees what another has set.
        std::function<std::unique_ptr<MessageComposeModel>()> make;
        const char *expected;
    };
    // Returns a builder and not a model. The arguments are captured by value, since the builder
    // runs long after this call has returned.
    const auto message = [](const char *subject, const char *body, bool to) {
        return [=] {
            auto model = std::make_unique<PublishMessageModel>();
            model->setSubject(subject);
            model->setBody(body);
            if (to)
                model->setChosen(MessageComposeModel::To, {}, {user("7", "王五")});
            return std::unique_ptr<MessageComposeModel>(std::move(model));
        };
    };
    const auto schedule = [](const char *body, const char *time, bool to) {
        return [=] {
            auto model = std::make_unique<PublishScheduleModel>();
            model->setSubject("会");
            model->setBody(body);
            model->setTimeText(time);
            if (to)
                model->setChosen(MessageComposeModel::To, {group("g", "组")}, {});
            return std::unique_ptr<MessageComposeModel>(std::move(model));
        };
    };
    // A new vote has two options with ids from kFirstOptionId on, so validOptions can be 2 at
    // most: there is no third one to fill.
    const auto vote = [](const char *body, int validOptions, bool to) {
        return [=] {
            auto model = std::make_unique<PublishVoteModel>();
            model->setSubject("投");
            model->setBody(body);
            for (int i = 0; i < validOptions; ++i)
                model->setOptionText(PublishVoteModel::kFirstOptionId + i, "选项");
            if (to)
                model->setChosen(MessageComposeModel::To, {}, {user("7", "王五")});
            return std::unique_ptr<MessageComposeModel>(std::move(model));
        };
    };
    const Case cases[] = {
        {"nothing at all", message("", "", false), "主题不能为空"},
        {"no body", message("主题", "", false), "内容不能为空"},
        {"no receiver", message("主题", "正文", false), "收件人不能为空"},
        {"Cc alone is no receiver",
         [] {
             auto model = std::make_unique<PublishMessageModel>();
             model->setSubject("s");
             model->setBody("b");
             model->setChosen(MessageComposeModel::Cc, {}, {user("7", "王五")});
             return std::unique_ptr<MessageComposeModel>(std::move(model));
         },
         "收件人不能为空"},
        {"invitation without time nor receiver", schedule("b", "", false), "时间不能为空"},
        {"invitation without body", schedule("", "", false), "内容不能为空"},
        {"invitation without receiver", schedule("b", "2016-05-01 14:30", false), "收件人不能为空"},
        {"vote with one valid option", vote("b", 1, true), "有效的投票选项不能少于2项"},
        {"vote without receiver", vote("b", 2, false), "收件人不能为空"},
        {"vote without body", vote("", 0, false), "内容不能为空"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = c.make();
        QSignalSpy tips(model.get(), &MessageComposeModel::tipRequested);
        model->send();
        // Exactly one tip, although several things may be missing: the first failure ends the
        // checks. Asserted because the next line reads it.
        ASSERT_EQ(tips.size(), 1);
        EXPECT_EQ(tips.first().first().toString(), QString::fromUtf8(c.expected));
    }
    // Requests still waiting in the event loop get their chance before the count, so that zero
    // means none was sent.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kPublish)), 0);
}

// The reply takes titleId from the previous message's thread, 50, and returnId from the message
// itself, 55. Another Re: is put in front even if the subject already has one.
TEST_F(ComposeModelTest, AReplyGoesToTheAuthorInItsThread)
{
    auto previous = std::make_shared<MessageVo>();
    previous->strID = "55";
    previous->strTitleID = "50";
    previous->strTitle = "Re:周报";
    previous->strAuthorID = "9";
    previous->strAuthorName = "刘一";
    previous->strTextContent = "原文";
    PublishMessageModel model;
    model.start(1, previous);
    EXPECT_EQ(model.subject(), "Re:Re:周报");
    EXPECT_EQ(model.names(MessageComposeModel::To), "刘一,");
    // The author is a chosen user, not just a name in the row, which is why the reply can be sent
    // without opening the picker.
    ASSERT_EQ(model.chosenUsers(MessageComposeModel::To).size(), 1);
    model.setBody("收到");

    const QJsonObject body = sent(model);
    EXPECT_EQ(body["titleId"], "50");
    EXPECT_EQ(body["returnId"], "55");
    EXPECT_EQ(body["streamContent"], "收到");
    EXPECT_EQ(body["streamReadShipList"].toArray().first()["receiverId"], "9");

    // Once the picker answers, the row is exactly its choice.
    model.setChosen(MessageComposeModel::To, {}, {user("3", "赵六")});
    // The author set by start() is replaced and not kept beside the new choice.
    EXPECT_EQ(model.names(MessageComposeModel::To), "赵六,");
}

TEST_F(ComposeModelTest, AForwardCarriesTheEscapedTextHtmlAndVote)
{
    auto previous = std::make_shared<MessageVo>();
    previous->strID = "77";
    previous->strTitle = "方案";
    previous->strAuthorName = "<i>陈</i>";
    // One character more than the 150 the preview keeps, so the text is cut and followed by "
    // ...".
    previous->strTextContent = QString(151, QChar(u'字'));
    previous->strHtmlContent = serverHtml("<p>原文</p>");
    previous->voteVo = std::make_shared<VoteVo>();
    // Without any vote the share has to come out as 0% and not divide by zero.
    previous->voteVo->nVoteTotal = 0;
    // Each text tries one way to break the HTML: a tag and an ampersand, a quote that would close
    // the src attribute, and %1, which QString::arg would take for a place to fill.
    previous->voteVo->aryVoteOption = {option("<b>A&B</b>", 0, "http://h/x.jpg\" onerror=\"x"),
                                       option("%1", 0)};

    PublishMessageModel model;
    model.start(2, previous);
    EXPECT_EQ(model.subject(), "Fw:方案");
    // A forward starts without receivers; unlike a reply it does not go to the author.
    EXPECT_TRUE(model.receivers(MessageComposeModel::To).isEmpty());
    // This line and the preview are plain text, so the markup in names and options stays as it is.
    // Escaping belongs to the published body alone.
    EXPECT_EQ(PublishMessageModel::forwardAuthorLine(*previous), " - 转自:<i>陈</i> ");
    const QString preview = PublishMessageModel::forwardPreview(*previous);
    EXPECT_TRUE(preview.startsWith(QString(150, QChar(u'字')) + " ...\n\n 投票信息:"))
        << preview.toStdString();
    EXPECT_TRUE(preview.contains("\n 1. <b>A&B</b>\n投票详情:  (0 票 / 0%)"));
    EXPECT_TRUE(preview.endsWith("\n总投票数 0"));

    model.setChosen(MessageComposeModel::To, {}, {user("7", "王五")});
    model.setBody("请看<script>");
    // The typed text and the options are escaped, while the previous message's HTML goes in
    // unchanged. The cut of the preview does not reach the body, and the second option has no
    // picture and so no img.
    const QJsonObject body = sent(model);
    EXPECT_EQ(body["parentId"], "77");
    EXPECT_EQ(body["streamContent"].toString(),
              "请看&lt;script&gt;<br><br><br><hr><p>原文</p>"
              "<br><br><span style=\"font-size:16px;font-weight: bold;\">投票信息:</span>"
              "<br>&nbsp;1.&nbsp;&lt;b&gt;A&amp;B&lt;/b&gt;<br>投票详情:  (0 票 / 0%)"
              "<br><img src=\"http://h/x.jpg&quot; onerror=&quot;x\" style=\"height:120px\">"
              "<br>&nbsp;2.&nbsp;%1<br>投票详情:  (0 票 / 0%)"
              "<br>总投票数&nbsp;0");
}

// What is typed is text in the message's HTML: no markup of it reaches a
// reader, and its line breaks stay.
TEST_F(ComposeModelTest, TypedTextGoesAsEscapedTextInEveryComposer)
{
    // Serves both the reply and the forward. It has neither vote nor invitation, so a forward adds
    // nothing beyond the HTML.
    auto previous = std::make_shared<MessageVo>();
    previous->strID = "55";
    previous->strAuthorID = "9";
    previous->strHtmlContent = serverHtml("<p>原文</p>");
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<MessageComposeModel>()> make;
        QString after; // what the body carries after the typed text
    };
    // Only the forward carries something after the typed text. The reply starts from the same
    // message but quotes nothing of it.
    const Case cases[] = {
        {"new message",
         [] {
             auto model = std::make_unique<PublishMessageModel>();
             model->start(0, nullptr);
             return model;
         },
         ""},
        {"reply",
         [previous] {
             auto model = std::make_unique<PublishMessageModel>();
             model->start(1, previous);
             return model;
         },
         ""},
        {"forward",
         [previous] {
             auto model = std::make_unique<PublishMessageModel>();
             model->start(2, previous);
             return model;
         },
         "<br><br><br><hr><p>原文</p>"},
        {"invitation",
         [] {
             auto model = std::make_unique<PublishScheduleModel>();
             model->chooseTime(QDateTime(QDate(2016, 5, 1), QTime(14, 30)));
             return std::unique_ptr<MessageComposeModel>(std::move(model));
         },
         ""},
    };
    for (const TypedInput &input : typedInputs()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + input.name);
            const auto model = c.make();
            // Gives the forward the receiver it lacks; the body set here is replaced on the next
            // line.
            fill(*model);
            model->setBody(input.typed);
            // What is sent must be the escaped input followed by the composer's own part, with
            // nothing between or after.
            EXPECT_EQ(sent(*model)["streamContent"].toString(), input.html + c.after);
        }
    }
}

// A reply that trickles in time for the idle timeout ends at the call's
// deadline: the send fails, is told, and the composer is no longer busy.
TEST_F(ComposeModelTest, ASendWhoseReplyTricklesEndsAtTheDeadline)
{
    // Shortened to 300 ms, so the call reaches its deadline within the test's wait.
    AppConfig::setOverride("net/call_deadline_ms", 300);
    server->on("POST", rest(kPublish), Reply::text("{", 200, "application/json").streamed(" ", -1, 20));
    PublishMessageModel model;
    model.start(0, nullptr);
    fill(model);
    QSignalSpy tips(&model, &MessageComposeModel::tipRequested);
    // Called directly and not through sent(), because the busy state has to be seen between the
    // start and the answer.
    model.send("M");
    EXPECT_TRUE(model.isBusy());
    WAIT_FOR(!tips.isEmpty());
    // Checked without a further wait: by the time the tip is out, the composer can be used again.
    EXPECT_FALSE(model.isBusy());
    EXPECT_EQ(tips.first().first().toString(), "服务器响应超时,请稍后再试");
}

TEST_F(ComposeModelTest, AForwardedInvitationListsItsRepliesEscaped)
{
    auto previous = std::make_shared<MessageVo>();
    previous->strID = "78";
    previous->strTitle = "聚餐";
    previous->strTextContent = "周五";
    previous->strHtmlContent = serverHtml("周五");
    previous->scheduleVo = std::make_shared<ScheduleVo>();
    previous->scheduleVo->strStartTime = "2026-03-02 18:00:00";
    previous->scheduleVo->strAddress = "A&B 餐厅";
    // Two people with the same answer share one line, joined by a comma and, unlike the receiver
    // names, with none at the end.
    previous->scheduleVo->aryUserJoinState = {reply(1, "张三"), reply(1, "<b>李四</b>"), reply(2, "王五"),
                                              reply(3, "赵六")};
    // The preview is plain text with line feeds; the HTML further down has the same lines with br,
    // fixed spaces and escaped names.
    const QString preview = PublishMessageModel::forwardPreview(*previous);
    EXPECT_EQ(preview, "周五\n\n邀请信息: \n开始时间: 2026-03-02 18:00:00\n地点: A&B 餐厅"
                       "\n确认参加: 张三,<b>李四</b>\n不能参加: 王五\n暂时待定: 赵六");
    // Nothing typed: the forward still has a body.
    const QString html = PublishMessageModel::forwardBody(QString(), *previous).text();
    EXPECT_EQ(
        html,
        "<br><br><br><hr>周五<br><br><span style=\"font-size:16px;font-weight: bold;\">邀请信息:</span>"
        "<br>开始时间:&nbsp;2026-03-02 18:00:00<br>地点:&nbsp;A&amp;B 餐厅"
        "<br>确认参加:&nbsp;张三,&lt;b&gt;李四&lt;/b&gt;<br>不能参加:&nbsp;王五<br>暂时待定:&nbsp;赵六");
}

// A forwarded vote shows the shares its message shows, equal counts alike.
TEST_F(ComposeModelTest, AForwardedVoteShowsTheSharesOfItsMessage)
{
    auto previous = std::make_shared<MessageVo>();
    previous->voteVo = std::make_shared<VoteVo>();
    // Three of eight are 37.5% and shown as 37%, two are 25%. The shares add up to 99, and the
    // missing point is not given to either of the equal options.
    previous->voteVo->nVoteTotal = 8;
    previous->voteVo->aryVoteOption = {option("周五", 3), option("周六", 3), option("周日", 2)};
    const QString preview = PublishMessageModel::forwardPreview(*previous);
    // Spans all three options in one text, so both equal counts are checked side by side.
    EXPECT_TRUE(preview.contains(
        "(3 票 / 37%)\n 2. 周六\n投票详情:  (3 票 / 37%)\n 3. 周日\n投票详情:  (2 票 / 25%)"))
        << preview.toStdString();
    const QString html = PublishMessageModel::forwardBody(QString(), *previous).text();
    EXPECT_TRUE(html.contains("(3 票 / 37%)")) << html.toStdString();
    EXPECT_TRUE(html.contains("(2 票 / 25%)")) << html.toStdString();
}

// The time is kept to the minute: the 45 seconds chosen are dropped, and the published text ends
// in :00.
TEST_F(ComposeModelTest, AnInvitationSendsItsTimeWithSecondsAndItsPlace)
{
    PublishScheduleModel model;
    fill(model);
    model.chooseTime(QDateTime(QDate(2016, 5, 1), QTime(14, 30, 45)));
    EXPECT_EQ(model.timeText(), "2016-05-01 14:30");
    EXPECT_EQ(model.time(), QDateTime(QDate(2016, 5, 1), QTime(14, 30)));

    const QJsonObject first = sent(model);
    EXPECT_EQ(first["schedule"]["startTimeFmt"], "2016-05-01 14:30:00");
    // A place that was never set is sent as an empty text; the key is there.
    EXPECT_EQ(first["schedule"]["place"], "");
    EXPECT_EQ(first["schedule"]["createBy"], "1234");

    model.setPlace("三楼");
    // The same model is sent a second time, as type D, and still has its subject, body, receiver
    // and time.
    const QJsonObject draft = sent(model, "D");
    EXPECT_EQ(draft["streamType"], "D");
    EXPECT_EQ(draft["schedule"]["place"], "三楼");

    // Text that is no time is accepted by the setter but gives an invalid time.
    model.setTimeText("明天");
    EXPECT_FALSE(model.time().isValid());
}

TEST_F(ComposeModelTest, ARowNearTheBottomScrollsTo80BelowTheTop)
{
    // Visible height 504 (568 - 64): the bottom 252 points start at 252.
    EXPECT_EQ(PublishScheduleModel::offsetForRow(398, 0, 504), 318);
    // A row exactly on the line does not scroll, and -1 says so. Only from beyond 252 on does the
    // offset become the row's position less 80.
    EXPECT_EQ(PublishScheduleModel::offsetForRow(252, 0, 504), -1);
    // The list is already scrolled by 200, so the row stands at 198 in the visible part, above the
    // line.
    EXPECT_EQ(PublishScheduleModel::offsetForRow(398, 200, 504), -1);
}

// An id is never given out twice: after 101 is removed the next two options get 102 and 103.
// Options are removed by position but written by id, so a late edit cannot land in another option.
TEST_F(ComposeModelTest, VoteOptionsKeepTheirIdsAndGoInOrder)
{
    PublishVoteModel model;
    ASSERT_EQ(model.options().size(), 2);
    EXPECT_EQ(model.options().at(0)->nOptionId, 100);
    EXPECT_EQ(model.options().at(1)->nOptionId, 101);
    model.removeOption(1);
    model.addOption();
    model.addOption();
    EXPECT_EQ(model.options().at(1)->nOptionId, 102);
    EXPECT_EQ(model.options().at(2)->nOptionId, 103);
    // Written in reverse, so the order sent below comes from the list and not from the order of
    // typing.
    model.setOptionText(102, "乙");
    model.setOptionText(100, "甲");
    EXPECT_EQ(model.options().at(1)->strOptionName, "乙");
    model.setVoteType(1);

    fill(model);
    const QJsonObject body = sent(model);
    EXPECT_EQ(body["vote"]["voteType"], 1);
    QStringList contents;
    for (const QJsonValue &o : body["vote"]["voteOptionList"].toArray())
        contents << o["content"].toString();
    // The empty third option goes too.
    EXPECT_EQ(contents, (QStringList{"甲", "乙", ""}));
}

TEST_F(ComposeModelTest, APictureOnlyOptionCountsAndARetryUploadsItAgain)
{
    server->on("POST", rest("upload"), Reply::json(QJsonArray{uploaded(5)}));
    // The replies are used one after the other: the first publish fails, the second succeeds.
    server->on("POST", rest(kPublish),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "失败"}}, 500), Reply::json(QJsonObject{})});
    PublishVoteModel model;
    fill(model);
    model.setOptionText(100, "文字");
    const QString local = picture("option.jpg");
    // Position 1 is the option with id 101; pictures are set by position, texts by id.
    model.setOptionPicture(1, local);
    // One option has only a text, the other only a picture, and each counts as valid.
    EXPECT_EQ(model.validOptionCount(), 2);

    QSignalSpy tips(&model, &MessageComposeModel::tipRequested);
    sent(model);
    EXPECT_EQ(tips.size(), 1);
    // After the failure the option still holds the local path and not the uploaded address, so the
    // retry has a file to upload again.
    EXPECT_EQ(model.options().at(1)->strImage, local);

    const QJsonObject body = sent(model);
    EXPECT_EQ(server->countOf(rest("upload")), 2);
    const QJsonArray options = body["vote"]["voteOptionList"].toArray();
    EXPECT_EQ(options.at(1)["content"], "");
    EXPECT_TRUE(options.at(1)["imageUrl"].toString().endsWith("img/5.jpg"));
    // Without a picture the key is left out, whereas an option without text sends an empty
    // content.
    EXPECT_FALSE(options.at(0).toObject().contains("imageUrl"));

    // Removing the picture deletes its file.
    model.setOptionPicture(1, QString());
    // The path in the option was the picture's only use, so clearing it removes the file and the
    // option no longer counts.
    EXPECT_FALSE(QFileInfo::exists(local));
    EXPECT_EQ(model.validOptionCount(), 1);
}

// Removing the middle one of three shows both effects: its own file is gone, and c.jpg moves up to
// position 1.
TEST_F(ComposeModelTest, RemovingAPictureDeletesItsFileAndClosesTheGap)
{
    PublishMessageModel model;
    const QStringList paths{picture("a.jpg"), picture("b.jpg"), picture("c.jpg")};
    for (const QString &path : paths)
        model.addPicture(path);
    model.removePicture(1);
    EXPECT_FALSE(QFileInfo::exists(paths.at(1)));
    EXPECT_EQ(model.pictures(), (QStringList{paths.at(0), paths.at(2)}));
}

// The longer side becomes 1024 and the other keeps the proportion: 2000 × 1024 / 3000 is 682.7,
// rounded to 683. A picture 3000 wide but 1000 high stays whole, since only one side is large.
TEST(ComposePicturesTest, OnlyPicturesLargeBothWaysAreReduced)
{
    const struct
    {
        QSize in, out;
    } cases[] = {{{3000, 2000}, {1024, 683}},
                 {{3000, 1000}, {3000, 1000}},
                 {{800, 600}, {800, 600}},
                 {{1201, 1201}, {1024, 1024}}};
    for (const auto &c : cases) {
        QImage image(c.in, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_EQ(ComposePictures::reduced(image).size(), c.out) << c.in.width() << "x" << c.in.height();
    }
}

// Stored directly after one another, so a name made from the second alone would let the second
// picture overwrite the first. An image that is null is not stored and gives an empty path.
TEST(ComposePicturesTest, PicturesStoredInOneSecondGetTheirOwnNames)
{
    QTemporaryDir dir;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString first = ComposePictures::storeIn(dir.path(), image);
    const QString second = ComposePictures::storeIn(dir.path(), image);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(QImage(second).isNull());
    EXPECT_TRUE(ComposePictures::storeIn(dir.path(), QImage()).isEmpty());
}
