#pragma once

#include "ui/models/ServerModel.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QTextDocument;

namespace kerav {

class ChatContentVo;
class ChatObjectVo;
class PagedList;
class SendChatVo;
class UserVo;

// What a conversation screen decides, without its views: the history pages,
// the messages that arrive by push and the messages the user sends. The
// screen renders the list and forwards the user's actions.
class ChatContentModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 1000;

    explicit ChatContentModel(std::shared_ptr<ChatObjectVo> chat, QObject *parent = nullptr);
    ~ChatContentModel() override;

    std::shared_ptr<ChatObjectVo> m_chatObjectVo;
    QList<std::shared_ptr<UserVo>> aryHeaderImage;
    qint64 nQueryDateTime = 0;
    bool bReturnRefresh = false;
    // Whether a send is still out: once the screen has gone, its answer
    // tells the sessions list what the screen would have told as it left.
    bool hasSendOut() const { return m_sendsOut > 0; }
    // Where the box's text not yet sent begins: after the texts whose sends
    // are out (or failed behind one still out) while the box still starts
    // with them, else at 0. A draft or a send takes the text from there.
    int unsentFrom(const QTextDocument *text) const;
    bool bFirstLoad = true;

    // The messages shown, oldest first: the history's pages (older pages in
    // front) and the messages pushed or sent since.
    QList<std::shared_ptr<ChatContentVo>> messages() const;
    int messageCount() const;
    std::shared_ptr<ChatContentVo> messageAt(int row) const;
    // The history's pages.
    PagedList *history() const { return m_history; }
    // The page the next pull asks for.
    int nChatPageNum() const;
    bool isLoadingHistory() const;
    // An empty page ended the history; pulling asks no more.
    bool bNoMoreHistory() const;

    bool isSingle() const;
    // The unread key of this chat ("vest_<peer id>" or "group_<node id>").
    QString unreadKey() const;

    // The next older page; the completion runs once in every case, also
    // when no request starts.
    void loadDataTask(std::function<void()> completion = {});
    // "DoRefreshChatContentPage" with "refreshData".
    void refreshData();
    // "JPUSH_REFRESH_CHATCONTENT".
    void handlePush(const QVariantMap &payload);

    // A new outgoing record for one send, filled from the session.
    std::shared_ptr<SendChatVo> newSendChatVo() const;
    // Characters of a text with faces, a face counting one.
    static int textLength(const QTextDocument *text);
    // The text from position `from` on, with every face put back as its code.
    static QString plainTextWithFaceCodes(const QTextDocument *text, int from = 0);
    // The position after the text's start when it reads `prefix` (faces as
    // their codes); -1 when it does not start with it.
    static int positionAfter(const QTextDocument *text, const QString &prefix);
    // Takes `sent` out of the box when it follows `before` at its start, as
    // the send's answer left it; false when the box was changed there.
    static bool removeSentText(QTextDocument *box, const QString &before, const QString &sent);

    // Sends the box's text from unsentFrom() on.
    void sendText(const QTextDocument *text);
    // A picture from the library or camera: upright, at most 1024 pixels on
    // its longer side, JPEG quality 0.5; a camera picture is also saved to
    // the photo album.
    void sendPickedImage(const QImage &image, bool fromCamera = false);
    // A pasted picture at full size, JPEG quality 1.0.
    void sendPastedImage(const QImage &image);
    void sendAudio(const QString &amrPath, const QString &seconds);

    // The folder of the pictures written for sending.
    static QString chatFilePath();

signals:
    // The list changed; scroll to the end when asked.
    void listChanged(bool scrollToEnd, bool animated);
    // A push for another chat: the unread total on the back button changed.
    void unreadTotalChanged();
    // A text went out: it can be taken from the box, where the texts out
    // before it (before) precede it (removeSentText).
    void textSent(const QString &before, const QString &sent);
    // The texts out changed (one went, was answered or failed): what
    // unsentFrom() answers may have changed.
    void textsOutChanged();

private:
    bool refuseWhenRejected();
    void sendImageFile(const QImage &image, int quality);
    void send(const std::shared_ptr<SendChatVo> &message);
    void appendMessage(const std::shared_ptr<ChatContentVo> &message);
    void fetchWholeMessage(const std::shared_ptr<ChatContentVo> &message);
    static QString acceptedPath(const QVariant &path);

    PagedList *m_history = nullptr;
    // Run when the page on its way has answered (or was dropped).
    QList<std::function<void()>> m_completions;
    int m_sendsOut = 0;
    // The texts sent from the box, in order, while one of them is out: each
    // stands at the box's start, after those before it, until answered.
    struct TextOut
    {
        const SendChatVo *message;
        QString text;
        bool out;
    };
    QList<TextOut> m_textsOut;
    QString textsBefore(qsizetype index) const;
    void textAnswered(const SendChatVo *message, bool sent);
};

} // namespace kerav
