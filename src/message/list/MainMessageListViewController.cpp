/*
 * Shows the mailbox as two tables in one frame: the paged rows of the current box and, over them,
 * the rows a search found. User input goes to the model, whose signals come back here to redraw
 * the title, the button, the results or both tables. The box table gets its cells through
 * PagedListController, while the results table asks this class for its rows and cells. Both use
 * this class as delegate, which tells them apart by pointer. The mode must be set before
 * viewDidLoad, which builds the views from it and loads the first page last.
 */
#include "message/list/MainMessageListViewController.h"

#include "core/Globals.h"
#include "core/model/MenuVo.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageNotices.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MessageListCell.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedList.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/SearchField.h"

#include <QEvent>
#include <QLineEdit>

namespace kerav {

namespace {

// The field's height of 30 plus a margin of 7 above and 7 below it.
constexpr double kSearchHeight = 44;

// The cast relies on MessageListCell being the one class kept under this reuse identifier. A
// dequeued cell still carries its former message, so it is filled again on each call.
MessageListCell *messageCell(TableView *table, const std::shared_ptr<MessageVo> &message)
{
    auto *cell =
        static_cast<MessageListCell *>(table->dequeueReusableCell(MessageListCell::kReuseIdentifier));
    if (!cell)
        cell = new MessageListCell;
    cell->initWithMessageVo(message);
    return cell;
}

} // namespace

// The model is a child of the controller and exists before the tables and the button do. Its
// signals can therefore arrive while those pointers are still null, which is why the slots test
// them.
MainMessageListViewController::MainMessageListViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new MainMessageListModel(0, this))
{
    setHidesBottomBarWhenPushed(true);
    followModelCallsSmall(m_model, this);
    connect(m_model, &MainMessageListModel::resultsChanged, this,
            &MainMessageListViewController::renderResults);
    // The signal does not say which list holds the changed row, so both are drawn again.
    connect(m_model, &MainMessageListModel::rowsChanged, this, [this] {
        if (m_table)
            m_table->reloadData();
        if (m_results)
            m_results->reloadData();
    });
    connect(m_model, &MainMessageListModel::modeChanged, this, &MainMessageListViewController::renderMode);
}

// The tables are child widgets, which the QWidget base deletes after this class's own part is
// gone. Taking the delegate away first keeps them from calling into it by then. Both pointers are
// null if the view never loaded.
MainMessageListViewController::~MainMessageListViewController()
{
    for (TableView *table : {m_table, m_results})
        if (table)
            table->setDelegate(nullptr);
}

void MainMessageListViewController::setMainMessageType(int type)
{
    m_model->setMainMessageType(type);
}

void MainMessageListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    const double w = kScreenWidth;
    const double top = NAV_BAR_HEIGHT;

    QWidget *searchBack = Views::makeView(this, QRectF(0, top, w, kSearchHeight), skin("Page_BK_Color"));
    m_searchBar = new SearchField(searchBack);
    m_searchBar->setObjectName(QStringLiteral("MessageSearchBar"));
    m_searchBar->setPlaceholderText(m_model->searchPlaceholder());
    m_searchBar->setClearButtonEnabled(true);
    Utils::styleSearchField(m_searchBar);
    Views::setFrame(m_searchBar, QRectF(8, 7, w - 16, 30));
    // Typing drops the old results at once, while a new search waits for Return.
    connect(m_searchBar, &QLineEdit::textChanged, m_model,
            [this](const QString &text) { m_model->clearResults(text); });
    SearchField::clearedByEscape(m_searchBar);
    connect(m_searchBar, &QLineEdit::returnPressed, this, [this] { m_model->search(m_searchBar->text()); });

    auto *button = Utils::buttonWithTitle(QStringLiteral("新建"), Utils::getNavRightBtnFrame(QSizeF(106, 76)),
                                          this, [this] { newMessage(); });
    m_newButton = button;
    setRightBarButton(button);
    // The title gets its event filter here and nowhere else, so a menu mode set later would leave
    // a title that does not react to a click.
    if (m_model->hasTitleMenu() && scrollViewTitle)
        scrollViewTitle->installEventFilter(this);

    // Both tables fill what the bar and the search strip leave. With a bar of 64 and a screen
    // height of 568 they would start at 108 and be 460 high.
    const QRectF lists(0, top + kSearchHeight, w, kScreenHeight - top - kSearchHeight);
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("MessageList"));
    m_results = new TableView(TableView::Plain, this);
    m_results->setObjectName(QStringLiteral("MessageSearchResults"));
    for (TableView *table : {m_table, m_results}) {
        Views::setFrame(table, lists);
        table->setBackgroundColor(skin("Page_BK_Color"));
        table->setSeparatorStyle(TableView::SeparatorSingleLine);
        table->setSeparatorColor(skin("Wire_Frame_Color"));
        table->setDelegate(this);
    }
    m_results->setDataSource(this);
    m_results->hide();
    // As a child of m_results the label disappears together with that table and cannot show over
    // the box.
    m_noResults = new Label(QStringLiteral("无结果"), m_results);
    m_noResults->setObjectName(QStringLiteral("MessageNoResults"));
    m_noResults->setAlignment(Qt::AlignCenter);
    QFont font = m_noResults->font();
    font.setPixelSize(20);
    font.setBold(true);
    m_noResults->setFont(font);
    QPalette palette = m_noResults->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    m_noResults->setPalette(palette);
    Views::setFrame(m_noResults, QRectF(0, 90, w, 30));
    m_noResults->hide();

    m_list = new PagedListController(m_table, this, m_model->list());
    // A failed page only ends the waiting; the rows stay, nothing is said.
    m_list->setFailureTeller(nullptr);
    m_list->setCell<MessageVo>([](TableView *table, const std::shared_ptr<MessageVo> &message,
                                  const IndexPath &) { return messageCell(table, message); });
    // Needed once by hand: for a modeChanged sent before the view was built m_newButton was still
    // null, so its visibility is first settled here.
    renderMode();
    m_list->load();
}

