/*
 * Builds the search home and turns taps into searches or pushed screens. The table draws its rows
 * from the model, and each changed() reloads all of it. The results view lies over the table in
 * the same frame: doSearchAction() shows it, and the field's gaining focus hides it again, so
 * focus decides which of the two is seen. viewDidLoad() builds the views before the model loads,
 * so the first changed() finds a table to reload. New screens go through pushScreen(), which takes
 * ownership of them.
 */
#include "share/search/MainSearchViewController.h"

#include "analytics/VirIvovurere.h"
#include "core/Globals.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "share/search/FollowUserCell.h"
#include "share/search/HistorySearchTextCell.h"
#include "share/search/HotSearchCell.h"
#include "share/search/SearchBlogTypeCell.h"
#include "share/search/SearchContentView.h"
#include "share/search/SearchContentViewController.h"
#include "share/search/SearchRankViewController.h"
#include "share/search/SearchShareViewController.h"
#include "share/search/SearchViews.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"
#include "ui/views/InsetsTextField.h"
#include "ui/views/SearchField.h"

#include <QEvent>
#include <QLabel>

namespace kerav {

namespace {

constexpr double kFooterHeight = 9;
constexpr double kHeaderHeight = 45;
// The table takes 0 as "no header" or "no footer".
constexpr double kNoHeight = 0;
// Begin and end of the page view must carry the same name to be matched, so both take it from
// here.
const QString kPageName = QStringLiteral("searchPage");

void fill(QWidget *view, const QColor &color)
{
    // A plain child widget doesn't paint its palette's window colour unless this is on.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace

MainSearchViewController::MainSearchViewController() : m_model(new MainSearchModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &MainSearchModel::changed, this, [this] {
        // The model is connected in the constructor, before initView() has made the table, hence
        // the check.
        if (tableViewContent)
            tableViewContent->reloadData();
    });
}

MainSearchViewController::~MainSearchViewController()
{
    // The table is a child widget and is destroyed by the base class, after this class's part is
    // already gone. Detaching it first keeps it from calling back into a half-destroyed screen.
    if (tableViewContent) {
        tableViewContent->setDataSource(nullptr);
        tableViewContent->setDelegate(nullptr);
    }
}

void MainSearchViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    initView();
    m_model->initData();
}

void MainSearchViewController::initView()
{
    setLeftBarButton(nullptr);
    const double screenWidth = SearchViews::screenWidth(this);
    // Falls back to the widget's own height while kScreenHeight isn't set.
    const double screenHeight = kScreenHeight > 0 ? kScreenHeight : height();

    txtSearch = new InsetsTextField(viewTop);
    // At a screen width of 375 the field runs from 12 to 312 and the cancel button from 315 to
    // 375, which leaves 3 between them. Change the two frames together.
    Views::setFrame(txtSearch, QRectF(12, kStatusBarHeight + 8, screenWidth - 75, 28));
    QFont font = txtSearch->font();
    font.setPixelSize(14);
    txtSearch->setFont(font);
    txtSearch->setPlaceholderText(QStringLiteral("搜索"));
    SearchField::showClearButton(txtSearch);
    // Escape clears the words and their results first; the page of recent
    // and popular searches stays, and the next Escape leaves.
    SearchField::clearedByEscape(txtSearch, [this] { searchContentView->hide(); });
    Utils::addSearchMagnifier(txtSearch, QStringLiteral("share_search_field_icon"));
    txtSearch->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 5px; }")
            .arg(SkinManage::colorNamed(QStringLiteral("share_search_bg")).name(QColor::HexArgb)));
    // White text by palette: a style sheet's colour would also set the hint,
    // at half of it.
    QPalette palette = txtSearch->palette();
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText,
                     SkinManage::colorNamed(QStringLiteral("share_search_placderText_color")));
    txtSearch->setPalette(palette);
    // QLineEdit has no signal for gaining focus, so eventFilter() watches for it.
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });

    btnCancel = new Button(viewTop);
    Views::setFrame(btnCancel, QRectF(screenWidth - 60, kStatusBarHeight, 60, 44));
    QFont cancelFont = btnCancel->font();
    cancelFont.setPixelSize(17);
    btnCancel->setFont(cancelFont);
    btnCancel->setTitle(QStringLiteral("取消"));
    btnCancel->setTitleColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Color")));
    connect(btnCancel, &Button::clicked, this, [this] { cancelButtonClicked(); });
    setBackControl(btnCancel);

    tableViewContent = new TableView(TableView::Plain, this);
    Views::setFrame(tableViewContent, QRectF(0, NAV_BAR_HEIGHT, screenWidth, screenHeight - NAV_BAR_HEIGHT));
    tableViewContent->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewContent->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewContent->setDataSource(this);
    tableViewContent->setDelegate(this);

    // The same frame as the table's, so the results cover it fully when shown.
    searchContentView =
        new SearchContentView(QRectF(0, NAV_BAR_HEIGHT, screenWidth, screenHeight - NAV_BAR_HEIGHT), this);
    auto *contentResults = new SearchContentViewController(0);
    auto *userResults = new SearchContentViewController(1);
    for (SearchContentViewController *page : {contentResults, userResults})
        page->setParentController(this);
    searchContentView->setPages(contentResults, userResults);
    // Hidden until the first search; raised so that it lies above the table once it shows.
    searchContentView->hide();
    searchContentView->raise();
    // This has to come last: gaining focus can run textFieldDidBeginEditing() through the event
    // filter, and that uses searchContentView.
    txtSearch->setFocus();
}

