/*
 * Shows the two fixed rows of the brand's job, opens a screen for each and offers the removal in
 * the bar. The screen is set up in steps: setJob stores three texts, and viewDidLoad builds the
 * model from them and then the table. Until then there is no model, so code that can run earlier
 * checks for it.
 */
#include "brand/jobs/VelmoraJobViewController.h"

#include "brand/JobVo.h"
#include "brand/certificate/CertificateUploadViewController.h"
#include "brand/jobs/JobListCell.h"
#include "brand/jobs/JobWebViewController.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VelmoraJobModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

VelmoraJobViewController::VelmoraJobViewController(QWidget *parent) : CommonViewController(parent)
{
    setTitle(MyJobListModel::brandJobName());
}

VelmoraJobViewController::~VelmoraJobViewController()
{
    // The table goes with the child widgets, later than this class's part, and must not call back
    // into it by then.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void VelmoraJobViewController::setJob(const QString &jobID, const QString &account,
                                      const QString &workbenchURL)
{
    // The model takes these values once, in viewDidLoad. A later call would change the getters but
    // neither the rows nor the job that is removed.
    m_strJobID = jobID;
    m_strVelmoraAccount = account;
    m_strMyWorkbenchURL = workbenchURL;
}

void VelmoraJobViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(MyJobListModel::brandJobName());
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("移除")));
    // Made here and not in the constructor, because setJob has not been called at that point. It
    // has to exist before the table asks for rows.
    m_model = new VelmoraJobModel(m_strVelmoraAccount, m_strMyWorkbenchURL, m_strJobID, this);
    followModelCalls(m_model, this);
    connect(m_model, &VelmoraJobModel::removed, this, [this] { CommonViewController::backForePage(); });

    m_table = JobListCell::makeTable(this, QStringLiteral("tableViewVelmora"), this, this);
    m_table->reloadData();
}

void VelmoraJobViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_table)
        m_table->setGeometry(rect());
}

void VelmoraJobViewController::righBarClick()
{
    const int answer = Common::ask(QStringLiteral("您确定要移除该工作？"), QStringLiteral("取消"),
                                   {QStringLiteral("确定")}, this);
    if (answer == 1 && m_model)
        m_model->remove();
}

int VelmoraJobViewController::numberOfRows(TableView *, int)
{
    // No rows without a model, which also keeps the table from asking cellForRow, where m_model is
    // used unchecked.
    return m_model ? int(m_model->rows().size()) : 0;
}

TableViewCell *VelmoraJobViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<JobListCell *>(tableView->dequeueReusableCell(JobListCell::kReuseIdentifier));
    if (!cell)
        cell = new JobListCell;
    // A row out of range gives a null job instead of an assertion.
    cell->setEntity(m_model->rows().value(indexPath.row));
    return cell;
}

double VelmoraJobViewController::heightForHeader(TableView *, int)
{
    return 15;
}

void VelmoraJobViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    NavigationController *navigation = navigationController();
    // Checked before a screen is created, so none is left without an owner.
    if (!navigation || !m_model)
        return;
    // The rows are told apart by position, so this must match the order in VelmoraJobModel. Row 0
    // opens its URL with flag 1, which offers no removal there; the other row carries no URL and
    // leads to a native screen.
    if (indexPath.row == 0)
        navigation->pushViewController(new JobWebViewController(m_model->rows().value(0), 1), true);
    else
        navigation->pushViewController(new CertificateUploadViewController, true);
}

} // namespace kerav
