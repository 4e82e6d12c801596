/*
 * The brand job's own page: a grouped table whose rows come from VelmoraJobModel, with a button to
 * remove the job. The model is built in viewDidLoad from the account, workbench address and job
 * id, and reports back by signals: busy shows or hides the progress view, failed shows an alert,
 * removed leaves the page. The screen is the table's data source and delegate, and must detach
 * itself before it goes.
 */
#include "brand/VelmoraJobViewController.h"

#include "brand/CertificateUploadViewController.h"
#include "brand/JobListCell.h"
#include "brand/JobVo.h"
#include "brand/JobWebViewController.h"
#include "brand/MyJobListModel.h"
#include "brand/VelmoraJobModel.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

namespace {

QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}

} // namespace

VelmoraJobViewController::VelmoraJobViewController(QWidget *parent) : CommonViewController(parent)
{
    setTitle(MyJobListModel::brandJobName());
}

VelmoraJobViewController::~VelmoraJobViewController()
{
    // The table is a child widget, deleted only by the QWidget base after this class's part is
    // gone. Clearing both pointers keeps it from calling back into a screen half destroyed. There
    // is no table if the view never loaded.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void VelmoraJobViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(MyJobListModel::brandJobName());
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("移除")));
    // Takes the three values as they are now, so they must be set before the view loads. As a
    // child of the screen, the model goes with it.
    m_model = new VelmoraJobModel(strVelmoraAccount, strMyWorkbenchURL, strJobID, this);
    connect(m_model, &VelmoraJobModel::busyChanged, this, [this](bool busy, const QString &label) {
        if (busy)
            Common::showProgressView(label, this, false);
        else
            Common::hideProgressView(this);
    });
    connect(m_model, &VelmoraJobModel::failed, this, [](const QString &text) { Common::tipAlert(text); });
    connect(m_model, &VelmoraJobModel::removed, this, [this] { CommonViewController::backForePage(); });

    m_table = new TableView(TableView::Grouped, this);
    m_table->setObjectName(QStringLiteral("tableViewVelmora"));
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorColor(skin("Wire_Frame_Color"));
    m_table->setRowHeight(44);
    // The source and delegate are set before reloadData, which needs them to ask for rows.
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setGeometry(rect());
    m_table->reloadData();
}

void VelmoraJobViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize may come before viewDidLoad has made the table.
    if (m_table)
        m_table->setGeometry(rect());
}

void VelmoraJobViewController::righBarClick()
{
    const int answer = Common::ask(QStringLiteral("您确定要移除该工作？"), QStringLiteral("取消"),
                                   {QStringLiteral("确定")}, this);
    // 1 is the confirming button; any other answer leaves the job alone. The page closes only when
    // the model reports removed, not here.
    if (answer == 1 && m_model)
        m_model->remove();
}

int VelmoraJobViewController::numberOfRows(TableView *, int)
{
    return m_model ? int(m_model->rows().size()) : 0;
}

TableViewCell *VelmoraJobViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast is unchecked and relies on the reuse identifier belonging to JobListCell alone. A
    // reused cell still shows its earlier job until setEntity below.
    auto *cell = static_cast<JobListCell *>(tableView->dequeueReusableCell(JobListCell::kReuseIdentifier));
    if (!cell)
        cell = new JobListCell;
    cell->setEntity(m_model->rows().value(indexPath.row));
    return cell;
}

double VelmoraJobViewController::heightForHeader(TableView *, int)
{
    return 15;
}

void VelmoraJobViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Done before the checks, so the row does not stay highlighted when nothing opens.
    tableView->deselectRow(indexPath, true);
    NavigationController *navigation = navigationController();
    if (!navigation || !m_model)
        return;
    // The choice goes by position alone: row 0 opens its job as a web page, every later row the
    // certificate upload. A change to the order of the model's rows must be matched here.
    if (indexPath.row == 0)
        navigation->pushViewController(new JobWebViewController(m_model->rows().value(0), 1), true);
    else
        navigation->pushViewController(new CertificateUploadViewController, true);
}

} // namespace kerav
