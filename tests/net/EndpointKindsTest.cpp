// Every endpoint has a kind, every send states one, and a write runs to its
// end when its screen has gone.
#include "support/EndpointKinds.h"
#include "support/NetTest.h"

#include "core/model/GroupVo.h"
#include "core/model/SendChatVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ServerProviderAlbum.h"
#include "net/provider/ServerProviderChat.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderGroup.h"
#include "net/provider/ServerProviderLottery.h"
#include "net/provider/ServerProviderMessage.h"
#include "net/provider/ServerProviderPublish.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <type_traits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// A send takes an endpoint's address and a call of the same kind; a bare
// block states nothing, a plain text is no endpoint's, and a call of the
// other kind does not compile.
template <class URL, class Call>
concept Sendable = requires(const URL &url, const Call &call)
{
    // The requires-expression is only checked for whether it compiles, so nothing is sent. It
    // turns a call that must not compile into a false value, which the asserts below can test.
    ServerProvider::getFromServer(url, call);
};
// The conversion goes one way. A stated call can be handed to code that wants a plain block, but a
// plain block cannot become a stated call, so a caller cannot leave the kind out by accident.
static_assert(!std::is_convertible_v<ServerResultBlock, StatedCall>);
static_assert(std::is_convertible_v<StatedCall, ServerResultBlock>);
static_assert(Sendable<ReadURL, ReadingCall> && Sendable<WriteURL, WritingCall>);
// The pairs that must be refused, each swapping one side of a pair accepted above. Without them, a
// new implicit conversion would let a write be sent as a read and the accepted pairs would still
// compile.
static_assert(!Sendable<WriteURL, ReadingCall> && !Sendable<ReadURL, WritingCall>);
static_assert(!Sendable<ReadURL, ServerResultBlock> && !Sendable<QString, ReadingCall>);
// An address type must not come from plain text or from the other kind's address, or the kind
// could be lost before the send is reached.
static_assert(!std::is_convertible_v<QString, ReadURL> && !std::is_convertible_v<WriteURL, ReadURL>);

