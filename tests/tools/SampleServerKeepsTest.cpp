// What users post to the sample server is kept and read back, and what it
// does not know it says so.
#include "SampleServerFixture.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleServer;

namespace {

// Opens what the lists offer the way a reader would: shares with their snapshot and comments,
// notices by their target, chat sessions with their history. The people met on the way are
// gathered in one set and looked up at the end, so somebody who appears in many places is asked
// for once.
TEST_F(SampleServerTest, ListsEndAndEveryListedRecordHasItsDetail)
{
    logIn(server.loginName(), server.password());
    struct List
    {
        const char *path;
        QJsonObject body;
        enum { Shares, Users, Notices } kind;
    };
    // The same path can stand here more than once with another body, since the body selects the
    // records. The kind tells the loop below how to open a row; a new list needs the kind that
    // fits its records.
    const QList<List> lists = {
        {"mobile/3.0/home/list", {}, List::Shares},
        {"mobile/3.0/home/list", {{"type", "vote"}}, List::Shares},
        {"mobile/3.0/home/attention/list", {}, List::Shares},
        {"mobile/3.0/home/store/list", {{"userId", "1001"}}, List::Shares},
        {"mobile/blog/blogs", {{"createBy", "1002"}}, List::Shares},
        {"mobile/3.0/home/mention/list", {{"userId", "1003"}}, List::Shares},
        {"mobile/blog/fuzzyBlogs", {{"queryName", QStringLiteral("书")}}, List::Shares},
        {"mobile/webUser/getAttentionListByPage", {{"id", "1001"}}, List::Users},
        {"mobile/webUser/fans", {{"id", "1001"}}, List::Users},
        {"mobile/webUser/userLists", {}, List::Users},
        {"mobile/3.0/user/suggest/attention", {}, List::Users},
        {"mobile/remind/query", {{"type", 11}}, List::Notices},
        {"mobile/remind/query", {{"type", 12}}, List::Notices},
        {"mobile/remind/query", {{"type", 14}}, List::Notices},
    };
    QSet<QString> users;
    for (const List &list : lists) {
        SCOPED_TRACE(list.path);
        const QList<QJsonObject> records = allPages(rest(QLatin1String(list.path)), list.body);
        // An empty list would pass the loop below without checking anything, so it counts as a
        // failure.
        EXPECT_FALSE(records.isEmpty());
        for (const QJsonObject &record : records) {
            const QString id = record[QStringLiteral("id")].toVariant().toString();
            if (list.kind == List::Shares) {
                const QJsonObject detail = get(shareDetail(record)).toObject();
                // The detail must carry the id of the row that led to it, so a route that answers
                // with some other share is noticed.
                EXPECT_EQ(detail[QStringLiteral("id")].toVariant().toString(), id);
                // Sharing it out asks for its snapshot.
                const QJsonValue snapshot = post(
                    rest(QStringLiteral("mobile/snapshot/snapshot")),
                    {{QStringLiteral("targetId"), id}, {QStringLiteral("targetType"), QStringLiteral("B")}});
                EXPECT_FALSE(snapshot[QStringLiteral("link")].toString().isEmpty());
                // Authors and commenters are only collected here; their profiles are checked after
                // all lists and chats have been read.
                users.insert(record[QStringLiteral("createBy")].toVariant().toString());
                const QJsonObject comments = post(rest(QStringLiteral("mobile/blogComment/commentList")),
                                                  {{QStringLiteral("blogId"), id}})
                                                 .toObject();
                for (const QJsonValue &comment : comments[QStringLiteral("content")].toArray())
                    users.insert(comment[QStringLiteral("userId")].toVariant().toString());
            } else if (list.kind == List::Users) {
                users.insert(id);
            } else {
                // A notice opens a share, a question or a profile by its subclass.
                const int sub = record[QStringLiteral("subclass")].toInt();
                const QString ref = record[QStringLiteral("refId")].toVariant().toString();
                // Subclasses 30 to 32 open refId as a share, 33 as a question and 39 as a user,
                // who joins the set. A notice of another subclass passes without a check. For
                // example, subclass 33 with refId "12" must open a question whose id reads 12.
                if (sub >= 30 && sub <= 32)
                    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/") + ref))[QStringLiteral("id")].toInt(),
                              ref.toInt());
                else if (sub == 33)
                    EXPECT_EQ(
                        get(rest(QStringLiteral("mobile/3.0/question/") + ref))[QStringLiteral("id")].toInt(),
                        ref.toInt());
                else if (sub == 39)
                    users.insert(ref);
            }
        }
    }
    // Reporting an author first asks for the reasons.
    EXPECT_FALSE(get(rest(QStringLiteral("query/dict/list?type=REPORT_REASON"))).toArray().isEmpty());
    // The top shares, the chat sessions and what they open.
    for (const QJsonValue &share : get(rest(QStringLiteral("mobile/3.0/home/top"))).toArray())
        EXPECT_TRUE(get(shareDetail(share.toObject())).isObject());
    // A group session is identified by its "to" field and a single chat by fromRefId, so the two
    // kinds take different fields into their requests.
    const QJsonArray sessions = get(chat(QStringLiteral("historySession"))).toArray();
    EXPECT_FALSE(sessions.isEmpty());
    for (const QJsonValue &session : sessions) {
        if (session[QStringLiteral("isGroup")].toBool()) {
            const QJsonObject group = post(chat(QStringLiteral("getGroup")),
                                           {{QStringLiteral("id"), session[QStringLiteral("to")]}})
                                          .toObject();
            EXPECT_FALSE(group[QStringLiteral("members")].toArray().isEmpty());
            const QJsonArray history =
                post(chat(QStringLiteral("findGMessage")),
                     {{QStringLiteral("id"), session[QStringLiteral("to")]}, {QStringLiteral("pageNum"), 1}})
                    .toArray();
            EXPECT_FALSE(history.isEmpty()) << session[QStringLiteral("to")].toString().toStdString();
            // A group has no single peer to look up, so the whisper settings and the single
            // history below do not apply to it.
            continue;
        }
        const QString peer = session[QStringLiteral("fromRefId")].toVariant().toString();
        // The peer joins the people whose profiles are checked at the end, as the other side of a
        // chat must have a profile too.
        users.insert(peer);
        EXPECT_FALSE(post(chat(QStringLiteral("getWhisperSet")),
                          {{QStringLiteral("refId"), peer}})[QStringLiteral("nickName")]
                         .toString()
                         .isEmpty());
        EXPECT_FALSE(post(chat(QStringLiteral("findSMessage")),
                          {{QStringLiteral("refId"), peer}, {QStringLiteral("pageNum"), 1}})
                         .toArray()
                         .isEmpty())
            << peer.toStdString();
    }
    // A record without an author or user field adds an empty string to the set. It names nobody,
    // and asking for it would send a detail path with no id.
    users.remove(QString());
    // as_const keeps the range loop from detaching the Qt container.
    for (const QString &id : std::as_const(users))
        EXPECT_EQ(userDetail(id)[QStringLiteral("id")].toVariant().toString(), id);
}

