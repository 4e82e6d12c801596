/*
 * Keeps the message list of one conversation, built from history pages, pushed messages and the
 * user's own sends. History pages come through m_history, while a pushed message or a successful
 * send ends in appendMessage(), which adds the row and emits listChanged. A push is matched
 * against the open chat first, and one for another chat only signals that the unread total
 * changed. Sending builds a SendChatVo, passes it to send() and adds the row when the server
 * answers. Texts still waiting for an answer stay in m_textsOut in box order, so the input box can
 * be split into what is out and what is unsent.
 */
#include "chat/conversation/ChatContentModel.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "chat/Log.h"
#include "chat/conversation/ChatDrafts.h"
#include "chat/conversation/ChatFileName.h"
#include "chat/conversation/ChatVoicePlayback.h"
#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/audio/VoiceConverter.h"
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/SendChatVo.h"
#include "core/model/UserVo.h"
#include "core/text/SYTextAttachment.h"
#include "net/ServerReturnInfo.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderChat.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoLibrary.h"
#include "ui/Utils.h"
#include "ui/lists/PagedList.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kerav {

namespace {

// "uid" may come as a number or as text; a number no 64-bit id can be
// ("1e300", a fraction) is none.
QString idText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // The range is checked before the cast because converting a double outside the qint64
        // range is undefined. The upper bound is exclusive since 2^63 itself does not fit, and the
        // negated form also turns away NaN, for which both comparisons are false. The round trip
        // catches fractions: 1.5 casts to 1, and 1.0 differs from 1.5.
        if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0) ||
            number != double(qint64(number)))
            return {};
        // Printed as an integer, since a double turned straight into text can come out in exponent
        // form and would then match no stored id.
        return QString::number(qint64(number));
    }
    return value.toString();
}