// The macro table and the list are compared both ways: first every table entry is looked up in the
// list, then the list is walked for duplicates and for names the table lacks. An endpoint added to
// one place only fails in one of the two loops.
TEST(EndpointKindsTest, EveryEndpointIsListedWithItsKindAndNothingElseIs)
{
    // The names are kept as a set beside the hash so that the second loop can ask whether a getter
    // exists without regard to its kind.
    QSet<QString> table;
    QHash<QString, CallKind> declared;
// Expanded once for each row of the endpoint table. The getter becomes its own name as text and
// the kind is pasted after CallKind::, so a row with an unknown kind does not compile. The base
// and path columns are not used here.
#define KERAV_ENDPOINT_NAME(getter, base, kind, path)                                                        \
    table.insert(QStringLiteral(#getter));                                                                   \
    declared.insert(QStringLiteral(#getter), CallKind::kind);
    KERAV_SERVER_ENDPOINTS(KERAV_ENDPOINT_NAME)
#undef KERAV_ENDPOINT_NAME
    for (const QString &getter : table) {
        // The lookup gives an optional. An unlisted getter fails this check and the next one too,
        // since an empty optional equals no kind; the first message tells that case from a wrong
        // kind.
        EXPECT_TRUE(endpointKind(getter).has_value()) << "unclassified endpoint " << getter.toStdString();
        EXPECT_EQ(endpointKind(getter), declared.value(getter))
            << "declared with another kind than listed: " << getter.toStdString();
    }
    QSet<QString> listed;
    for (const auto &[getter, kind, method] : endpointKinds()) {
        // An entry may leave its method empty; otherwise it must be spelled exactly GET or POST,
        // in capitals.
        EXPECT_TRUE(method.isEmpty() || method == QLatin1String("GET") || method == QLatin1String("POST"))
            << getter.toStdString();
        EXPECT_FALSE(listed.contains(getter)) << "listed twice: " << getter.toStdString();
        listed.insert(getter);
        // Getters with these two prefixes may stand in the list without a row in the table, so
        // they are not looked up there. A misspelt name that still begins this way is not caught
        // by this check.
        if (!getter.startsWith(QLatin1String("getUpload")) &&
            !getter.startsWith(QLatin1String("getFormUpload")))
            EXPECT_TRUE(table.contains(getter)) << "no such endpoint: " << getter.toStdString();
    }
}

// Each row gives an address, a method and the kind the sender claims, and says whether the three
// agree. The rows come in contrasting groups, so that a judge accepting everything or refusing
// everything would fail.
TEST(EndpointKindsTest, ASentURLIsJudgedByItsLongestEndpoint)
{
    // No fixture sets up the addresses for this test, so this comes before the getters that build
    // the table below.
    ServerURL::initServerURL();
    struct Case
    {
        QString url;
        const char *method;
        CallKind kind;
        // True when the judge must find nothing wrong, that is, when it returns an empty text.
        bool agrees;
    };
    // Put after the path in the chat rows, since a chat address is judged with this text at its
    // end and not as the bare endpoint.
    const QString session = ServerURL::getFormatChatSessionID();
    const QList<Case> cases{
        {ServerURL::appendPath(ServerURL::getShareDetailBlog(), "5"), "GET", CallKind::Read, true},
        // "mobile/blog" starts "mobile/blog/delete": the longer one decides.
        {ServerURL::appendPath(ServerURL::getDeleteShareArticleURL(), "5"), "GET", CallKind::Read, false},
        {ServerURL::appendPath(ServerURL::getDeleteShareArticleURL(), "5"), "GET", CallKind::Write, true},
        {ServerURL::getEditUserInfoURL(), "POST", CallKind::Read, false},
        {ServerURL::appendQueryValue(ServerURL::getCheckLoginPhoneServerURL(), "138"), "GET", CallKind::Read,
         true},
        {ServerURL::getFormUploadFileURL(), "POST", CallKind::Read, false},
        {ServerURL::getServerURL() + "meeting/sign/in/42", "POST", CallKind::Write, true},
        // A chat send and a message's fetch share their address: the method
        // tells them apart, so a send made as a read fails, and so does a
        // fetch made as a write.
        {ServerURL::getSendSingleChatURL() + session, "POST", CallKind::Write, true},
        {ServerURL::getSendSingleChatURL() + session, "POST", CallKind::Read, false},
        {ServerURL::getSendGroupChatURL() + session, "POST", CallKind::Read, false},
        {ServerURL::appendPath(ServerURL::getSingleChatConByCIdURL(), "m1") + session, "GET", CallKind::Read,
         true},
        {ServerURL::appendPath(ServerURL::getGroupChatConByCIdURL(), "m1") + session, "GET", CallKind::Write,
         false},
        // A method no endpoint of the address takes.
        {ServerURL::getEditUserInfoURL(), "GET", CallKind::Write, false},
    };
    // The judge answers with a text, empty for agreement, so emptiness is compared with the
    // expected flag. For the share delete address sent as a read the text must not be empty, which
    // matches agrees being false.
    for (const Case &c : cases)
        EXPECT_EQ(sentKindMismatch(c.url, QLatin1String(c.method), c.kind).isEmpty(), c.agrees)
            << c.method << ' ' << c.url.toStdString() << ' '
            << (c.kind == CallKind::Write ? "write" : "read");
}

// The writes whose screens let the user leave mid-request: each is sent as a
// write, reaches the server once although its context has gone, and its
// answer goes to the handler of left writes once.
class LeftWriteTest : public NetTest
{
protected:
    // The tests install a handler and a watcher that capture their local variables by reference,
    // and those variables are gone once the test body returns. Both are therefore dealt with here,
    // before the base class tears down, or a late answer could write to a dead counter.
    void TearDown() override
    {
        ServerResultBlock::setLeftWriteHandler({});
        watchSentKinds();
        NetTest::TearDown();
    }
};

// Runs every write through the same steps: script the answer, start the call under a context,
// destroy the context, then count what reached the server, the handler and the screen's own block.
TEST_F(LeftWriteTest, AWriteRunsToItsEndWhenItsContextGoes)
{
    using Start = std::function<void(ServerResultBlock)>;
    // The url serves only to script and count requests on the fake server; the call in start
    // builds its own address. The two must name the same path, or the server's count stays at
    // zero.
    struct Case
    {
        const char *name;
        QString url;
        Start start;
    };
    // Shared by the group create and group edit rows, which capture the pointer by value, so the
    // object lives as long as the table.
    const auto group = std::make_shared<GroupVo>();
    group->strGroupID = "8";
    const auto user = std::make_shared<UserVo>();
    user->strLoginAccount = "li";
    // Ids inside an address must match the arguments of the call beside it. Follow, for example,
    // scripts the address ending in user 9 and passes "9", while the star rows append "3" and then
    // "1" in the order of their arguments.
    const QList<Case> cases{
        {"profile edit", ServerURL::getEditUserInfoURL(),
         [](auto b) {
             ServerProvider::updateUserInfoByDictionary(QJsonObject{{"signature", "x"}}, written(b));
         }},
        {"password edit", ServerURL::getEditUserPasswordURL(),
         [](auto b) { ServerProvider::editUserPassword("1", "new", "old", written(b)); }},
        {"registration", ServerURL::getRegisterUserURL(),
         [user](auto b) { ServerProvider::registerUserAction(user, written(b)); }},
        {"share delete", ServerURL::appendPath(ServerURL::getDeleteShareArticleURL(), "5"),
         [](auto b) { ServerProvider::deleteShareArticle("5", written(b)); }},
        {"comment delete", ServerURL::appendPath(ServerURL::getDeleteComment(), "7"),
         [](auto b) { ServerProvider::deleteComment("7", "share", written(b)); }},
        {"praise", ServerURL::appendPath(ServerURL::getSharePaiserBlog(), "5"),
         [](auto b) { ServerProvider::praiseBlog("5", "share", written(b)); }},
        {"collect", ServerURL::getAddCollectionURL(),
         [](auto b) { ServerProvider::addCollection("5", "share", written(b)); }},
        {"follow", ServerURL::appendPath(ServerURL::getAddAttentionURL(), "9"),
         [](auto b) { ServerProvider::attentionUserAction(true, "9", written(b)); }},
        {"group create", ServerURL::getCreateGroupURL(),
         [group](auto b) { ServerProvider::createGroup(group, written(b)); }},
        {"group edit", ServerURL::getEditGroupURL(),
         [group](auto b) { ServerProvider::editGroup(group, written(b)); }},
        {"group join", ServerURL::getJoinGroupURL(),
         [](auto b) { ServerProvider::joinGroup("8", "1", written(b)); }},
        {"group exit", ServerURL::getExitGroupURL(),
         [](auto b) { ServerProvider::exitGroup("8", "1", written(b)); }},
        {"album create", ServerURL::getCreateAlbumFolderURL(),
         [](auto b) { ServerProvider::createAlbumFolder("trip", 1, "", "", written(b)); }},
        {"album remove", ServerURL::appendPath(ServerURL::getRemoveAlbumFolderURL(), "4"),
         [](auto b) { ServerProvider::removeAlbumFolder("4", written(b)); }},
        {"message delete", ServerURL::appendPath(ServerURL::getDeleteMessageURL(), "3"),
         [](auto b) { ServerProvider::deleteMessage("3", written(b)); }},
        {"star add", ServerURL::appendPath(ServerURL::getAddTagToMessageURL(), QStringList{"3", "1"}),
         [](auto b) { ServerProvider::addTagToMessage("3", "1", written(b)); }},
        {"star remove", ServerURL::appendPath(ServerURL::getRemoveTagFromMessageURL(), QStringList{"3", "1"}),
         [](auto b) { ServerProvider::removeTagFromMessage("3", "1", written(b)); }},
        {"prize draw", ServerURL::appendPath(ServerURL::getDrawLotteryActionURL(), "4"),
         [](auto b) { ServerProvider::drawLotteryAction("4", written(b)); }},
    };
    // Counts across the whole test through one handler, so it is set back to zero for each row.
    int told = 0;
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &, const QString &, const QString &) { ++told; });
    // Records the kind stated by each send, to show that a row makes a single send and states it
    // as a write.
    QList<CallKind> kinds;
    ServerProvider::setSendWatcher(
        [&kinds](const QString &, const QString &, CallKind kind) { kinds.append(kind); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake server is scripted and counted by path, so host and query are cut off here.
        const QString path = QUrl(c.url).path();
        // Forgets the requests of earlier rows; the count of one below must belong to this row
        // alone.
        server->clearRequests();
        server->on("*", path, Reply::json(QJsonObject{}));
        // Must be reset before the call starts. A count left from the row before would satisfy the
        // wait below at once, before this row's answer had come.
        told = 0;
        kinds.clear();
        int heard = 0;
        // Stands for the screen the user leaves. The guarded block is tied to it, while the
        // counter it writes to lives outside it and can still be read after the screen is gone.
        auto screen = std::make_unique<QObject>();
        c.start(guarded(screen.get(), [&heard](auto) { ++heard; }));
        // The context goes after the call has started and before the test waits for the answer,
        // which is the moment a user leaves mid-request.
        screen.reset();
        EXPECT_TRUE(waitUntil([&] { return told > 0; }));
        // The wait ends at the first telling. Events still queued are run before counting, so that
        // a second telling or a stray call of the screen's block would show up in the numbers
        // below.
        drainEvents();
        EXPECT_EQ(server->countOf(path), 1);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(kinds, QList<CallKind>{CallKind::Write});
    }
}

// A read dies with its context: nothing is told.
TEST_F(LeftWriteTest, AReadWhoseContextGoesIsNotTold)
{
    int told = 0;
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &, const QString &, const QString &) { ++told; });
    const QString path = QUrl(ServerURL::getAllGroupListURL()).path();
    // The read has a proper answer waiting, so silence cannot be put down to a request the server
    // did not know.
    server->on("*", path, Reply::json(QJsonArray{}));
    auto screen = std::make_unique<QObject>();
    int heard = 0;
    ServerProvider::getAllGroupList(guarded(screen.get(), [&heard](auto) { ++heard; }));
    screen.reset();
    // A write sent after it answers after it: once that is told, the read is done.
    auto other = std::make_unique<QObject>();
    server->on("*", QUrl(ServerURL::getAddCollectionURL()).path(), Reply::json(QJsonObject{}));
    // The empty block is enough, since this write is left as well and is heard through the
    // handler, not through its own block.
    ServerProvider::addCollection("5", "share", written(guarded(other.get(), [](auto) {})));
    other.reset();
    EXPECT_TRUE(waitUntil([&] { return told > 0; }));
    drainEvents();
    // The one telling belongs to the write. Had the read been told too, this would be 2.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(heard, 0);
}

// The calls of the catalogue say their method as they send: a chat send
// posts, a message's fetch gets, and each agrees with the list.
TEST_F(LeftWriteTest, TheWatcherHearsTheMethodOfEverySend)
{
    struct Heard
    {
        QString url, method;
        CallKind kind;
    };
    QList<Heard> heard;
    // Keeps the address as well as the method and kind, so that the sends themselves can be put to
    // the judge at the end.
    ServerProvider::setSendWatcher([&heard](const QString &url, const QString &method, CallKind kind) {
        heard.append({url, method, kind});
    });
    server->on("*", QUrl(ServerURL::getSendSingleChatURL()).path(), Reply::json(QJsonObject{}));
    auto message = std::make_shared<SendChatVo>();
    message->strOtherVestID = "2";
    message->strStreamContent = "hi";
    InfoAnswers sent;
    ServerProvider::sendSingleChat(message, written(sent.block()));
    // Waiting here, before the fetch starts, fixes the order of the record: entry 0 is the chat
    // send and entry 1 the fetch.
    ASSERT_TRUE(sent.wait());
    InfoAnswers fetched;
    ServerProvider::getChatContentByCId("m1", fetched.block());
    ASSERT_TRUE(fetched.wait());
    // Stops the test when a send is missing or extra, since the lines below read entries 0 and 1
    // by index.
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard.at(0).method, QStringLiteral("POST"));
    EXPECT_EQ(heard.at(0).kind, CallKind::Write);
    EXPECT_EQ(heard.at(1).method, QStringLiteral("GET"));
    EXPECT_EQ(heard.at(1).kind, CallKind::Read);
    // Puts the addresses as really sent to the same judge that the hand-written rows use, which
    // ties the list to what the provider does.
    for (const Heard &h : heard)
        EXPECT_TRUE(sentKindMismatch(h.url, h.method, h.kind).isEmpty())
            << sentKindMismatch(h.url, h.method, h.kind).toStdString();
}