// Posts a comment and a reply through the app's own provider calls, then reads them back in three
// ways: the reply to the post, the comment list and the counter on the share.
TEST_F(SampleServerTest, ACommentAndAReplyAreKeptAsTyped)
{
    logIn(server.loginName(), server.password());
    // Taken before anything is posted, so the later check rests on the difference and not on how
    // many comments the sample data has.
    const int before = get(rest(QStringLiteral("mobile/blog/1")))[QStringLiteral("commentCount")].toInt();
    InfoAnswers comment;
    // The empty first argument makes this a comment on share 1 itself; the reply further down
    // passes the id of its parent there.
    ServerProvider::addComment(QString(), QStringLiteral("1"), Html::typed(QStringLiteral("路线图发我一份")),
                               QStringLiteral("blog"), written(comment.block()));
    ASSERT_TRUE(comment.wait());
    ASSERT_TRUE(comment.info->bSuccess) << comment.info->strErrorMsg.toStdString();
    const auto added = listOf<CommentVo>(comment.info->data);
    // The size is asserted before first() is used, which needs a list that is not empty.
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->strContent, QStringLiteral("路线图发我一份"));
    EXPECT_EQ(added.first()->strUserID, QStringLiteral("1001"));

    InfoAnswers reply;
    // The parent 301 is a comment from the sample data, not the one just added, so the reply and
    // the new comment do not depend on each other.
    ServerProvider::addComment(QStringLiteral("301"), QStringLiteral("1"),
                               Html::typed(QStringLiteral("同感")), QStringLiteral("blog"),
                               written(reply.block()));
    ASSERT_TRUE(reply.wait());
    ASSERT_TRUE(reply.info->bSuccess);

    InfoAnswers list;
    ServerProvider::getCommentList(QStringLiteral("1"), QStringLiteral("blog"), QString(), false, 1,
                                   list.block());
    ASSERT_TRUE(list.wait());
    const auto comments = listOf<CommentVo>(list.info->data);
    // Guards the two at() calls below; the list may hold older comments after these two.
    ASSERT_GE(comments.size(), 2);
    // Newest first: the reply, then the comment.
    EXPECT_EQ(comments.at(0)->strContent, QStringLiteral("同感"));
    EXPECT_EQ(comments.at(0)->strparentId, QStringLiteral("301"));
    // The post sent only the parent's id, so the name has to be looked up from comment 301 and its
    // author.
    EXPECT_EQ(comments.at(0)->strParentUserName, QStringLiteral("王强"));
    EXPECT_EQ(comments.at(1)->strContent, QStringLiteral("路线图发我一份"));
    // A reply counts like a comment: a counter that stood at 3 must now read 5.
    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/1")))[QStringLiteral("commentCount")].toInt(), before + 2);

    // A fresh server starts from the sample data again.
    SampleServer fresh;
    // The second server loads the same directory while the first still holds the two new records.
    // Its smaller count shows that posting changes the running store and not the data on disk.
    ASSERT_TRUE(fresh.load(QStringLiteral(KERAV_SAMPLE_DATA)));
    EXPECT_EQ(fresh.store().records(QStringLiteral("comments")).size() + 2,
              server.store().records(QStringLiteral("comments")).size());
}

