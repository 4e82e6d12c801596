/*
 * Shows the settings of one chat as a scrolling page: a grid of members, a row leading to the full
 * member list, a table of settings and, for a discussion, an exit button. The state and the rules
 * about it live in ChatInfoModel; the screen forwards taps and switches to it and redraws when its
 * signals arrive. The widgets must exist before the first load is asked for, because the answer
 * lays them out. Adding members takes two steps: the picker's group is stored first, and a notice
 * then makes the screen act on it. On destruction, the changes the model has gathered are posted
 * to the sessions list and the conversation.
 */
#include "chat/group/ChatInfoViewController.h"

#include "chat/ChatNotices.h"
#include "people/PeopleNotices.h"

#include "chat/ChatModule.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/ChatMemberCollectionCell.h"
#include "chat/group/MemberListViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"
#include "ui/views/SwitchControl.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace kerav {

namespace {

// cellForRow finds a cell's parts by these tags and casts them without a check, so each tag must
// stay unique inside the cell and keep naming the same widget type that makeSettingsCell gives it.
constexpr int kTitleTag = 1001;
constexpr int kSwitchTag = 1002;
constexpr int kValueTag = 1003;
constexpr int kArrowTag = 1004;
// Cells are made and dequeued under this one name; with two different names a used cell would not
// be found again.
const QString kCellIdentifier = QStringLiteral("ChatInfoCell");

QLabel *makeLabel(QWidget *parent, int tag, const QRectF &frame, const QFont &font, const QColor &color)
{
    // A long group name ends in "…".
    auto *label = new Label(parent);
    Views::setTag(label, tag);
    Views::setFrame(label, frame);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Builds one cell that can serve any settings row: it holds the title, value, switch and arrow
// together, and cellForRow shows just the parts its row needs. That is what lets a single reuse
// identifier cover the whole table.
TableViewCell *makeSettingsCell()
{
    const double w = kScreenWidth;
    auto *cell = new TableViewCell(kCellIdentifier);
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    cell->setBackgroundColor(function);
    cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    QWidget *content = cell->contentView();
    QFont title;
    title.setPixelSize(16);
    makeLabel(content, kTitleTag, QRectF(15, 5, w - 120, 34), title,
              SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    QFont value;
    value.setPixelSize(13);
    value.setBold(true);
    // The value ends at 105 + (w - 145) = w - 40, which leaves 20 points before the arrow at w -
    // 20. On a 375-point screen it spans 105 to 335 and the arrow starts at 355. It overlaps the
    // title's frame, so the right alignment is what keeps a short value apart from the title.
    QLabel *valueLabel = makeLabel(content, kValueTag, QRectF(105, 5, w - 145, 34), value,
                                   SkinManage::colorNamed(QStringLiteral("myjob_Button_title_color")));
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *toggle = new SwitchControl(content);
    Views::setTag(toggle, kSwitchTag);
    // The switch's right edge keeps 15 points from the row's.
    Views::setFrame(toggle, QRectF(w - 15 - 51, 6.5, 51, 31));
    auto *arrow = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), content);
    Views::setTag(arrow, kArrowTag);
    Views::setFrame(arrow, QRectF(w - 20, 15, 8, 14));
    return cell;
}

} // namespace

ChatInfoViewController::ChatInfoViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ChatInfoModel(this))
{
    followModelCallsSmall(m_model, this);
    // A new record can change the number of members and the kind of chat, so it lays out the whole
    // page, while rowsChanged reloads just the table and removeModeChanged just the grid.
    connect(m_model, &ChatInfoModel::chatChanged, this, &ChatInfoViewController::refreshView);
    connect(m_model, &ChatInfoModel::rowsChanged, this, [this] {
        // The model exists from construction but the table only from viewDidLoad, so a signal in
        // between must find nothing to reload.
        if (tableViewChatInfo)
            tableViewChatInfo->reloadData();
    });
    connect(m_model, &ChatInfoModel::removeModeChanged, this, &ChatInfoViewController::reloadGrid);
    connect(m_model, &ChatInfoModel::exited, this,
            [this] { ChatListViewController::popBackTo(navigationController()); });
}

