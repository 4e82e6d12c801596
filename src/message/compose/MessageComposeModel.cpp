/*
 * Holds the form behind the message composers and turns it into a MessageVo to send. Pickers fill
 * the rows through setChosen(), send() has buildMessage() check and assemble a new message, and
 * the server's answer leads to sent(). Derived composers add their part through prepare(),
 * composedBody(), checkExtra(), hasOwnEdits() and sendKey(). Sends in flight are recorded in the
 * shared kSends under the form's key rather than in the model, so a second model with the same key
 * sees them too.
 */
#include "message/compose/MessageComposeModel.h"

#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "message/MessageNotices.h"
#include "net/provider/ServerProviderMessage.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

// Indexed by Row, so the order must stay To, Cc, Bcc as in the enum.
const char *const kRowTypes[] = {"T", "C", "B"};

std::shared_ptr<ReceiverVo> receiver(const QString &id, const QString &name, const char *type,
                                     MessageComposeModel::Row row)
{
    auto vo = std::make_shared<ReceiverVo>();
    vo->strID = id;
    vo->strName = name;
    vo->strType = QString::fromLatin1(type);
    vo->strCCType = QString::fromLatin1(kRowTypes[row]);
    return vo;
}

} // namespace

namespace {

constexpr WritesInFlight kSends{MessageNotices::kMessageSendInFlight, WritesInFlight::Tell::BeginAndEnd};

} // namespace

MessageComposeModel::MessageComposeModel(QObject *parent) : ServerModel(parent)
{
    // The lambda works out the key each time it is asked, because the publish type may be set
    // after construction.
    sendsKnownAs(kSends.notice(), [this] { return isSendOut(); });
}

QString MessageComposeModel::sendKey() const
{
    // metaObject() is virtual, so a derived composer gets its own class name here. This class with
    // publish type 0 gives "kerav::MessageComposeModel/0".
    return QStringLiteral("%1/%2").arg(QString::fromLatin1(metaObject()->className())).arg(m_publishType);
}

bool MessageComposeModel::isSendOut() const
{
    return kSends.contains(sendKey());
}

void MessageComposeModel::setInitialReceivers(const QList<std::shared_ptr<GroupVo>> &groups,
                                              const QList<std::shared_ptr<UserVo>> &users)
{
    setChosen(To, groups, users);
}

void MessageComposeModel::setChosen(Row row, const QList<std::shared_ptr<GroupVo>> &groups,
                                    const QList<std::shared_ptr<UserVo>> &users)
{
    // Null groups and users are left out of the receivers, so names() can use each entry without a
    // check.
    QList<std::shared_ptr<ReceiverVo>> list;
    for (const auto &group : groups) {
        if (group)
            list.append(receiver(group->strGroupID, group->strGroupName, "S", row));
    }
    for (const auto &user : users) {
        if (user)
            list.append(receiver(user->strUserID, user->strUserName, "U", row));
    }
    // The receivers and the picker's two lists change together, and the signal comes last so that
    // listeners read the new row.
    m_rows[row] = list;
    m_chosenGroups[row] = groups;
    m_chosenUsers[row] = users;
    emit receiversChanged(row);
}

QString MessageComposeModel::names(Row row) const
{
    QString text;
    for (const auto &vo : m_rows[row])
        text += vo->strName + QLatin1Char(',');
    return text;
}

void MessageComposeModel::toggleCopies()
{
    m_showCopies = !m_showCopies;
    emit copiesShownChanged(m_showCopies);
}

void MessageComposeModel::prepare(MessageVo &) const
{}

Html MessageComposeModel::composedBody() const
{
    return Html::typed(m_body);
}

QString MessageComposeModel::checkExtra(MessageVo &) const
{
    return {};
}

// The checks run in a fixed order and the first failure ends the build: subject, body, the
// composer's own check, then the To row. Empty Cc and Bcc rows pass.
std::shared_ptr<MessageVo> MessageComposeModel::buildMessage(const QString &messageType, QString *error) const
{
    auto message = std::make_shared<MessageVo>();
    // Runs before everything else, so checkExtra() can rely on the fields it sets; the title, type
    // and receivers assigned later overwrite what it put there.
    prepare(*message);
    // The error text is optional: a caller that passes null still gets the null message.
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return nullptr;
    };
    message->strTitle = m_subject;
    if (m_subject.isEmpty())
        return fail(QStringLiteral("主题不能为空"));
    message->sentBody = composedBody();
    if (message->sentBody.isEmpty())
        return fail(QStringLiteral("内容不能为空"));
    message->strMsgType = messageType;
    message->nComeFromType = 1;
    // The message is passed by reference, so the composer's check may also fill in fields while it
    // looks.
    if (const QString extra = checkExtra(*message); !extra.isEmpty())
        return fail(extra);
    message->aryReceiverList = m_rows[To];
    if (message->aryReceiverList.isEmpty())
        return fail(QStringLiteral("收件人不能为空"));
    message->aryCCList = m_rows[Cc];
    message->aryBCCList = m_rows[Bcc];
    return message;
}

bool MessageComposeModel::hasEdits() const
{
    // A body of white space alone does not count as an edit, and neither do chosen receivers; the
    // subject is compared exactly with the one the form started with.
    return !m_body.trimmed().isEmpty() || m_subject != m_startSubject || hasOwnEdits();
}

void MessageComposeModel::send(const QString &messageType)
{
    // A second press while a send is out does nothing, so the same form is not sent twice.
    if (isSending())
        return;
    QString error;
    const std::shared_ptr<MessageVo> message = buildMessage(messageType, &error);
    if (!message) {
        tip(error);
        return;
    }
    // Told over whatever is shown then (another composer, maybe): it names
    // the message sent.
    const QString done = QStringLiteral("「%1」发送成功").arg(m_subject);
    // The text in `done` was made from the subject at this moment, so later edits do not change
    // it. kSends.out() wraps the answer's handler under the form's key, which is what isSendOut()
    // looks up.
    ServerProvider::publishMsg(message, m_publishType,
                               kSends.out(sendKey(), serverCall(Wait::send(), [this](const auto &) {
                                                         emit sent();
                                                     }).whenLeft(QStringLiteral("发送"), done)));
}

} // namespace kerav