QString text(const QVariantMap &payload, const char *key)
{
    // A missing key gives an invalid QVariant, which also counts as null, so an absent field and a
    // null one both read as an empty string.
    const QVariant value = payload.value(QString::fromLatin1(key));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The chat must not be null: isSingle() and the send methods dereference it without a check. The
// list is a child of this object, so the lambdas given to it can capture this.
ChatContentModel::ChatContentModel(std::shared_ptr<ChatObjectVo> chat, QObject *parent)
    : ServerModel(parent), m_chatObjectVo(std::move(chat)),
      m_history(new PagedList(PagedList::EmptyPage, this))
{
    // Older pages go in front; an empty page ends the history and keeps
    // what is shown.
    m_history->setDirection(PagedList::Prepend);
    m_history->setKeepsRecordsOnEmptyPage(true);
    m_history->setRecordType<ChatContentVo>();
    m_history->setFetch([this](int page, ServerResultBlock result) {
        // Page 1 sets the time the later pages count back from. A page that
        // fails says why (one past the chat's bound would never open).
        auto block = serverAnswer(
            Wait::overlay(), [this, page, result](const std::shared_ptr<ServerReturnInfo> &info) {
                // Set before result() is called, so a request for page 2 made from there already
                // carries the new time. An empty or failed first page leaves the old value.
                if (page == 1 && info->bSuccess && !listOf<ChatContentVo>(info->data).isEmpty())
                    nQueryDateTime = info->data2.toLongLong();
                if (!info->bSuccess)
                    tip(info->strErrorMsg);
                result(info);
            });
        if (isSingle())
            ServerProvider::getSingleHistoryChatList(m_chatObjectVo->strVestID, nQueryDateTime, page, block);
        else
            ServerProvider::getGroupHistoryChatList(*m_chatObjectVo, nQueryDateTime, page, block);
    });
    // Runs the waiting completions whenever a load ends, whether it brought records, an empty page
    // or a failure.
    connect(m_history, &PagedList::loadingChanged, this, [this](bool loading) {
        if (loading)
            return;
        // The list is emptied before the calls, because a completion may call loadDataTask() and
        // append to it. Such a new entry then waits for its own load, and the loop does not walk a
        // list that changes under it.
        const auto completions = std::exchange(m_completions, {});
        for (const auto &completion : completions)
            completion();
    });
    connect(m_history, &PagedList::pageLoaded, this, [this](int page) {
        // An empty page changed nothing.
        if (m_history->pageNumber() == page)
            emit listChanged(bFirstLoad, false);
    });
}

ChatContentModel::~ChatContentModel() = default;

bool ChatContentModel::isSingle() const
{
    return m_chatObjectVo->nType == ChatSessionTypeSingle;
}

// The key is the prefix plus the chat's id, so a single chat with "12" gives "vest_12".
// handlePush() builds the same form for ChatCountDao, and send() uses it to name the draft, so the
// forms must stay alike.
QString ChatContentModel::unreadKey() const
{
    return isSingle() ? QStringLiteral("vest_%1").arg(m_chatObjectVo->strVestID)
                      : QStringLiteral("group_%1").arg(m_chatObjectVo->strGroupNodeID);
}

void ChatContentModel::loadDataTask(std::function<void()> completion)
{
    // With a load running or the history at its end no request starts, and the completion is
    // called at once. It does not wait for the running load.
    if (m_history->isLoading() || m_history->isLastPage()) {
        if (completion)
            completion();
        return;
    }
    // Queued before the load starts, so that it is found even if loading ends before refresh() or
    // loadMore() returns.
    if (completion)
        m_completions.append(std::move(completion));
    if (m_history->pageNumber() == 0)
        m_history->refresh();
    else
        m_history->loadMore();
}

void ChatContentModel::refreshData()
{
    m_history->reset();
    emit listChanged(false, false);
}

QList<std::shared_ptr<ChatContentVo>> ChatContentModel::messages() const
{
    return m_history->records<ChatContentVo>();
}

int ChatContentModel::messageCount() const
{
    return m_history->count();
}

std::shared_ptr<ChatContentVo> ChatContentModel::messageAt(int row) const
{
    return m_history->recordAt<ChatContentVo>(row);
}

int ChatContentModel::nChatPageNum() const
{
    // The page that would be asked for next: 1 before anything is loaded, 4 after page 3.
    return m_history->pageNumber() + 1;
}

bool ChatContentModel::isLoadingHistory() const
{
    return m_history->isLoading();
}

bool ChatContentModel::bNoMoreHistory() const
{
    return m_history->isLastPage();
}

// Returns the full address when it belongs to the main or the chat server, and an empty string
// otherwise. A message whose path is dropped is still shown, only without its address.
QString ChatContentModel::acceptedPath(const QVariant &path)
{
    const QString whole = ServerURL::getWholeURL(path.isNull() ? QString() : path.toString());
    if (whole.isEmpty())
        return whole;
    // Only files of our own servers are shown and fetched.
    const QUrl url(whole);
    for (const QString &base : {ServerURL::getServerURL(), ServerURL::getChatServerURL()}) {
        const QUrl own(base);
        // Scheme, host and port must all agree. QUrl gives -1 for a port that is not written, so
        // an address that spells out the default port matches only a base that spells it out too.
        if (url.scheme() == own.scheme() && url.host() == own.host() && url.port() == own.port())
            return whole;
    }
    qCWarning(lcChat) << "push path outside our server dropped";
    return {};
}

void ChatContentModel::handlePush(const QVariantMap &payload)
{
    QString alert = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString();
    QString senderName;
    QString messageText = alert;
    // Only the first colon splits the alert: "Ann:see 10:30" gives the name "Ann" and the text
    // "see 10:30". Without a colon the whole alert is the text and the name stays empty.
    const qsizetype colon = alert.indexOf(u':');
    if (colon >= 0) {
        senderName = alert.left(colon);
        messageText = alert.mid(colon + 1);
    }
    // Set ahead of the type check, so even a push that adds no row here marks the change.
    bReturnRefresh = true;
    bool typeOk = false;
    const int type = payload.value(QStringLiteral("type")).toInt(&typeOk);
    // Type 0 is taken by a single chat and type 5 by a group; the branches below turn away the one
    // that does not fit this chat.
    if (!typeOk || (type != 0 && type != 5))
        return;

    auto message = std::make_shared<ChatContentVo>();
    if (isSingle()) {
        const QString uid = idText(payload.value(QStringLiteral("uid")));
        if (uid.isEmpty() || type == 5 || uid != m_chatObjectVo->strVestID) {
            emit unreadTotalChanged();
            return;
        }
        // The message is for the chat that is open, so its stored unread entry goes.
        ChatCountDao::removeObjectByKey(QStringLiteral("vest_%1").arg(uid));
        message->strVestId = uid;
        message->strName = m_chatObjectVo->strNAME;
        message->strHeadImg = m_chatObjectVo->strIMGURL;
        message->nChatType = ChatSessionTypeSingle;
    } else {
        const QString team = text(payload, "team");
        if (team.isEmpty() || type == 0 || team != m_chatObjectVo->strGroupNodeID) {
            emit unreadTotalChanged();
            return;
        }
        ChatCountDao::removeObjectByKey(QStringLiteral("group_%1").arg(team));
        const QString sender = idText(payload.value(QStringLiteral("uid")));
        const auto me = Common::getCurrentUserVo();
        // The user's own group message is not added, because send() appends a row for it on
        // success and it would show twice. The unread entry has been removed by then.
        if (me && !sender.isEmpty() && sender == me->strUserID)
            return;
        message->strGroupId = team;
        message->strVestId = sender;
        message->nChatType = ChatSessionTypeGroup;
        const auto known = sender.isEmpty() ? nullptr : GroupAndUserDao().getUserInfoByUserID(sender);
        if (known) {
            message->strName = known->strNAME;
            message->strHeadImg = known->strIMGURL;
        } else {
            // A sender missing from the local store gets the name cut from the alert, and an
            // avatar from those fetched earlier in this conversation.
            message->strName = senderName;
            for (const auto &user : aryHeaderImage)
                if (user->strUserID == sender)
                    message->strHeadImg = user->strHeadImageURL;
            // Without a sender id there is nobody to ask for an avatar.
            if (message->strHeadImg.isEmpty() && !sender.isEmpty()) {
                // Held weakly so that the avatar request does not keep the message alive; once it
                // is gone, the answer is ignored.
                const std::weak_ptr<ChatContentVo> asked = message;
                ServerProvider::getUserHeaderImage(
                    sender,
                    serverAnswer(Wait::none(),
                                 successOnly([this, asked](const std::shared_ptr<ServerReturnInfo> &info) {
                                     const auto user = recordOf<UserVo>(info->data);
                                     const auto vo = asked.lock();
                                     if (!user || !vo)
                                         return;
                                     vo->strHeadImg = user->strHeadImageURL;
                                     // Remembered so that the next push from this sender finds the
                                     // avatar in the loop above without another request.
                                     aryHeaderImage.append(user);
                                     // The row may already be on screen without its avatar by the
                                     // time the answer comes.
                                     emit listChanged(false, false);
                                 })));
            }
        }
    }

    // The time of arrival here, not one read from the payload.
    message->strChatTime = Common::getCurrentDateTime();
    message->strContent = messageText;
    const QVariant ct = payload.value(QStringLiteral("ct"));
    // A payload without "ct" counts as type 0, for which no file name is read.
    message->nContentType = ct.isNull() ? 0 : ct.toLongLong();
    if (message->nContentType != 0)
        message->strFileName = text(payload, "fn");
    const QString path = acceptedPath(payload.value(QStringLiteral("path")));
    if (message->nContentType == ChatContentTypeImage) {
        message->strImgURL = path;
        // The push carries a single address, so the thumbnail and the full picture share it.
        message->strSmallImgURL = path;
    } else if (message->nContentType == ChatContentTypeFile) {
        message->strFileURL = path;
    } else if (message->nContentType == ChatContentTypeAudio) {
        message->strFileURL = path;
        message->strFileID = text(payload, "fid");
        // A clip's strContent holds the "t" field in place of the alert's words. For the user's
        // own clips sendAudio() puts the length in seconds there.
        message->strContent = text(payload, "t");
    }
    const QVariant id = payload.value(QStringLiteral("id"));
    if (id.isValid() && !id.isNull()) {
        message->strCId = idText(id);
        // With an id the row is added only when the server answers, so two such messages appear in
        // the order of their answers.
        fetchWholeMessage(message);
        return;
    }
    appendMessage(message);
}

void ChatContentModel::fetchWholeMessage(const std::shared_ptr<ChatContentVo> &message)
{
    auto block = serverCall(Wait::none(), [this, message](const std::shared_ptr<ServerReturnInfo> &info) {
        // Only the content is taken from the answer. If it holds no record, the pushed text stays
        // and the message is still appended.
        if (const auto whole = recordOf<ChatContentVo>(info->data))
            message->strContent = whole->strContent;
        appendMessage(message);
    });
    if (message->nChatType == ChatSessionTypeSingle)
        ServerProvider::getChatContentByCId(message->strCId, block);
    else
        ServerProvider::getGroupChatContentByCId(message->strCId, block);
}

void ChatContentModel::appendMessage(const std::shared_ptr<ChatContentVo> &message)
{
    // New messages go at the end, while history pages are set to go in front.
    m_history->appendRecord(message);
    emit listChanged(true, true);
}

std::shared_ptr<SendChatVo> ChatContentModel::newSendChatVo() const
{
    // Fills in only who the message goes to. The caller adds content, type and file path, and
    // send() later picks the request by nSendType.
    auto message = std::make_shared<SendChatVo>();
    message->nSendType = qint32(m_chatObjectVo->nType);
    message->strOtherVestID = m_chatObjectVo->strVestID;
    message->strOtherVestNodeID = m_chatObjectVo->strVestNodeID;
    message->strTeamID = m_chatObjectVo->strGroupID;
    message->strTeamNodeID = m_chatObjectVo->strGroupNodeID;
    return message;
}

int ChatContentModel::textLength(const QTextDocument *text)
{
    // characterCount() includes the closing paragraph separator, so "hi" counts 3 and gives 2, and
    // an empty document gives 0.
    return text ? text->characterCount() - 1 : 0;
}

namespace {

// Calls piece(position, what it reads) for each character of the text in
// order, a face as its code and a block's end as "\n", until piece answers
// false.
template <typename Piece> void forEachPiece(const QTextDocument *text, Piece piece)
{
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        // The separator sits just before the new block's start. For "ab", a line break and "c",
        // the blocks begin at 0 and 3, and the pieces are a at 0, b at 1, "\n" at 2 and c at 3.
        if (block != text->begin() && !piece(block.position() - 1, QStringView(u"\n")))
            return;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto face = SYTextAttachment::fromFormat(fragment.charFormat());
            const QString fragmentText = fragment.text();
            // Equal faces side by side can share one fragment, so the code is given once per
            // character, not once per fragment. The views point into fragmentText or the face and
            // hold only during the call to piece.
            for (int i = 0; i < fragment.length(); ++i) {
                const QStringView read = face && !face->strFaceCHS.isEmpty()
                                             ? QStringView(face->strFaceCHS)
                                             : QStringView(fragmentText).mid(i, 1);
                if (!piece(fragment.position() + i, read))
                    return;
            }
        }
    }
}

} // namespace