ChatInfoViewController::~ChatInfoViewController()
{
    // The child widgets are destroyed by the base class after this body has run, when the
    // overrides here are already gone, so the table must not be able to call back by then.
    if (tableViewChatInfo) {
        tableViewChatInfo->setDataSource(nullptr);
        tableViewChatInfo->setDelegate(nullptr);
    }
    // The model is a child of this object and is deleted only in the base destructor, so it can
    // still be asked here what changed.
    tackleWhenReturn();
    // The observers registered in viewDidLoad capture this, so they must not outlive the screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ChatInfoViewController::setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_model->setM_chatObjectVo(chat);
}

std::shared_ptr<ChatObjectVo> ChatInfoViewController::m_chatObjectVo() const
{
    return m_model->m_chatObjectVo();
}

qint64 ChatInfoViewController::nRefreshState() const
{
    return m_model->nRefreshState();
}

bool ChatInfoViewController::bShowDeleteBtn() const
{
    return m_model->bShowDeleteBtn();
}

int ChatInfoViewController::gridColumns(double screenWidth)
{
    // The 28 points are the 14-point margins that refreshView leaves on both sides of the grid;
    // the two must change together. The cast drops a partly fitting column: 375 points leave 347,
    // which would hold four cells of 80 points. The minimum of 1 keeps gridRows from dividing by
    // zero on a very narrow screen.
    return std::max(1, int((screenWidth - 28) / ChatMemberCollectionCell::kWidth));
}

int ChatInfoViewController::gridRows(qsizetype items, double screenWidth)
{
    const int columns = gridColumns(screenWidth);
    // Rounds up, so that a partly filled last row gets its height. With 4 columns, 8 items give 11
    // / 4 = 2 rows, 9 items give 12 / 4 = 3, and no items give 3 / 4 = 0.
    return int((items + columns - 1) / columns);
}

void ChatInfoViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // This notice brings no group that is read here; the group must already have been stored
    // through completeChooseUserAction.
    center.addObserver(PeopleNotices::kCompleteChooseAndStartChat, this,
                       [this](const Notification &) { completeChooseAndStartChat(); });
    // A picker of this chat left before its discussion was answered: what
    // it would have handed on.
    center.addObserver(PeopleNotices::kDiscussionReadyLeft, this, [this](const Notification &n) {
        const QVariantMap values = n.object.toMap();
        // The chats are compared as pointers, not by their ids, so a notice for another chat
        // object is ignored even if both describe the same conversation.
        if (values.value(QStringLiteral("chat")).value<std::shared_ptr<ChatObjectVo>>() !=
            m_model->m_chatObjectVo())
            return;
        // The group has to be stored before the next call, since both the model's afterChoose and
        // openNewDiscussion work from the stored one.
        m_model->setChosenGroup(values.value(QStringLiteral("group")).value<std::shared_ptr<GroupVo>>());
        completeChooseAndStartChat();
    });
    center.addObserver(ChatNotices::kRefreshChatInfo, this, [this](const Notification &n) {
        // Only the name-success value counts as a rename; a notice with another value, or with
        // none, is passed on as a change without a new name.
        m_model->infoChanged(n.object.toMap().value(ChatNotices::kRefreshPara).toString() ==
                             ChatNotices::kUpdateNameSuccess);
    });
    initCtrlLayout();
    // Comes last because the answer leads to refreshView, which uses the widgets made by
    // initCtrlLayout without checking them.
    m_model->refreshData();
}
// Creates the widgets once. Frames that depend on the members or the kind of chat are left empty
// here and set by refreshView on each record.
void ChatInfoViewController::initCtrlLayout()
{
    const double w = kScreenWidth;
    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    const QColor wire = SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
    setTopNavBarTitle(QStringLiteral("聊天详情"));
    Views::setBackgroundColor(view(), page);

    scollViewChatInfo = new ScrollView(view());
    Views::setFrame(scollViewChatInfo, QRectF(0, NAV_BAR_HEIGHT, w, kScreenHeight - NAV_BAR_HEIGHT));
    Views::setBackgroundColor(scollViewChatInfo, page);
    // The page stays hidden until refreshView has given its parts their frames, so the unplaced
    // widgets are not seen before the first record.
    scollViewChatInfo->hide();
    QWidget *content = scollViewChatInfo->contentView();

    viewCollectionBK =
        Views::makeView(content, QRectF(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    viewCollectionSep = Views::makeView(viewCollectionBK, QRectF(), wire);
    collectionMember = new QWidget(viewCollectionBK);
    // The grid is a plain widget without a click signal, so eventFilter watches it for taps that
    // land beside the cells.
    collectionMember->installEventFilter(this);

    viewAllMember = Views::makeView(viewCollectionBK, QRectF());
    btnAllMember = new QPushButton(viewAllMember);
    btnAllMember->setFlat(true);
    btnAllMember->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: %1; }"
                       " QPushButton:pressed { background: %2; }")
            .arg(FixedColors::css(FixedColors::kClear),
                 SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")).name()));
    Views::setFrame(btnAllMember, QRectF(0, 0, w, 44));
    connect(btnAllMember, &QPushButton::clicked, this, &ChatInfoViewController::getAllChatMember);
    Views::makeView(viewAllMember, QRectF(15, 0, w - 15, 0.5), wire);
    QFont font;
    font.setPixelSize(16);
    lblAllMember = makeLabel(viewAllMember, 0, QRectF(15, 0, w - 15, 44), font,
                             SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    // The label lies on top of the button and covers most of it; without this it would take the
    // clicks meant for btnAllMember. The arrow below needs the same.
    lblAllMember->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrow = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), viewAllMember);
    Views::setFrame(arrow, QRectF(w - 20, 15, 8, 14));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewAllMember->hide();

    tableViewChatInfo = new TableView(TableView::Grouped, content);
    // The outer scroll view does the scrolling, so the table's frame must be tall enough for its
    // full content; refreshView picks that height.
    tableViewChatInfo->setScrollEnabled(false);
    tableViewChatInfo->setScrollsToTop(false);
    tableViewChatInfo->setBackgroundColor(page);
    tableViewChatInfo->setSeparatorColor(wire);
    tableViewChatInfo->setDataSource(this);
    tableViewChatInfo->setDelegate(this);

    btnExitAndDelete = new Button(content);
    btnExitAndDelete->setCornerRadius(5);
    btnExitAndDelete->setBackgroundColor(SkinManage::accentColor());
    btnExitAndDelete->setTitle(QStringLiteral("删除并退出"));
    btnExitAndDelete->setTitleColor(FixedColors::kOnFill);
    btnExitAndDelete->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    connect(btnExitAndDelete, &Button::clicked, this, &ChatInfoViewController::clickExitButton);
    btnExitAndDelete->hide();
}

// Lays the page out from top to bottom, each block starting where the one above ends: grid, member
// row, table, exit button, and last the content size. A change in one height therefore moves what
// follows without further edits.
void ChatInfoViewController::refreshView()
{
    const double w = kScreenWidth;
    setTopNavBarTitle(m_model->title());

    const int rows = gridRows(m_model->gridItems().size(), w);
    const double gridHeight = ChatMemberCollectionCell::kHeight * rows;
    Views::setFrame(collectionMember, QRectF(14, 10, w - 28, gridHeight));
    reloadGrid();

    double areaHeight = 0;
    double tableHeight = 0;
    // A discussion needs 64 points beyond the grid: 10 above it, a gap of 9.5, the 44-point member
    // row and the 0.5-point separator. With a grid of 200 the area is 264 high, the row runs from
    // 219.5 to 263.5 and the separator closes it. Other chats have no such row and keep 10 points
    // above and below the grid.
    if (m_model->m_chatObjectVo()->bDiscussion) {
        lblAllMember->setText(m_model->allMembersText());
        areaHeight = gridHeight + 64;
        Views::setFrame(viewAllMember, QRectF(0, areaHeight - 44.5, w, 44));
        viewAllMember->show();
        // The table heights here and in the other branch are fixed numbers, not computed from the
        // model's rows. Since the table cannot scroll, adding a row or changing the row, header or
        // footer heights means adjusting them too.
        tableHeight = 236;
    } else {
        areaHeight = gridHeight + 20;
        viewAllMember->hide();
        tableHeight = 172;
    }
    Views::setFrame(viewCollectionBK, QRectF(0, 0, w, areaHeight));
    Views::setFrame(viewCollectionSep, QRectF(0, areaHeight - 0.5, w, 0.5));
    const QRectF table(0, areaHeight + 5, w, tableHeight);
    Views::setFrame(tableViewChatInfo, table);
    tableViewChatInfo->reloadData();

    double bottom = table.bottom();
    if (m_model->isDiscussion()) {
        const QRectF exit(10, table.bottom() + 10, w - 20, 42);
        Views::setFrame(btnExitAndDelete, exit);
        btnExitAndDelete->show();
        bottom = exit.bottom();
    } else {
        btnExitAndDelete->hide();
    }
    const double visible = scollViewChatInfo->height();
    // Keeps the content at least half a point taller than the visible part, so the page has
    // something to scroll even when it is short. With a bottom of 400 and 500 visible, the height
    // is 500.5; with a bottom of 600 it is 620.
    scollViewChatInfo->setContentSize(QSizeF(w, std::max(bottom + 20, visible + 0.5)));
    scollViewChatInfo->show();
}

