/*
 * Holds the state behind a box of messages: which list is shown, its filter, its pages and a
 * separate search. The paged list calls the fetch set in the constructor, which reads the list
 * type and filter anew for each page, so a change counts from the next load. Choosing a list or
 * filter only emits modeChanged and loads nothing itself. Search results live apart from the box,
 * and a serial number decides which answer still counts. Notices from an open thread mark or
 * remove rows without a reload.
 */
#include "message/list/MainMessageListModel.h"

#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "message/MessageNotices.h"
#include "message/detail/MessageDetailModel.h"
#include "net/provider/ServerProviderMessage.h"
#include "platform/NotificationCenter.h"
#include "ui/lists/PagedList.h"

namespace kerav {

MainMessageListModel::MainMessageListModel(int mainMessageType, QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::TotalCount, this))
{
    setMainMessageType(mainMessageType);
    m_list->setRecordType<MessageVo>();
    m_list->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getMessageListByType(m_listType, m_filter, page, std::move(result));
    });
    // Only "totalElements" ends the box: an empty page below it, or a box
    // without it, keeps offering the same page again.
    m_list->setEndsOnlyAtTotal(true);
    m_list->setEmptyPageKeepsPageNumber(true);
    // A draw answered in a thread marks the rows of its message.
    NotificationCenter::defaultCenter().addObserver(
        MessageNotices::kLotteryDrawn, this, [this](const Notification &notice) {
            QString lottery;
            QString prize;
            // A notice that drawnOf cannot read leaves the rows as they are.
            if (MessageDetailModel::drawnOf(notice.object, &lottery, &prize))
                lotteryDrawn(lottery, prize);
        });
    // A message deleted in its thread leaves, whatever became of the thread.
    NotificationCenter::defaultCenter().addObserver(MessageNotices::kMessageDeleted, this,
                                                    [this](const Notification &notice) {
                                                        // A stand-alone record with nothing but the id is
                                                        // enough, since removeDeleted compares only strID.
                                                        MessageVo deleted;
                                                        deleted.strID = notice.object.toString();
                                                        removeDeleted(deleted);
                                                    });
}

MainMessageListModel::~MainMessageListModel() = default;

// title searches the same rows, so the menu and the heading above the list use the same words.
QList<MainMessageListModel::MenuRow> MainMessageListModel::menuRows()
{
    return {{QStringLiteral("我的所有消息"), ServerProvider::MessageListTypeAll},
            {QStringLiteral("我的私人消息"), ServerProvider::MessageListTypePersonal},
            {QStringLiteral("我的群组消息"), ServerProvider::MessageListTypeGroup},
            {QStringLiteral("我发送的消息"), ServerProvider::MessageListTypeFromMe},
            {QStringLiteral("我的星标消息"), ServerProvider::MessageListTypeStar},
            {QStringLiteral("我的工单消息"), ServerProvider::MessageListTypeWorkOrder}};
}

void MainMessageListModel::setMainMessageType(int type)
{
    m_mainType = type;
    // Type 0 starts with the work orders, any other type with all messages. The filter is dropped
    // so that none is carried over from the former type.
    m_listType = type != 0 ? ServerProvider::MessageListTypeAll : ServerProvider::MessageListTypeWorkOrder;
    m_filter.clear();
}

QString MainMessageListModel::title() const
{
    if (!hasTitleMenu())
        return QStringLiteral("工单评价");
    for (const MenuRow &row : menuRows())
        if (row.listType == m_listType)
            return row.title;
    // A list type that is not in the menu has no title.
    return QString();
}

QString MainMessageListModel::searchPlaceholder() const
{
    return hasTitleMenu() ? QStringLiteral("搜索作者") : QStringLiteral("搜索标题和内容");
}

bool MainMessageListModel::offersNewMessage() const
{
    // A box without the title menu offers a new message whatever its list type; with the menu,
    // only the work order list does not.
    return !hasTitleMenu() || m_listType != ServerProvider::MessageListTypeWorkOrder;
}

