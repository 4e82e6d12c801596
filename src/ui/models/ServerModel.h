#pragma once

#include "net/ServerReturnInfo.h"

#include <QLatin1StringView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// The base of a widget-free model that calls the server: one way to wait
// for an answer and to tell a failure. The screen shows busyChanged (its
// waiting overlay or spinner), tipRequested (a tip) and bubbleRequested (a
// bubble); the model says nothing else about a call.
//
//   ServerProvider::removeAlbumFolder(id, busyCall([this](const auto &) {
//       m_folders.removeOne(album);
//       emit foldersChanged();
//   }));
//
// The block is guarded by the model: once the model is gone a read's answer
// is dropped, and a write still runs to its end (its afterwards() runs).
class ServerModel : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(const std::shared_ptr<ServerReturnInfo> &info)>;

    explicit ServerModel(QObject *parent = nullptr);
    ~ServerModel() override;

    // Whether a call made with busyCall or busyAnswer waits for its answer,
    // and the label of the last such call ("提交中..."; empty for none).
    bool isBusy() const { return m_busyCalls > 0; }
    QString busyLabel() const { return m_busyLabel; }
    // Whether the form's send is out: the model's own (made with sendCall
    // or sendAnswer) or, where its sends are known across screens, one sent
    // from another screen (the form opened again meanwhile). The form sends
    // no second one and keeps its button off meanwhile.
    bool isSending() const;

signals:
    // True as the first waited call is sent, false as the last is answered.
    void busyChanged(bool busy);
    // A failure's text (the server's, or the request layer's).
    void tipRequested(const QString &text);
    // isSending() may have changed: as the model's send goes or is answered,
    // and at each post of the notice its sends are known by.
    void sendingChanged(bool sending);
    // A short word for the user in a bubble over the screen (a success, a
    // choice refused); the screen shows it with followModelCalls.
    void bubbleRequested(const QString &text);

protected:
    // A call the user waits on: busy until it is answered, a failure told
    // as tipRequested, onSuccess for a success only.
    ServerResultBlock busyCall(Answer onSuccess);
    ServerResultBlock busyCall(const QString &label, Answer onSuccess);
    // The same where the model reads a failure itself: onAnswer runs for
    // every answer and tells nothing.
    ServerResultBlock busyAnswer(Answer onAnswer);
    ServerResultBlock busyAnswer(const QString &label, Answer onAnswer);
    // busyCall and busyAnswer for the form's send: sending from now until
    // it is answered, no longer when the block given runs.
    ServerResultBlock sendCall(Answer onSuccess);
    ServerResultBlock sendCall(const QString &label, Answer onSuccess);
    ServerResultBlock sendAnswer(Answer onAnswer);
    ServerResultBlock sendAnswer(const QString &label, Answer onAnswer);
    // tipCall for the form's send whose screen shows its own waiting (a
    // prize draw's turning disk): sending until it is answered, never busy,
    // so no overlay covers it.
    ServerResultBlock sendTipCall(Answer onSuccess);
    // The form's sends are known across screens (WritesInFlight) as writes
    // posted as notice: the model is sending too while out() holds.
    void sendsKnownAs(QLatin1StringView notice, std::function<bool()> out);
    // A call nobody waits on (a page in the background, a mark as read): a
    // failure told as tipRequested, onSuccess for a success only.
    ServerResultBlock tipCall(Answer onSuccess);
    // A call whose failure is not told: onSuccess for a success only.
    ServerResultBlock quietCall(Answer onSuccess);
    // A call nobody waits on whose every answer the model reads itself (a
    // page handed on to its list): onAnswer runs for every answer and tells
    // nothing.
    ServerResultBlock quietAnswer(Answer onAnswer);

    void tip(const QString &text);

private:
    // onSuccess for a success; a failure told as tipRequested.
    Answer tipOrSucceed(Answer onSuccess);
    void setBusy(bool busy);
    void setSending(bool sending);
    // What ends a send whose block is dropped unanswered.
    std::function<void()> sendDropped();

    int m_busyCalls = 0;
    int m_sends = 0;
    std::function<bool()> m_sentElsewhere;
    QString m_busyLabel;
};

} // namespace kerav