// While results are showing, the field is left without focus on purpose, since giving it focus
// would hide them.
void MainSearchViewController::viewDidAppear(bool animated)
{
    QNavigationViewController::viewDidAppear(animated);
    // The field takes the keys once the screen shows (while it was built,
    // hidden, it could not).
    if (!searchContentView->isVisible())
        txtSearch->setFocus();
    VirIvovurere::beginLogPageView(kPageName);
}

void MainSearchViewController::viewDidDisappear(bool animated)
{
    QNavigationViewController::viewDidDisappear(animated);
    VirIvovurere::endLogPageView(kPageName);
}

void MainSearchViewController::changeRecommend()
{
    m_model->changeRecommend();
}

void MainSearchViewController::sectionHeaderBtnAction(int tag)
{
    if (tag == RecommendButton) {
        changeRecommend();
        return;
    }
    // Tags other than the three known buttons are ignored.
    if (tag != HotSearchButton && tag != HotTopicButton)
        return;
    auto *rank = new SearchRankViewController;
    rank->setStrPageType(tag == HotSearchButton ? QStringLiteral("hotSearch") : QStringLiteral("hotTag"));
    // The ranking gets the whole list, although the home shows at most four of its tags.
    rank->setAryData(tag == HotSearchButton ? m_model->aryHotSearch() : m_model->aryHotTopic());
    pushScreen(rank);
}

// Runs a search from the field or from a tapped history entry. Callers make sure the text isn't
// empty, or that it comes from a stored entry; the model itself skips storing an empty one.
void MainSearchViewController::doSearchAction(const QString &text)
{
    // Storing reloads the table beneath, so the new entry is already there when the results are
    // hidden again.
    m_model->addSearchRecord(text);
    VirIvovurere::event(QStringLiteral("searchButton"), {{QStringLiteral("searchContent"), text}});
    searchContentView->show();
    searchContentView->raise();
    searchContentView->refreshSearchResult(text);
    // Giving up focus closes the editing, and the next click into the field then brings a fresh
    // FocusIn, which hides the results and returns to the home.
    txtSearch->clearFocus();
}

void MainSearchViewController::deleteSearchRecordByID(qint64 recordId)
{
    m_model->deleteSearchRecordByID(recordId);
}

// Closes whichever was presented: this screen itself or, failing that, the navigation controller
// that holds it. With neither presented, nothing happens.
void MainSearchViewController::cancelButtonClicked()
{
    if (presentingViewController())
        dismissViewController(false);
    else if (NavigationController *navigation = navigationController();
             navigation && navigation->presentingViewController())
        navigation->dismissViewController(false);
}

// The result tells whether a search was started; the returnPressed connection ignores it.
bool MainSearchViewController::textFieldShouldReturn()
{
    // The search key is enabled only when there is text.
    if (txtSearch->text().isEmpty())
        return false;
    doSearchAction(txtSearch->text());
    return true;
}

