/*
 * Reads the thread around one message and keeps the star, deletion and draw outcomes in step with
 * it. setMessage() has to come first, since load() does nothing without a current message. Loading
 * by request or directly for a notice ends in loaded(), which stores the thread, picks the current
 * record out of it and then signals the screen. Records are shared pointers, so a change to one is
 * seen by its other holders. Star and delete give each request a handler for the open thread and
 * an afterwards step that can do without the model.
 */
#include "message/detail/MessageDetailModel.h"

#include "core/CommonSession.h"
#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "message/MessageNotices.h"
#include "net/provider/ServerProviderMessage.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

namespace kerav {

namespace {

// Adding and removing the star both send this id, so they act on the same tag.
const QString kStarTag = QStringLiteral("1");

} // namespace

MessageDetailModel::MessageDetailModel(QObject *parent) : ServerModel(parent)
{
    // A draw sent from a thread left before: its button stays off until the
    // answer, and then shows the prize.
    sendsKnownAs(MessageNotices::kLotteryDrawing, [this] { return isCurrentDrawOut(); });
    NotificationCenter::defaultCenter().addObserver(
        MessageNotices::kLotteryDrawn, this, [this](const Notification &notice) {
            QString lottery;
            QString prize;
            if (!drawnOf(notice.object, &lottery, &prize))
                return;
            // Collected over the whole walk so that the signal goes out once, after the records
            // are marked, even when two messages carry the same lottery. Records already drawn
            // cause no rebuild.
            bool marked = false;
            for (const auto &message : std::as_const(m_thread))
                if (message->lotteryVo && message->lotteryVo->strLotteryID == lottery &&
                    !message->lotteryVo->bDrawLottery) {
                    markDrawn(*message->lotteryVo, prize);
                    marked = true;
                }
            if (marked)
                emit threadChanged();
        });
}

MessageDetailModel::~MessageDetailModel() = default;

void MessageDetailModel::setMessage(const std::shared_ptr<MessageVo> &message)
{
    m_current = message;
}

bool MessageDetailModel::isNotice() const
{
    return m_current && m_current->strMsgType == QLatin1String("N");
}

bool MessageDetailModel::isSender(const MessageVo &message)
{
    const auto user = Common::getCurrentUserVo();
    // An empty author id never counts as the user's own, even if the user's id were empty too.
    return user && !message.strAuthorID.isEmpty() && message.strAuthorID == user->strUserID;
}

void MessageDetailModel::load()
{
    if (!m_current)
        return;
    auto answer = [this](const std::shared_ptr<ServerReturnInfo> &info) {
        loaded(listOf<MessageVo>(info->data));
    };
    const QString &kind = m_current->strMsgType;
    // No request is involved, so the signals of loaded() are emitted before load() returns.
    if (kind == QLatin1String("N"))
        loaded({m_current});
    else if (kind == QLatin1String("D"))
        ServerProvider::getMessageDetailByID(m_current->strID, serverCall(Wait::overlay(), answer));
    else
        ServerProvider::getSessionMsgList(m_current->strID, m_current->strTitleID,
                                          serverCall(Wait::overlay(), answer));
}

// Relies on m_current being set, which load() checks before it starts. The state is complete
// before threadChanged goes out, so slots can read the new thread and current message.
void MessageDetailModel::loaded(const QList<std::shared_ptr<MessageVo>> &thread)
{
    // Done before m_current is replaced below, because the list's row holds the record that was
    // handed in. Setting 0 also keeps a later reload of that record from announcing it again.
    if (m_current->nUnreader == 1) {
        m_current->nUnreader = 0;
        emit readMarked(m_current);
    }
    m_thread = thread;
    m_loaded = true;
    // Fresh records may not know of a draw yet, so they are marked before the screen builds from
    // them.
    for (const auto &message : m_thread)
        if (message->lotteryVo)
            markKnownDraw(*message->lotteryVo);
    // The thread's own record of the message is the one shown from now on.
    for (const auto &message : m_thread)
        if (message->strID == m_current->strID)
            m_current = message;
    // An empty answer turns the actions off but keeps the old m_current; a later answer with
    // messages turns them on again. The signal goes out only when the value flips.
    const bool enabled = !m_thread.isEmpty();
    if (enabled != m_actionsEnabled) {
        m_actionsEnabled = enabled;
        emit actionsEnabledChanged(enabled);
    }
    emit threadChanged();
    emit starChanged(m_current->bHasStarTag);
    if (!enabled)
        tip(QStringLiteral("该消息不存在或已被删除！"));
}

void MessageDetailModel::makeCurrent(const std::shared_ptr<MessageVo> &message)
{
    // Membership is by pointer, so a copy of a thread's message is refused.
    if (!message || !m_thread.contains(message))
        return;
    m_current = message;
    emit threadChanged();
    emit starChanged(m_current->bHasStarTag);
}

// The target state is fixed at the tap and the record changes only on success. If another message
// is expanded meanwhile, the starred record is still updated but the star on screen is left alone.
void MessageDetailModel::toggleStar()
{
    if (!m_current || !m_actionsEnabled || m_starring)
        return;
    // Allows one star request at a time; taps meanwhile are ignored.
    m_starring = true;
    const std::shared_ptr<MessageVo> message = m_current;
    const bool starring = !message->bHasStarTag;
    const QPointer<MessageDetailModel> self(this);
    auto answer = serverCall(Wait::none(),
                             [this, message, starring](const std::shared_ptr<ServerReturnInfo> &) {
                                 message->bHasStarTag = starring;
                                 if (message == m_current) {
                                     emit starChanged(starring);
                                     emit layoutChanged();
                                 }
                                 emit bubbleRequested(starring ? QStringLiteral("成功添加星标")
                                                               : QStringLiteral("成功取消星标"));
                             })
                      .whenLeft(starring ? QStringLiteral("添加星标") : QStringLiteral("取消星标"),
                                starring ? QStringLiteral("成功添加星标") : QStringLiteral("成功取消星标"))
                      .afterwards([self, message, starring](const ServerReturnInfo &info) {
                          // The record keeps the star, whatever became of the thread.
                          if (info.bSuccess)
                              message->bHasStarTag = starring;
                          // Cleared on failure as well as success, or one failed request would
                          // block the star for good.
                          if (self)
                              self->m_starring = false;
                      });
    if (starring)
        ServerProvider::addTagToMessage(message->strID, kStarTag, std::move(answer));
    else
        ServerProvider::removeTagFromMessage(message->strID, kStarTag, std::move(answer));
}

// The thread itself is not changed here. The deleted signal serves the open screen, while the
// notice carries just the id, copied so that it needs neither the model nor the record.
void MessageDetailModel::deleteCurrent()
{
    if (!m_current || !m_actionsEnabled)
        return;
    const std::shared_ptr<MessageVo> message = m_current;
    ServerProvider::deleteMessage(
        message->strID,
        serverCall(Wait::overlay(), [this, message](const auto &) { emit deleted(message); })
            .whenLeft(QStringLiteral("删除"), QStringLiteral("删除成功"))
            .afterwards([id = message->strID](const ServerReturnInfo &info) {
                // The lists drop it, whatever became of the thread.
                if (info.bSuccess)
                    NotificationCenter::defaultCenter().postNotification(MessageNotices::kMessageDeleted, id);
            }));
}

} // namespace kerav