// An opened thread is given the same MessageVo object as its row, so what it changed there shows
// once the rows are drawn again on return.
void MainMessageListViewController::viewWillAppear(bool animated)
{
    QNavigationViewController::viewWillAppear(animated);
    NotificationCenter::defaultCenter().postNotification(MessageNotices::kUpdateMsgUnread);
    if (m_table)
        m_table->reloadData();
}

void MainMessageListViewController::renderMode()
{
    if (m_model->hasTitleMenu())
        setTopNavBarTitleWithArrow(m_model->title());
    else
        setTopNavBarTitle(m_model->title());
    if (m_newButton)
        m_newButton->setVisible(m_model->offersNewMessage());
}

void MainMessageListViewController::renderResults()
{
    if (!m_results)
        return;
    const auto state = m_model->searchState();
    m_results->setVisible(state != MainMessageListModel::NoSearch);
    // isVisible() is also false while a parent widget is hidden, unlike the state just set.
    if (m_results->isVisible())
        m_results->raise();
    m_noResults->setVisible(state == MainMessageListModel::SearchAnswered && m_model->results().isEmpty());
    m_results->reloadData();
}

bool MainMessageListViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed here; the press and other events go on to the base class.
    if (watched == scrollViewTitle && event->type() == QEvent::MouseButtonRelease) {
        showTitleMenu();
        return true;
    }
    return QNavigationViewController::eventFilter(watched, event);
}

// m_menu is a QPointer: it blocks a second menu while one exists and turns null when that one is
// deleted, so the next click can open a new one.
void MainMessageListViewController::showTitleMenu()
{
    if (!m_model->hasTitleMenu() || m_menu)
        return;
    QList<std::shared_ptr<MenuVo>> rows;
    for (const auto &row : MainMessageListModel::menuRows()) {
        auto menu = std::make_shared<MenuVo>();
        // The list type travels through the menu as text: 6 becomes "6" here and
        // completedChooseMenu turns it back into 6.
        menu->strID = QString::number(row.listType);
        menu->strName = row.title;
        rows << menu;
    }
    const double top = NAV_BAR_HEIGHT;
    m_menu = new DropDownListView(QRectF(0, top, kScreenWidth, kScreenHeight - top), rows, this);
    m_menu->setObjectName(QStringLiteral("MessageBoxMenu"));
    m_menu->setDelegate(this);
    m_menu->showWithAnimation();
}

void MainMessageListViewController::completedChooseMenu(const std::shared_ptr<MenuVo> &menu)
{
    if (!menu)
        return;
    // Another box starts at its top, its newest rows.
    if (m_table)
        m_table->setContentOffset(0, false);
    // The box is switched before the load, so that page 1 is asked for the new box and not for the
    // one just left.
    m_model->chooseListType(menu->strID.toInt());
    if (m_list)
        m_list->load();
}

void MainMessageListViewController::newMessage()
{
    ViewController *compose = Routes::publishMessage(0);
    if (!compose)
        return;
    CommonNavigationController::presentWithoutBar(this, compose);
}

void MainMessageListViewController::openMessage(const std::shared_ptr<MessageVo> &message)
{
    if (m_searchBar)
        m_searchBar->clearFocus();
    // The order matters: the null test protects the dereference, and canOpen may show its tip even
    // when there is no navigation controller to push on.
    if (!message || !m_model->canOpen(*message) || !navigationController())
        return;
    auto *detail = new MessageDetailViewController;
    detail->setMessage(message);
    QPointer<MainMessageListModel> list(m_model);
    connect(detail, &MessageDetailViewController::messageRead, m_model, &MainMessageListModel::rowChanged);
    // The model is the context object, so the connection ends with it. The lambda does not capture
    // the controller and needs nothing of its views.
    connect(detail, &MessageDetailViewController::messageDeleted, m_model,
            [list](const std::shared_ptr<MessageVo> &deleted) {
                if (list && deleted)
                    list->removeDeleted(*deleted);
            });
    navigationController()->pushViewController(detail, true);
}

// The table is not checked because m_results is the one table given this class as data source.
int MainMessageListViewController::numberOfRows(TableView *, int)
{
    return int(m_model->results().size());
}

TableViewCell *MainMessageListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return messageCell(tableView, m_model->results().value(indexPath.row));
}

// Called for both tables, so the pointer decides which list the row number belongs to. A row past
// the end of the results yields a null message through value() and gets height 0.
double MainMessageListViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto message =
        tableView == m_results ? m_model->results().value(indexPath.row) : m_model->messageAt(indexPath.row);
    return message ? MessageListCell::calculateCellHeight(*message) : 0;
}

void MainMessageListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected before the thread opens, so the row is not left marked on return.
    tableView->deselectRow(indexPath, true);
    openMessage(tableView == m_results ? m_model->results().value(indexPath.row)
                                       : m_model->messageAt(indexPath.row));
}

} // namespace kerav