void MainSearchViewController::textFieldDidBeginEditing()
{
    // Only the results go; the words stay in the field to be edited.
    searchContentView->hide();
}

bool MainSearchViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        textFieldDidBeginEditing();
    // The event is only observed here and still goes on, so the field handles its focus as usual.
    return QNavigationViewController::eventFilter(watched, event);
}

int MainSearchViewController::numberOfRows(TableView *, int section)
{
    return m_model->rowCount(section);
}

TableViewCell *MainSearchViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (MainSearchModel::isTagSection(indexPath.section)) {
        const auto tags = m_model->tagsOf(indexPath.section);
        // The cast relies on each reuse identifier belonging to one cell class; sharing one
        // between classes would make it invalid.
        auto *cell =
            static_cast<HotSearchCell *>(tableView->dequeueReusableCell(HotSearchCell::kReuseIdentifier));
        // Signals are connected only when a cell is made. A reused cell keeps its connection, and
        // connecting again would open the tag's screen twice for one tap.
        if (!cell) {
            cell = new HotSearchCell;
            connect(cell, &HotSearchCell::tagTapped, this, &MainSearchViewController::openTag);
        }
        // Row r shows tags 2r and 2r + 1. With three tags, row 1 gets tag 2 and, since value()
        // returns null past the end, an empty right half.
        cell->setFirstData(tags.value(2 * row), tags.value(2 * row + 1));
        return cell;
    }
    switch (indexPath.section) {
    case Section::SectionHistory: {
        auto *cell = static_cast<HistorySearchTextCell *>(
            tableView->dequeueReusableCell(HistorySearchTextCell::kReuseIdentifier));
        if (!cell) {
            cell = new HistorySearchTextCell;
            connect(cell, &HistorySearchTextCell::deleteRequested, this,
                    &MainSearchViewController::deleteSearchRecordByID);
        }
        // Set on new and reused cells alike, because a reused one still holds the entry of its
        // former row.
        cell->setEntity(m_model->historyAt(row));
        return cell;
    }
    case Section::SectionBlogType: {
        auto *cell = static_cast<SearchBlogTypeCell *>(
            tableView->dequeueReusableCell(SearchBlogTypeCell::kReuseIdentifier));
        if (!cell)
            cell = new SearchBlogTypeCell;
        cell->setEntity(m_model->aryBlogType().value(row));
        return cell;
    }
    // Only the recommended users are left here: the tag sections returned above, and the other two
    // have their own cases.
    default: {
        auto *cell =
            static_cast<FollowUserCell *>(tableView->dequeueReusableCell(FollowUserCell::kReuseIdentifier));
        if (!cell)
            cell = new FollowUserCell;
        // Refreshed on each use and set before the user, so the cell knows its screen by the time
        // it is filled.
        cell->parentController = this;
        cell->setEntity(m_model->recommendedAt(row));
        return cell;
    }
    }
}

double MainSearchViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    switch (indexPath.section) {
    case Section::SectionEssence:
    case Section::SectionHotSearch:
    case Section::SectionHotTopic:
        return 45;
    case Section::SectionRecommend:
        return 60;
    default:
        return 44;
    }
}

double MainSearchViewController::heightForHeader(TableView *, int section)
{
    // viewForHeader() relies on this height to decide whether to build a view, so the two can't
    // disagree.
    return m_model->showsHeader(section) ? kHeaderHeight : kNoHeight;
}

double MainSearchViewController::heightForFooter(TableView *, int section)
{
    return m_model->showsFooter(section) ? kFooterHeight : kNoHeight;
}