QList<std::shared_ptr<MessageVo>> MainMessageListModel::messages() const
{
    return m_list->records<MessageVo>();
}

std::shared_ptr<MessageVo> MainMessageListModel::messageAt(int row) const
{
    return m_list->recordAt<MessageVo>(row);
}

void MainMessageListModel::load(bool reload)
{
    if (reload)
        m_list->refresh();
    else
        m_list->loadMore();
}

void MainMessageListModel::chooseListType(int listType)
{
    // A new list type drops the letter filter, while chooseFilter keeps the list type. Both set
    // their fields before modeChanged, so a listener that loads at once fetches the right list.
    m_filter.clear();
    m_listType = listType;
    emit modeChanged();
}

void MainMessageListModel::chooseFilter(const QString &letter)
{
    m_filter = letter;
    emit modeChanged();
}

void MainMessageListModel::search(const QString &text)
{
    m_searchText = text;
    // An empty text is stored but starts no search and leaves the results standing; clearResults
    // is what takes them away.
    if (text.isEmpty())
        return;
    m_results.clear();
    m_searchState = SearchWaiting;
    emit resultsChanged();
    // Each search takes the next number. If search 5 is answered after search 6 has begun, its
    // number no longer matches and the answer is dropped.
    const quint64 serial = ++m_searchSerial;
    // A failed search shows no results and says nothing.
    ServerProvider::searchMessageList(
        text, m_listType, 1,
        serverAnswer(Wait::overlay(), [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
            // A later search or a changed text wins.
            if (serial != m_searchSerial)
                return;
            if (info->bSuccess)
                m_results = listOf<MessageVo>(info->data);
            // Set after a failure too, so the waiting ends with the empty list prepared above.
            m_searchState = SearchAnswered;
            emit resultsChanged();
        }));
}

void MainMessageListModel::clearResults(const QString &text)
{
    // Raising the number without sending anything makes an answer still on its way arrive too late
    // to fill the list again.
    ++m_searchSerial;
    m_results.clear();
    // The results stay over the box, blank, until the text is cleared.
    if (text.isEmpty())
        m_searchState = NoSearch;
    else if (m_searchState == SearchAnswered)
        m_searchState = SearchWaiting;
    emit resultsChanged();
}

bool MainMessageListModel::canOpen(const MessageVo &message)
{
    // Types D and N may open without a title id. Any other type without one gets the tip and stays
    // closed.
    if (message.strTitleID.isEmpty() && message.strMsgType != QLatin1String("D") &&
        message.strMsgType != QLatin1String("N")) {
        tip(QStringLiteral("数据异常，请求失败"));
        return false;
    }
    return true;
}

void MainMessageListModel::removeDeleted(const MessageVo &message)
{
    bool removed = false;
    m_list->removeRecords<MessageVo>([&](const std::shared_ptr<MessageVo> &row) {
        // Stops at the first match, so one call takes out one row at most, and an id that is not
        // in the box takes out none.
        if (removed || row->strID != message.strID)
            return false;
        removed = true;
        return true;
    });
}

void MainMessageListModel::lotteryDrawn(const QString &lotteryID, const QString &prizeID)
{
    bool changed = false;
    // The lists are copied but the records are shared pointers, so marking one here changes the
    // record the box or the results show.
    for (const auto &rows : {messages(), m_results}) {
        for (const auto &message : rows) {
            const auto &lottery = message->lotteryVo;
            // A lottery already drawn is passed over, so a repeated notice, or a record found in
            // both lists, is marked once.
            if (lottery && lottery->strLotteryID == lotteryID && !lottery->bDrawLottery) {
                MessageDetailModel::markDrawn(*lottery, prizeID);
                changed = true;
            }
        }
    }
    // Sent once after both lists are done, and not at all when no row changed.
    if (changed)
        emit rowsChanged();
}

void MainMessageListModel::rowChanged()
{
    emit rowsChanged();
}

} // namespace kerav