// Each action is followed by a read through another route, so a reply that merely claims success
// is not enough. The steps use different shares, which keeps one from disturbing the next.
TEST_F(SampleServerTest, VotesPraiseCollectionsAndFollowsAreKept)
{
    logIn(server.loginName(), server.password());
    InfoAnswers vote;
    // The call names the vote (40) and the chosen option (41), while the detail below is asked for
    // by the share (4) that carries the vote.
    ServerProvider::operateVote(QStringLiteral("40"), {41}, 0, written(vote.block()));
    ASSERT_TRUE(vote.wait());
    ASSERT_TRUE(vote.info->bSuccess) << vote.info->strErrorMsg.toStdString();
    InfoAnswers detail;
    ServerProvider::getShareDetailBlog(QStringLiteral("4"), QStringLiteral("vote"), detail.block());
    ASSERT_TRUE(detail.wait());
    const auto share = recordOf<BlogVo>(detail.info->data);
    // Both pointers are asserted first, since the checks below read through them.
    ASSERT_TRUE(share && share->voteVo);
    EXPECT_TRUE(share->voteVo->bAlreadVote);
    ASSERT_FALSE(share->voteVo->aryVoteOption.isEmpty());
    EXPECT_TRUE(share->voteVo->aryVoteOption.first()->bAlreadyVote);
    // Its four voters and the account.
    EXPECT_EQ(share->voteVo->aryVoteOption.first()->nCount, 5);
    InfoAnswers again;
    // The second try picks another option, 42, so it shows that a further vote is refused even
    // when the choice is new.
    ServerProvider::operateVote(QStringLiteral("40"), {42}, 0, written(again.block()));
    ASSERT_TRUE(again.wait());
    EXPECT_FALSE(again.info->bSuccess);

    // Praise goes on and off; the praise list follows.
    InfoAnswers praise;
    // The same call switches praise on and off. Switching on answers with a non-empty value, and
    // switching off, on the second call, answers with an empty one.
    ServerProvider::praiseBlog(QStringLiteral("3"), QStringLiteral("blog"), written(praise.block()));
    ASSERT_TRUE(praise.wait());
    EXPECT_FALSE(praise.info->data.toString().isEmpty());
    // What is tested is whether the key is there, not its value: a mentionId sent as null after
    // praise is taken back would still fail the later check.
    EXPECT_TRUE(get(rest(QStringLiteral("mobile/blog/3"))).toObject().contains(QStringLiteral("mentionId")));
    const QJsonArray praisers = post(rest(QStringLiteral("mobile/blog/mention/users")),
                                     {{QStringLiteral("id"), QStringLiteral("3")}})[QStringLiteral("content")]
                                    .toArray();
    // Looks for the account anywhere in the list, so the order of those who praised is left open.
    EXPECT_TRUE(std::any_of(praisers.begin(), praisers.end(),
                            [](const QJsonValue &u) { return u[QStringLiteral("id")].toInt() == 1001; }));
    InfoAnswers unpraise;
    // Must come after the checks above, as this second call undoes the praise they look for.
    ServerProvider::praiseBlog(QStringLiteral("3"), QStringLiteral("blog"), written(unpraise.block()));
    ASSERT_TRUE(unpraise.wait());
    EXPECT_TRUE(unpraise.info->data.toString().isEmpty());
    EXPECT_FALSE(get(rest(QStringLiteral("mobile/blog/3"))).toObject().contains(QStringLiteral("mentionId")));

    // Collecting share 8 puts it on the collection list.
    post(rest(QStringLiteral("mobile/store/create")),
         {{QStringLiteral("refId"), QStringLiteral("8")}, {QStringLiteral("refType"), QStringLiteral("1")}});
    // Reads the flag on the share's own detail; the collection list itself is not asked for here.
    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/8")))[QStringLiteral("hasStore")].toInt(), 1);

    // Following user 1009 shows in the follow list and the profile.
    InfoAnswers follow;
    ServerProvider::attentionUserAction(true, QStringLiteral("1009"), written(follow.block()));
    ASSERT_TRUE(follow.wait());
    ASSERT_TRUE(follow.info->bSuccess);
    EXPECT_EQ(userDetail(QStringLiteral("1009"))[QStringLiteral("isFollow")].toInt(), 1);
    // The follow list may run over several pages and the new entry may stand on any of them, so
    // all pages are gathered before the search.
    const QList<QJsonObject> followed =
        allPages(rest(QStringLiteral("mobile/webUser/getAttentionListByPage")),
                 {{QStringLiteral("id"), QStringLiteral("1001")}});
    EXPECT_TRUE(std::any_of(followed.begin(), followed.end(),
                            [](const QJsonObject &u) { return u[QStringLiteral("id")].toInt() == 1009; }));
}