QWidget *MainSearchViewController::viewForHeader(TableView *tableView, int section)
{
    if (heightForHeader(tableView, section) <= kNoHeight)
        return nullptr;
    const double screenWidth = SearchViews::screenWidth(this);
    auto *header = new QWidget;
    header->setProperty("tag", section);
    header->resize(int(screenWidth), int(kHeaderHeight));
    fill(header, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    SearchViews::line(header, QRectF(0, 0, screenWidth, 0.5));
    QLabel *title = SearchViews::label(header, 16, QStringLiteral("Menu_Title_Color"));
    title->setObjectName(QStringLiteral("title"));
    // At a width of 375 the title ends at 287 and the button begins at 290.
    Views::setFrame(title, QRectF(12, 0, screenWidth - 100, kHeaderHeight));
    auto *button = new Button(header);
    Views::setFrame(button, QRectF(screenWidth - 85, 0, 85, kHeaderHeight));
    QFont font = button->font();
    font.setPixelSize(14);
    button->setFont(font);
    // Only three sections get past the height check: the recommended users and the two hot lists.
    // The else branch below can therefore treat whatever isn't the hot searches as the hot topics.
    int tag = RecommendButton;
    if (section == Section::SectionRecommend) {
        title->setText(QStringLiteral("推荐关注"));
        button->setTitle(QStringLiteral("换一批"));
        button->setImage(ImageRegistry::image(QStringLiteral("refresh_icon")));
        button->setTitleEdgeInsets(QMargins(5, 0, 0, 0));
        const QColor tint = SkinManage::colorNamed(QStringLiteral("Tab_Item_Color"));
        button->setTintColor(tint);
        button->setTitleColor(tint);
    } else {
        tag = section == Section::SectionHotSearch ? HotSearchButton : HotTopicButton;
        title->setText(section == Section::SectionHotSearch ? QStringLiteral("本周热门搜索")
                                                            : QStringLiteral("本周热门话题"));
        button->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
        button->setImageEdgeInsets(QMargins(53, 0, 0, 0));
        button->setTintColor(SkinManage::colorNamed(QStringLiteral("share_cellArrow_color")));
    }
    button->setProperty("tag", tag);
    // The tag is captured by value because the button is clicked long after this method has
    // returned.
    connect(button, &Button::clicked, this, [this, tag] { sectionHeaderBtnAction(tag); });
    return header;
}

// Done here for every section, so the cell classes needn't set their own separators.
void MainSearchViewController::willDisplayCell(TableView *, TableViewCell *cell, const IndexPath &)
{
    // Lines run the full width.
    cell->setSeparator(true, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")), 0);
}

void MainSearchViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected at once, so the row isn't still highlighted when the user comes back from a
    // pushed screen.
    tableView->deselectRow(indexPath, true);
    const int row = indexPath.row;
    switch (indexPath.section) {
    case Section::SectionHistory: {
        QString text;
        // The model has already cleared or expanded the list by the time this returns, and
        // reloaded the table through changed(). Only a Search result needs more work, and only
        // then is text filled.
        if (m_model->tapHistory(row, &text) == MainSearchModel::HistoryTap::Search) {
            txtSearch->setText(text);
            doSearchAction(text);
        }
        return;
    }
    case Section::SectionBlogType: {
        // Null when the row lies outside the list of content types.
        const auto tag = m_model->categoryTag(row);
        if (!tag)
            return;
        auto *list = new SearchShareViewController;
        // A content type opens the same screen class as a tag but under a fixed page type; the
        // kind to list travels in the tag's strSearchType.
        list->setStrPageType(QStringLiteral("categoryBlog"));
        list->setTagVo(tag);
        pushScreen(list);
        return;
    }
    case Section::SectionRecommend: {
        const auto user = m_model->recommendedAt(row);
        if (!user)
            return;
        pushScreen(Routes::userProfile(user->strUserID));
        return;
    }
    // The tag sections end here: their taps come from the buttons inside HotSearchCell and reach
    // openTag() by signal.
    default:
        return;
    }
}

void MainSearchViewController::openTag(const std::shared_ptr<TagVo> &tag)
{
    if (!tag)
        return;
    auto *list = new SearchShareViewController;
    // The page type comes from the tag itself, so featured tags, hot searches and hot topics share
    // this one path.
    list->setStrPageType(tag->strSearchType);
    list->setTagVo(tag);
    pushScreen(list);
}

// Takes over the screen: it is pushed, or deleted when there is no navigation controller to hold
// it. Callers must finish setting it up beforehand and not touch it afterwards. A null screen is
// accepted and ignored.
void MainSearchViewController::pushScreen(ViewController *screen)
{
    if (!screen)
        return;
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace kerav