// Brings the number of cells in line with the model's items and then refills each one, so existing
// cells and their connections are reused. It runs both for a new record and when the remove mode
// changes.
void ChatInfoViewController::reloadGrid()
{
    if (!collectionMember)
        return;
    const auto members = m_model->gridItems();
    while (m_memberCells.size() > members.size())
        delete m_memberCells.takeLast();
    while (m_memberCells.size() < members.size()) {
        auto *cell = new ChatMemberCollectionCell(collectionMember);
        connect(cell, &ChatMemberCollectionCell::memberTapped, this,
                &ChatInfoViewController::clickMemberAction);
        connect(cell, &ChatMemberCollectionCell::minusTapped, this,
                &ChatInfoViewController::clickMinusAction);
        connect(cell, &ChatMemberCollectionCell::memberLongPressed, this,
                &ChatInfoViewController::longPressMemberAction);
        m_memberCells.append(cell);
    }
    const int columns = gridColumns(kScreenWidth);
    for (int i = 0; i < members.size(); ++i) {
        ChatMemberCollectionCell *cell = m_memberCells.at(i);
        // Fills row by row from the left: with 4 columns, item 5 goes to column 5 % 4 = 1 and row
        // 5 / 4 = 1, both counted from 0.
        Views::setFrame(cell, QRectF((i % columns) * ChatMemberCollectionCell::kWidth,
                                     (i / columns) * ChatMemberCollectionCell::kHeight,
                                     ChatMemberCollectionCell::kWidth, ChatMemberCollectionCell::kHeight));
        cell->setBShowDeleteBtn(m_model->bShowDeleteBtn());
        cell->initUserVo(members.at(i));
        // Qt keeps a child hidden when it is added to a parent that is already visible, so cells
        // made after the first layout need this call.
        cell->show();
    }
}

bool ChatInfoViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The tap is only noticed, not consumed: the event still goes to the base class, whose result
    // decides whether it travels on.
    if (watched == collectionMember && event->type() == QEvent::MouseButtonRelease)
        tapCollection();
    return QNavigationViewController::eventFilter(watched, event);
}

int ChatInfoViewController::numberOfSections(TableView *)
{
    return m_model->sectionCount();
}

int ChatInfoViewController::numberOfRows(TableView *, int section)
{
    return m_model->rowCount(section);
}

double ChatInfoViewController::heightForRow(TableView *, const IndexPath &)
{
    // Must agree with makeSettingsCell, whose switch is centred for this height: 6.5 + 31 + 6.5 =
    // 44.
    return 44;
}

double ChatInfoViewController::heightForHeader(TableView *, int)
{
    return 5;
}

double ChatInfoViewController::heightForFooter(TableView *, int)
{
    return 5;
}