// Sends a text and then a picture to user 1002 and reads the conversation back after each. The
// same message object serves both sends, so fields left from the first must be changed before the
// second.
TEST_F(SampleServerTest, ChatMessagesAreKeptAndVoiceClipsReadAsTheAppReadsThem)
{
    logIn(server.loginName(), server.password());
    auto message = std::make_shared<SendChatVo>();
    message->strOtherVestID = QStringLiteral("1002");
    message->strOtherVestNodeID = QStringLiteral("node-1002");
    message->strStreamContent = QStringLiteral("明天见");
    message->nContentType = ChatContentTypeText;
    InfoAnswers sent;
    ServerProvider::sendSingleChat(message, written(sent.block()));
    ASSERT_TRUE(sent.wait());
    ASSERT_TRUE(sent.info->bSuccess) << sent.info->strErrorMsg.toStdString();

    InfoAnswers history;
    ServerProvider::getSingleHistoryChatList(QStringLiteral("1002"), 0, 1, history.block());
    ASSERT_TRUE(history.wait());
    const auto messages = listOf<ChatContentVo>(history.info->data);
    ASSERT_FALSE(messages.isEmpty());
    // The history ends with the newest message, so the one just sent is last, and its sender is
    // the logged-in account 1001.
    EXPECT_EQ(messages.last()->strContent, QStringLiteral("明天见"));
    EXPECT_EQ(messages.last()->strVestId, QStringLiteral("1001"));
    // This test sends no voice message, so the clip found here comes from the sample data.
    const auto voice = std::find_if(messages.begin(), messages.end(),
                                    [](const auto &m) { return m->nContentType == ChatContentTypeAudio; });
    // Asserted before the iterator is read, since the end iterator must not be dereferenced.
    ASSERT_NE(voice, messages.end());
    EXPECT_EQ((*voice)->strContent, QStringLiteral("8"));
    EXPECT_TRUE((*voice)->strFileURL.endsWith(QLatin1String(".amr")));

    const QJsonArray sessions = get(chat(QStringLiteral("historySession"))).toArray();
    ASSERT_FALSE(sessions.isEmpty());
    // The new text on the first session shows two things: the conversation written to last stands
    // in front, and its preview follows the latest message.
    EXPECT_EQ(sessions.first()[QStringLiteral("contentText")].toString(), QStringLiteral("明天见"));

    // A picture goes up, and the conversation shows the very bytes sent.
    QTemporaryDir dir;
    // The picture lives in a temporary directory, which is deleted with everything in it when dir
    // goes out of scope.
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The encoded file is kept, not the pixels. The later comparison is byte for byte, so a
    // picture that was encoded anew on the way would fail even if it looked the same.
    const QByteArray bytes = file.readAll();
    // Turns the text message into a picture message; without the clear() the text of the first
    // send would still be in it.
    message->nContentType = ChatContentTypeImage;
    message->strFilePath = picture;
    message->strStreamContent.clear();
    InfoAnswers sentPicture;
    ServerProvider::sendSingleChat(message, written(sentPicture.block()));
    ASSERT_TRUE(sentPicture.wait());
    ASSERT_TRUE(sentPicture.info->bSuccess) << sentPicture.info->strErrorMsg.toStdString();
    InfoAnswers again;
    ServerProvider::getSingleHistoryChatList(QStringLiteral("1002"), 0, 1, again.block());
    ASSERT_TRUE(again.wait());
    const auto latest = listOf<ChatContentVo>(again.info->data);
    ASSERT_FALSE(latest.isEmpty());
    // Asserted before the address is used, because a last message of another type would not be the
    // picture sent.
    ASSERT_EQ(latest.last()->nContentType, ChatContentTypeImage);
    QNetworkAccessManager manager;
    // A plain manager without the app's cookies fetches the picture, so its address must answer
    // without a session. The reply is declared after the manager and is therefore destroyed before
    // it.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(latest.last()->strImgURL))));
    ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
    EXPECT_EQ(reply->readAll(), bytes);
}

