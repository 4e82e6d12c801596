#pragma once

#include "core/Html.h"
#include "core/model/MessageVo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class GroupVo;
class UserVo;

// What the three message composers share without views: the To, Cc and Bcc
// rows, the subject and body, the checks in their order and the send. Every
// send builds a new message from the form, so a retry after a failed one
// never carries what the failed try changed (uploaded option pictures).
class MessageComposeModel : public ServerModel
{
    Q_OBJECT
public:
    enum Row { To = 0, Cc = 1, Bcc = 2 };

    explicit MessageComposeModel(QObject *parent = nullptr);

    // 0 a new message, 1 a reply, 2 a forward; the publish type sent.
    int publishType() const { return m_publishType; }

    // The To row's first receivers, also marked in its picker when it opens.
    void setInitialReceivers(const QList<std::shared_ptr<GroupVo>> &groups,
                             const QList<std::shared_ptr<UserVo>> &users);
    // A picker's answer replaces its row: the groups first, then the users.
    void setChosen(Row row, const QList<std::shared_ptr<GroupVo>> &groups,
                   const QList<std::shared_ptr<UserVo>> &users);
    const QList<std::shared_ptr<ReceiverVo>> &receivers(Row row) const { return m_rows[row]; }
    // What the row's picker shows marked when it opens again.
    QList<std::shared_ptr<GroupVo>> chosenGroups(Row row) const { return m_chosenGroups[row]; }
    QList<std::shared_ptr<UserVo>> chosenUsers(Row row) const { return m_chosenUsers[row]; }
    // Every name followed by a comma, the last one included: "A,B,".
    QString names(Row row) const;

    // Hidden Cc and Bcc rows keep their receivers, which are still sent.
    bool showsCopies() const { return m_showCopies; }
    void toggleCopies();

    QString subject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }
    QString body() const { return m_body; }
    void setBody(const QString &body) { m_body = body; }

    // Whether the user has put something in the form that leaving would
    // drop: a body, a subject other than the one it started with, or what
    // the composer adds (pictures, options, a place).
    bool hasEdits() const;

    // Checks the form and sends it as a message of the type ("M", or "D" a
    // draft). A failed check tips its text and sends nothing.
    void send(const QString &messageType = QStringLiteral("M"));
    // Whether this form's send is out, from this screen or one left before
    // (a reply to the same message, say); isSending() holds meanwhile.
    bool isSendOut() const;

    // The message the form makes, or nullptr with the first failed check's
    // text in `error`.
    std::shared_ptr<MessageVo> buildMessage(const QString &messageType, QString *error) const;

signals:
    void receiversChanged(kerav::MessageComposeModel::Row row);
    void copiesShownChanged(bool shown);
    void sent();

protected:
    void setPublishType(int type) { m_publishType = type; }
    // The subject the form starts with (a reply's "Re:"), no edit of the user.
    void startWithSubject(const QString &subject) { m_subject = m_startSubject = subject; }
    virtual bool hasOwnEdits() const { return false; }
    // What names this form's send among the composers': the composer and
    // the message it starts from.
    virtual QString sendKey() const;
    // Fields set before the checks (pictures, reply and forward ids).
    virtual void prepare(MessageVo &message) const;
    // The body sent for the typed text: the typed text as text.
    virtual Html composedBody() const;
    // The composer's own check after the body; an empty answer passes.
    virtual QString checkExtra(MessageVo &message) const;

private:
    int m_publishType = 0;
    QList<std::shared_ptr<ReceiverVo>> m_rows[3];
    QList<std::shared_ptr<GroupVo>> m_chosenGroups[3];
    QList<std::shared_ptr<UserVo>> m_chosenUsers[3];
    bool m_showCopies = false;
    QString m_subject;
    QString m_startSubject;
    QString m_body;
};

} // namespace kerav
