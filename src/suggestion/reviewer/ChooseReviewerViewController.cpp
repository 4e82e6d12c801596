/*
 * Lets the user search for a reviewer and hands the chosen one to the detail screen. Typing goes
 * straight from the search field to the model, whose resultsChanged reloads the table, and the
 * table reads its rows from the model's results. A tap on a row ends in chooseUser(), which tells
 * the detail screen and leaves this one. ChooseReviewerCell draws a row with head image, real name
 * and alias.
 */
#include "suggestion/reviewer/ChooseReviewerViewController.h"

#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionViews.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/reviewer/ChooseReviewerModel.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>

namespace kerav {

using namespace SuggestionViews;

const QString ChooseReviewerCell::kReuseIdentifier = QStringLiteral("UserListFilterCell");

ChooseReviewerCell::ChooseReviewerCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(content, skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    m_head = new ImageView(content);
    m_head->setContentMode(ImageView::ScaleAspectFill);
    // Half of the 40 by 40 frame set in initWithUserVo(), which makes the head image round; the
    // two have to change together.
    m_head->setCornerRadius(20);
    m_realName = label(content, systemFont(16), skin("metting_Tite_color"));
    m_aliasName = label(content, systemFont(14), skin("myjob_Button_title_color"));
    // Must follow the last view made, as only existing children are found. Clicks then go through
    // to the row.
    for (QWidget *view : content->findChildren<QWidget *>())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChooseReviewerCell::initWithUserVo(const std::shared_ptr<UserVo> &user)
{
    const double W = kScreenWidth;
    Views::setFrame(m_head, QRectF(15, 10, 40, 40));
    // The texts start 10 to the right of the image, which ends at 55, and a width of W - 75 leaves
    // 10 free at the right edge.
    Views::setFrame(m_realName, QRectF(65, 12.5, W - 75, 20));
    Views::setFrame(m_aliasName, QRectF(65, 35, W - 75, 20));
    // A row past the end of the results comes in as null and is left without texts.
    if (!user) {
        m_realName->clear();
        m_aliasName->clear();
        return;
    }
    ImageLoader::shared().loadInto(m_head, QUrl(user->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    m_realName->setText(user->strRealName);
    // A reused row never keeps another user's alias.
    m_aliasName->setText(user->strUserName.isEmpty() ? QString()
                                                     : QStringLiteral("%1（别名）").arg(user->strUserName));
}

ChooseReviewerViewController::ChooseReviewerViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ChooseReviewerModel(this))
{
    followModelCallsSmall(m_model, this);
    connect(m_model, &ChooseReviewerModel::resultsChanged, this, [this] {
        // The signal is connected before the view loads, so the table may not exist yet.
        if (m_results)
            m_results->reloadData();
    });
}

ChooseReviewerViewController::~ChooseReviewerViewController()
{
    // The table is a child widget and outlives this destructor by a moment; it must not ask for
    // rows or report taps once the data source and delegate parts are gone.
    if (m_results) {
        m_results->setDataSource(nullptr);
        m_results->setDelegate(nullptr);
    }
}

void ChooseReviewerViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    setTopNavBarTitle(QStringLiteral("选择审核人"));
    const double W = kScreenWidth;
    m_searchBar = new QLineEdit(this);
    m_searchBar->setObjectName(QStringLiteral("ReviewerSearchBar"));
    m_searchBar->setPlaceholderText(QStringLiteral("搜索真实姓名"));
    SearchField::showClearButton(m_searchBar);
    SearchField::clearedByEscape(m_searchBar);
    Utils::styleSearchField(m_searchBar);
    Views::setFrame(m_searchBar, QRectF(0, NAV_BAR_HEIGHT, W, 44));
    // Typing, the clear button and a cleared field all arrive as textChanged, so each edit that
    // leaves some text starts a search of its own. Emptying the field sends nothing, and the last
    // users found stay listed.
    connect(m_searchBar, &QLineEdit::textChanged, m_model, &ChooseReviewerModel::setSearchText);
    // The found users; the table under the search field has no rows of its
    // own, so one table shows them.
    m_results = new TableView(TableView::Plain, this);
    m_results->setObjectName(QStringLiteral("ReviewerResults"));
    // Begins under the 44 high search field and ends at the bottom of the screen.
    Views::setFrame(m_results, QRectF(0, NAV_BAR_HEIGHT + 44, W, kScreenHeight - NAV_BAR_HEIGHT - 44));
    m_results->setBackgroundColor(skin("Page_BK_Color"));
    m_results->setSeparatorColor(skin("Wire_Frame_Color"));
    m_results->setDataSource(this);
    m_results->setDelegate(this);
}

int ChooseReviewerViewController::numberOfRows(TableView *, int)
{
    // Read from the model on each call with no copy kept here, so rows and results agree as long
    // as resultsChanged leads to a reload.
    return int(m_model->results().size());
}

TableViewCell *ChooseReviewerViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ChooseReviewerCell *>(
        tableView->dequeueReusableCell(ChooseReviewerCell::kReuseIdentifier));
    if (!cell)
        cell = new ChooseReviewerCell;
    // value() gives a null user for a row out of range where at() would assert; the cell accepts
    // null.
    cell->initWithUserVo(m_model->results().value(indexPath.row));
    return cell;
}

double ChooseReviewerViewController::heightForRow(TableView *, const IndexPath &)
{
    return ChooseReviewerCell::kHeight;
}

void ChooseReviewerViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    chooseUser(m_model->results().value(indexPath.row));
}

void ChooseReviewerViewController::chooseUser(const std::shared_ptr<UserVo> &user)
{
    // Without a detail screen to report to, the tap only deselects the row and this screen stays
    // open.
    if (!user || !m_detail)
        return;
    // The detail screen learns of the choice before this screen is popped, so it already has the
    // reviewer when it shows again.
    m_detail->finishedChooseReviewer(user);
    navigationController()->popViewController(true);
}

} // namespace kerav