// Runs three tries with one phone number, then logs in as the new user. The tries build on each
// other and cannot be reordered, since the third needs the account that the second creates.
TEST_F(SampleServerTest, ARegisteredUserLogsIn)
{
    const auto newcomer = std::make_shared<UserVo>();
    newcomer->strLoginAccount = QStringLiteral("13900000001");
    newcomer->strPhoneNumber = QStringLiteral("13900000001");
    newcomer->strPassword = QStringLiteral("secret1");
    newcomer->strUserName = QStringLiteral("新人");
    newcomer->strRealName = QStringLiteral("高新");
    newcomer->strDepartmentId = QStringLiteral("12");
    struct Try
    {
        QString code;
        // Whether the number is already in use before this try, and so what the phone check must
        // find.
        bool taken;
        bool registers;
    };
    // A wrong code registers nobody and leaves the number free; the right code registers; the same
    // code once more fails because the number is now taken.
    for (const Try &t :
         {Try{QStringLiteral("000000"), false, false}, Try{QStringLiteral("123456"), false, true},
          Try{QStringLiteral("123456"), true, false}}) {
        newcomer->strIdentifyCode = t.code;
        InfoAnswers check;
        ServerProvider::checkPhone(newcomer->strPhoneNumber, check.block());
        ASSERT_TRUE(check.wait());
        // The answer is text and says whether the number is free: "true" while it can still be
        // registered, "false" once it is taken.
        EXPECT_EQ(check.info->data.toString(), t.taken ? QStringLiteral("false") : QStringLiteral("true"));
        InfoAnswers registered;
        ServerProvider::registerUserAction(newcomer, written(registered.block()));
        ASSERT_TRUE(registered.wait());
        EXPECT_EQ(registered.info->bSuccess, t.registers) << t.code.toStdString();
    }
    logIn(newcomer->strLoginAccount, newcomer->strPassword);
    const QJsonObject user = userDetail(Common::getCurrentUserVo()->strUserID);
    EXPECT_EQ(user[QStringLiteral("userName")].toString(), QStringLiteral("新人"));
    // Registration sent only the department id 12, so the name here must come from the
    // department's record.
    EXPECT_EQ(user[QStringLiteral("departmentName")].toString(), QStringLiteral("青禾贸易有限公司"));
    // The profile is built from a record that was given a password, and that field must not go out
    // with it.
    EXPECT_FALSE(user.contains(QStringLiteral("password")));

    // What the newcomer posts carries the newcomer's name.
    InfoAnswers comment;
    // The comment carries no author name; it has to come from the account of the session opened by
    // the login above.
    ServerProvider::addComment(QString(), QStringLiteral("2"), Html::typed(QStringLiteral("大家好")),
                               QStringLiteral("blog"), written(comment.block()));
    ASSERT_TRUE(comment.wait());
    const auto added = listOf<CommentVo>(comment.info->data);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->strUserName, QStringLiteral("新人"));
}