TableViewCell *ChatInfoViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = makeSettingsCell();
    QWidget *content = cell->contentView();
    auto *title = static_cast<QLabel *>(Views::viewWithTag(content, kTitleTag));
    auto *toggle = static_cast<SwitchControl *>(Views::viewWithTag(content, kSwitchTag));
    auto *value = static_cast<QLabel *>(Views::viewWithTag(content, kValueTag));
    QWidget *arrow = Views::viewWithTag(content, kArrowTag);
    // A reused cell may still have its switch connected for the row it served before. Left in
    // place, a switch that moved from the sticky row to the notification row would toggle both
    // settings. Dropping the connection before setOn, and connecting again after it, also keeps
    // the filling of a row from counting as a user's change.
    toggle->disconnect(this);
    // The optional parts start hidden on every pass, so each case below names only what it shows
    // and nothing is left over from the cell's former row.
    toggle->hide();
    value->hide();
    arrow->hide();
    const auto chat = m_model->m_chatObjectVo();
    switch (m_model->rowAt(indexPath.section, indexPath.row)) {
    case ChatInfoModel::RowName:
        title->setText(QStringLiteral("群聊名称"));
        value->setText(m_model->nameText());
        value->show();
        arrow->show();
        break;
    case ChatInfoModel::RowSticky:
        title->setText(QStringLiteral("置顶聊天"));
        toggle->setOn(chat->bTopMsg);
        toggle->show();
        connect(toggle, &SwitchControl::valueChanged, this, &ChatInfoViewController::switchTopChatAction);
        break;
    case ChatInfoModel::RowNotification:
        title->setText(QStringLiteral("新消息通知"));
        toggle->setOn(chat->bEnablePush);
        toggle->show();
        connect(toggle, &SwitchControl::valueChanged, this, &ChatInfoViewController::switchNewMsgAction);
        break;
    case ChatInfoModel::RowClear:
        title->setText(QStringLiteral("清空聊天记录"));
        break;
    }
    return cell;
}

void ChatInfoViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // Only the name and clear rows react to a tap; the two switch rows are merely deselected, as
    // their change comes through the switch itself.
    const ChatInfoModel::Row row = m_model->rowAt(indexPath.section, indexPath.row);
    if (row == ChatInfoModel::RowName) {
        auto *screen = new ChatDiscussionNameViewController;
        screen->setM_chatObjectVo(m_model->m_chatObjectVo());
        // The new screen has no parent, so without a navigation controller to hand it to it must
        // be deleted here. The picker and the member list are treated the same way.
        if (navigationController())
            navigationController()->pushViewController(screen, true);
        else
            delete screen;
    } else if (row == ChatInfoModel::RowClear) {
        // The sheet asks its question: its buttons alone do not say what goes.
        auto *sheet = new AlertView(QString(), QStringLiteral("确定要清空本聊天的聊天记录？"), nullptr,
                                    QStringLiteral("取消"), {QStringLiteral("清空聊天记录")});
        sheet->setObjectName(QStringLiteral("ChatClearSheet"));
        connect(sheet, &AlertView::clickedButtonAtIndex, this, [this](int index) {
            // The buttons count from the cancel button at 0, so 1 is the one that confirms;
            // cancelling leaves the history untouched.
            if (index == 1)
                clearChatHistory();
        });
        sheet->show(window());
    }
}

void ChatInfoViewController::switchTopChatAction()
{
    m_model->togglePin();
}

void ChatInfoViewController::switchNewMsgAction()
{
    m_model->togglePush();
}

void ChatInfoViewController::clearChatHistory()
{
    m_model->clearHistory();
}

void ChatInfoViewController::clickExitButton()
{
    auto *sheet = new AlertView(QStringLiteral("删除并退出后，将不再接收此群聊信息"), QString(), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    sheet->setObjectName(QStringLiteral("ChatExitSheet"));
    // The discussion is left only after the confirming button. The screen does not close at this
    // point: it waits for the model's exited signal.
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [this](int index) {
        if (index == 1)
            exitChatGroup();
    });
    sheet->show(window());
}

void ChatInfoViewController::exitChatGroup()
{
    m_model->exitGroup();
}