// The start is a position in the document, not an index into the result: a face takes one position
// but adds its whole code.
QString ChatContentModel::plainTextWithFaceCodes(const QTextDocument *text, int from)
{
    QString out;
    if (!text)
        return out;
    forEachPiece(text, [&](int position, QStringView read) {
        if (position >= from)
            out += read;
        return true;
    });
    return out;
}

// Gives the document position just after the prefix, or -1 if the text does not begin with it. For
// a face reading "[a]" followed by "b", the prefix "[a]b" matches 3 characters, then 1, and the
// answer is position 2, not 4.
int ChatContentModel::positionAfter(const QTextDocument *text, const QString &prefix)
{
    if (!text)
        return -1;
    if (prefix.isEmpty())
        return 0;
    int after = -1;
    qsizetype matched = 0;
    forEachPiece(text, [&](int position, QStringView read) {
        // A piece must match whole, so a prefix that ends inside a face's code is no match.
        if (!QStringView(prefix).mid(matched).startsWith(read))
            return false;
        matched += read.size();
        if (matched < prefix.size())
            return true;
        after = position + 1;
        return false;
    });
    return after;
}

bool ChatContentModel::removeSentText(QTextDocument *box, const QString &before, const QString &sent)
{
    // Both ends are found before anything is edited. With "ab" before and "cd" sent, the box
    // "abcde" gives 2 and 4 and is left as "abe". If the user has changed that part, or the box is
    // null, nothing is removed.
    const int start = positionAfter(box, before);
    const int end = positionAfter(box, before + sent);
    if (start < 0 || end < 0)
        return false;
    QTextCursor cursor(box);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

QString ChatContentModel::textsBefore(qsizetype index) const
{
    QString out;
    for (qsizetype i = 0; i < index && i < m_textsOut.size(); ++i)
        out += m_textsOut.at(i).text;
    return out;
}

int ChatContentModel::unsentFrom(const QTextDocument *text) const
{
    if (m_textsOut.isEmpty())
        return 0;
    // With "ab" and "cd" out, the box "abcde" gives 4, so only "e" is unsent. If its start was
    // edited there is no match, and the 0 makes the whole box count as unsent.
    return std::max(0, positionAfter(text, textsBefore(m_textsOut.size())));
}

void ChatContentModel::textAnswered(const SendChatVo *message, bool sent)
{
    // The pointer serves only as an identity and is not dereferenced.
    const auto found = std::find_if(m_textsOut.begin(), m_textsOut.end(),
                                    [message](const TextOut &text) { return text.message == message; });
    if (found == m_textsOut.end())
        return;
    // Position and texts are copied before the entry is removed, which would invalidate the
    // iterator. A failed text keeps its entry while others are out, since it still stands ahead of
    // them in the box: if "a" failed and "b" is then sent, before is "a" and only "b" is to be
    // cut.
    const qsizetype index = found - m_textsOut.begin();
    const QString before = textsBefore(index);
    const QString text = found->text;
    if (sent)
        m_textsOut.removeAt(index);
    else
        found->out = false;
    // A failed text stays in the box; once none is out, it all is the box's.
    if (std::none_of(m_textsOut.cbegin(), m_textsOut.cend(), [](const TextOut &t) { return t.out; }))
        m_textsOut.clear();
    if (sent)
        emit textSent(before, text);
    emit textsOutChanged();
}

bool ChatContentModel::refuseWhenRejected()
{
    if (!m_chatObjectVo->bReject)
        return false;
    tip(QStringLiteral("您已不在该聊天组，不能发信息"));
    return true;
}

void ChatContentModel::sendText(const QTextDocument *text)
{
    if (refuseWhenRejected())
        return;
    // What is out already is not sent again.
    const int from = unsentFrom(text);
    // Counted in document characters, so a face is one however long its code. The limit applies to
    // the unsent part alone.
    const int length = textLength(text) - from;
    if (length <= 0)
        return;
    if (length > kMaxTextLength) {
        tip(QStringLiteral("超过1000字限制，当前已输入%1 个字").arg(length));
        return;
    }
    auto message = newSendChatVo();
    message->strStreamContent = plainTextWithFaceCodes(text, from);
    message->nContentType = ChatContentTypeText;
    // Recorded before send(), so an answer or a drop finds the entry. The stored text is exactly
    // what was sent, face codes included, as positionAfter() compares it with the box.
    m_textsOut.append({message.get(), message->strStreamContent, true});
    send(message);
    emit textsOutChanged();
}

QString ChatContentModel::chatFilePath()
{
    return QDir(Utils::tmpDirectory()).filePath(QStringLiteral("ChatFile"));
}

void ChatContentModel::sendPickedImage(const QImage &image, bool fromCamera)
{
    const QImage upright = Common::rotateImage(image);
    // Only a picture from the camera is also saved to the photo library. The outcome is ignored
    // and sending goes on either way.
    if (fromCamera && !upright.isNull())
        PhotoLibrary::saveImage(
            upright, [](bool, const QString &) {}, this);
    sendImageFile(upright, 50);
}

void ChatContentModel::sendPastedImage(const QImage &image)
{
    sendImageFile(image, 100);
}

void ChatContentModel::sendImageFile(const QImage &image, int quality)
{
    if (image.isNull())
        return;
    if (!AppFolders::makePrivatePath(chatFilePath())) {
        qCWarning(lcChat) << "cannot make the picture folder";
        return;
    }
    const QString path = QDir(chatFilePath()).filePath(ChatFileName::make(QStringLiteral("jpg")));
    QFile file(path);
    // Opened first with the private permissions and then written through the open file, so the
    // picture is created with them.
    if (!file.open(QIODevice::WriteOnly, AppFolders::kPrivateFile) || !image.save(&file, "JPEG", quality)) {
        qCWarning(lcChat) << "cannot write the picture to send";
        return;
    }
    // Closing writes out what is still buffered, so the upload reads a complete file.
    file.close();
    if (refuseWhenRejected())
        return;
    auto message = newSendChatVo();
    message->strFilePath = path;
    message->strStreamContent = QString(QLatin1String(""));
    message->nContentType = ChatContentTypeImage;
    send(message);
}

void ChatContentModel::sendAudio(const QString &amrPath, const QString &seconds)
{
    // The clip is given up to this call: a refusal deletes it and its wav twin here, otherwise the
    // answer handler in send() does, so the caller must not rely on the files afterwards.
    if (refuseWhenRejected()) {
        QFile::remove(amrPath);
        QFile::remove(VoiceConverter::siblingPath(amrPath, QStringLiteral("wav")));
        return;
    }
    auto message = newSendChatVo();
    message->strStreamContent = seconds;
    message->nContentType = ChatContentTypeAudio;
    message->strFilePath = amrPath;
    send(message);
}

void ChatContentModel::send(const std::shared_ptr<SendChatVo> &message)
{
    // The first handler works on the live model. The one given to afterwards() may run when the
    // model is gone, so it holds a QPointer and copies of the draft key and account taken at the
    // time of sending.
    auto block =
        serverAnswer(Wait::overlay(),
                     [this, message](const std::shared_ptr<ServerReturnInfo> &info) {
                         const bool audio = message->nContentType == ChatContentTypeAudio;
                         const auto removeClipCopies = [message] {
                             QFile::remove(message->strFilePath);
                             QFile::remove(
                                 VoiceConverter::siblingPath(message->strFilePath, QStringLiteral("wav")));
                         };
                         // Done before the failure return, because a failed text must also be
                         // marked as no longer out.
                         if (message->nContentType == ChatContentTypeText)
                             textAnswered(message.get(), info->bSuccess);
                         if (!info->bSuccess) {
                             if (audio)
                                 removeClipCopies();
                             tip(info->strErrorMsg);
                             return;
                         }
                         bReturnRefresh = true;
                         auto sent = std::make_shared<ChatContentVo>();
                         sent->nChatType = message->nSendType == ChatSessionTypeSingle ? 1 : 2;
                         sent->nContentType = message->nContentType;
                         if (message->nContentType == ChatContentTypeImage) {
                             // The row shows the local file just sent, so unlike a clip's files it
                             // must not be deleted here.
                             sent->strImgURL = message->strFilePath;
                             sent->nImgSource = 1;
                         } else if (audio) {
                             sent->strContent = message->strStreamContent;
                             sent->strFileID = info->data.toString();
                             // clipPath() receives the message as filled so far, so the type and
                             // the file id from the answer are set ahead of it.
                             sent->strFilePath = ChatVoicePlayback::clipPath(*sent);
                             // Kept where playback looks, so the clip plays without a download.
                             if (!sent->strFilePath.isEmpty())
                                 QFile::copy(message->strFilePath, sent->strFilePath);
                             // Comes after the copy, since it deletes the source of that copy.
                             removeClipCopies();
                         } else {
                             sent->strContent = message->strStreamContent;
                         }
                         const auto me = Common::getCurrentUserVo();
                         sent->strVestId = me ? me->strUserID : QString();
                         sent->strName = me ? me->strUserName : QString();
                         sent->strHeadImg = QString(QLatin1String(""));
                         sent->strChatTime = Common::getCurrentDateTime();
                         appendMessage(sent);
                     })
            .whenLeft(QStringLiteral("发送"), QStringLiteral("发送成功"))
            .afterwards([self = QPointer<ChatContentModel>(this), message, conversation = unreadKey(),
                         account = Common::forAccount(QString())](const ServerReturnInfo &info) {
                // The conversation tells the sessions list as it goes; gone
                // with a send out, it left that to the send's answer.
                if (self) {
                    --self->m_sendsOut;
                    return;
                }
                // Its screen gone, a text that did not go is the draft's
                // again (its account's only).
                if (!info.bSuccess && message->nContentType == ChatContentTypeText &&
                    Common::forAccount(QString()) == account)
                    ChatDrafts::putBack(conversation, message->strStreamContent);
                // Reached only when the model is gone. A successful send has the list refresh from
                // the server, a failed one from local data.
                NotificationCenter::defaultCenter().postNotification(
                    ChatNotices::kRefreshChatList,
                    QVariantMap{{ChatNotices::kRefreshPara,
                                 info.bSuccess ? ChatNotices::kFromServer : ChatNotices::kFromLocal}});
            });
    // Raised before the request goes out, so an answer that comes during the call lowers a count
    // that already includes it.
    ++m_sendsOut;
    // A dropped request counts as a failed one: its text becomes unsent again and can go with the
    // next send.
    block.onDropped([self = QPointer<ChatContentModel>(this), sent = message.get()] {
        if (!self)
            return;
        --self->m_sendsOut;
        self->textAnswered(sent, false);
    });
    if (message->nSendType == ChatSessionTypeSingle)
        ServerProvider::sendSingleChat(message, block);
    else
        ServerProvider::sendGroupChat(message, block);
}

} // namespace kerav
