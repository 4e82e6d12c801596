#pragma once

#include "net/ServerReturnInfo.h"

#include <QLatin1StringView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace kerav {

// The base of a widget-free model that calls the server: one way to wait
// for an answer and to tell a failure. The screen shows busyChanged (its
// waiting overlay or spinner), tipRequested (a tip) and bubbleRequested (a
// bubble); the model says nothing else about a call.
//
//   ServerProvider::removeAlbumFolder(id, serverCall(Wait::overlay(), [this](const auto &) {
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

    // Whether a call made with Wait::overlay or Wait::send waits for its
    // answer, and the label of the last such call ("提交中..."; empty for
    // none).
    bool isBusy() const { return m_busyCalls > 0; }
    QString busyLabel() const { return m_busyLabel; }
    // Whether the form's send is out: the model's own (made with Wait::send
    // or Wait::sendBehindOwnWaiting) or, where its sends are known across
    // screens, one sent from another screen (the form opened again meanwhile).
    // The form sends no second one and keeps its button off meanwhile.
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
    // What the user sees while a call is out.
    class Wait
    {
    public:
        // The waiting overlay (busy), with label under its spinner.
        static Wait overlay(const QString &label = QString()) { return Wait(true, false, label); }
        // The form's send under the overlay: busy and sending.
        static Wait send(const QString &label = QString()) { return Wait(true, true, label); }
        // The form's send whose screen shows its own waiting (a prize draw's
        // turning disk): sending, never busy, so no overlay covers it.
        static Wait sendBehindOwnWaiting() { return Wait(false, true, QString()); }
        // Nothing: a call nobody waits on (a page in the background, a mark
        // as read).
        static Wait none() { return Wait(false, false, QString()); }

    private:
        friend class ServerModel;
        Wait(bool busy, bool sending, QString label)
            : m_busy(busy), m_sending(sending), m_label(std::move(label))
        {}

        bool m_busy;
        bool m_sending;
        QString m_label;
    };

    // The guarded block of a call: what wait shows holds from now until the
    // call is answered (no longer when the block given runs) or its block
    // is dropped unanswered. A failure is told as tipRequested; onSuccess
    // runs for a success only.
    ServerResultBlock serverCall(Wait wait, Answer onSuccess);
    // The same where the model reads a failure itself: onAnswer runs for
    // every answer and tells nothing.
    ServerResultBlock serverAnswer(Wait wait, Answer onAnswer);
    // For a serverAnswer whose failure is neither told nor read: onSuccess
    // runs for a success only.
    static Answer successOnly(Answer onSuccess);
    // The form's sends are known across screens (WritesInFlight) as writes
    // posted as notice: the model is sending too while out() holds.
    void sendsKnownAs(QLatin1StringView notice, std::function<bool()> out);

    void tip(const QString &text);

private:
    // onSuccess for a success; a failure told as tipRequested.
    Answer tipOrSucceed(Answer onSuccess);
    void setBusy(bool busy);
    void setSending(bool sending);

    int m_busyCalls = 0;
    int m_sends = 0;
    std::function<bool()> m_sentElsewhere;
    QString m_busyLabel;
};

} // namespace kerav