void ChatInfoViewController::clickMemberAction(const std::shared_ptr<UserVo> &user)
{
    // The model decides what a tap means and deals with the other cases itself; only the request
    // to add members needs a screen from here.
    if (m_model->tapMember(user) != ChatInfoModel::MemberTap::AddMembers)
        return;
    ChooseUserViewController *picker = ChatModule::makeUserPicker(this, ChooseUserTypeAddMember);
    // The picker gets the model's own chat object, not a copy, because the kDiscussionReadyLeft
    // observer recognises this chat by its pointer.
    picker->setM_chatObjectVo(m_model->m_chatObjectVo());
    picker->setAryUserPreChoosed(m_model->preChosenForAdding());
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

void ChatInfoViewController::clickMinusAction(const std::shared_ptr<UserVo> &user)
{
    m_model->removeMember(user);
}

void ChatInfoViewController::longPressMemberAction(const std::shared_ptr<UserVo> &user)
{
    m_model->longPressMember(user);
}

void ChatInfoViewController::tapCollection()
{
    m_model->tapGrid();
}

void ChatInfoViewController::getAllChatMember()
{
    ViewController *screen = Routes::chatMembers();
    auto *list = qobject_cast<MemberListViewController *>(screen);
    // The route may yield nothing or a screen of another type. The cast is then null, deleting a
    // null pointer does nothing, and the plain member list takes its place.
    if (!list) {
        delete screen;
        list = new MemberListViewController;
    }
    list->setM_chatObjectVo(m_model->m_chatObjectVo());
    // The grid's items include the "+" and "-" entries, which are not people and must not appear
    // in the list.
    list->setAryOrignData(ChatInfoModel::realMembers(m_model->gridItems()));
    if (navigationController())
        navigationController()->pushViewController(list, true);
    else
        delete list;
}

void ChatInfoViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &,
                                                      const std::shared_ptr<GroupVo> &group)
{
    // Only remembers the group, which may be none; the step that uses it waits for the notice
    // handled by completeChooseAndStartChat.
    m_model->setChosenGroup(group);
}

void ChatInfoViewController::completeChooseAndStartChat()
{
    // Only a new discussion needs navigation. A reload after extending the present one is left to
    // the model, whose signals then redraw this screen.
    if (m_model->afterChoose() == ChatInfoModel::AfterChoose::NewDiscussion)
        openNewDiscussion();
}

// Leads to the discussion the picker made, through the sessions list if one lies below this
// screen, otherwise by pushing a conversation directly. The model must hold a chosen group by now,
// since its fields are read without a check.
void ChatInfoViewController::openNewDiscussion()
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const auto group = m_model->chosenGroup();
    const auto stack = navigation->viewControllers();
    // Searches from the top of the stack down, so the nearest sessions list is taken if there are
    // several.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto *list = qobject_cast<ChatListViewController *>(*it)) {
            // The list receives the group before the pop and the notice after it, so it already
            // has the discussion when it comes to the front. The pop takes this screen off the
            // stack, and nothing after it touches the screen's members.
            list->completeChooseUserAction({}, group);
            navigation->popToViewController(list, false);
            NotificationCenter::defaultCenter().postNotification(ChatNotices::kCreateDiscussion);
            return;
        }
    // Opened outside the sessions list: the new discussion opens here.
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    chat->strGroupID = group->strGroupID;
    chat->strGroupNodeID = group->strGroupNodeID;
    chat->strGroupName = group->strGroupName;
    auto *conversation = new ChatContentViewController;
    conversation->setM_chatObjectVo(chat);
    navigation->pushViewController(conversation, true);
}

void ChatInfoViewController::tackleWhenReturn()
{
    // Marks the model as left before its changes are read, so a server answer that arrives later
    // is announced by the model itself instead of being lost.
    m_model->leave();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (m_model->listNeedsReload())
        center.postNotification(ChatNotices::kRefreshChatList,
                                QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kFromServer}});
    // The title and the history are checked separately, not as one state, so a chat that was both
    // renamed and cleared sends the conversation two notices, one for each.
    if (m_model->titleChanged())
        center.postNotification(ChatNotices::kRefreshChatContent,
                                QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kRefreshTitle},
                                            {ChatNotices::kTitle, m_model->m_chatObjectVo()->strGroupName}});
    if (m_model->historyCleared())
        center.postNotification(ChatNotices::kRefreshChatContent,
                                QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kRefreshData}});
}

} // namespace kerav