// Covers both ways of not being found: a path no route knows, and known routes asked for a share
// or a user that does not exist.
TEST_F(SampleServerTest, UnknownPathsAndRecordsAnswer404AndTheLogSaysSo)
{
    QStringList logged;
    // The hook is set before the first request, so the log holds the three requests made here and
    // can be compared as a whole.
    server.onRequest = [&logged](const QString &method, const QString &path, int status) {
        logged << QStringLiteral("%1 %2 %3").arg(method, path).arg(status);
    };
    QNetworkAccessManager manager;
    for (const char *path :
         {"kvr/mobile/nothing/here", "kvr/mobile/blog/999", "kvr/mobile/webUser/userDetail/42"}) {
        // The requests carry a session, so a refusal for want of a login cannot stand in for the
        // 404.
        std::unique_ptr<QNetworkReply> reply(manager.get(signedIn(QUrl(server.baseUrl(path)))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404) << path;
        // The body can still be read after an error status, and it must be JSON with a text in
        // msg.
        EXPECT_FALSE(QJsonDocument::fromJson(reply->readAll())[QStringLiteral("msg")].toString().isEmpty())
            << path;
    }
    // The order is fixed because the loop waits for one reply before it sends the next. The logged
    // path starts with a slash, although baseUrl is given it without one.
    EXPECT_EQ(logged, QStringList({QStringLiteral("GET /kvr/mobile/nothing/here 404"),
                                   QStringLiteral("GET /kvr/mobile/blog/999 404"),
                                   QStringLiteral("GET /kvr/mobile/webUser/userDetail/42 404")}));
}

// A path is shown on one line of the log, with characters that could break the line or change how
// it displays written out as escapes. Ordinary text in any script stays readable.
TEST(SampleLog, ControlCharactersAreEscaped)
{
    // A newline becomes a backslash and an n, and a real backslash is doubled, so the two stay
    // distinct in the log. The emoji is a complete surrogate pair and stays, while half a pair is
    // escaped. The literal before "31m" is split because a hex escape takes in as many hex digits
    // as follow, and 3 and 1 would join it.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("/kvr/plain/路径"), QStringLiteral("/kvr/plain/路径")},
        {QStringLiteral("/a\nb\r\tc"), QStringLiteral("/a\\nb\\r\\tc")},
        {QStringLiteral("/\x1b[2J"), QStringLiteral("/\\x1b[2J")},
        {QStringLiteral("/a\\nb"), QStringLiteral("/a\\\\nb")},
        {QString::fromUtf8("/\xe2\x80\xae"
                           "gpj.exe"),
         QStringLiteral("/\\u{202e}gpj.exe")},
        {QString::fromUtf8("/\xc2\x9b"
                           "31m"),
         QStringLiteral("/\\x9b31m")},
        {QString::fromUtf8("/\xf0\x9f\x98\x80"), QString::fromUtf8("/\xf0\x9f\x98\x80")},
        {QStringLiteral("/") + QChar(0xd800), QStringLiteral("/\\u{d800}")},
    };
    for (const auto &[raw, shown] : cases)
        EXPECT_EQ(SampleServer::printable(raw), shown) << raw.toStdString();
}

} // namespace
