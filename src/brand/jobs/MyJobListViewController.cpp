/*
 * Shows the model's sections in a table and opens the screen that a chosen job leads to. The table
 * asks this object for its rows and reports taps to it, and the model answers with signals:
 * rowsChanged redraws, the open signals navigate. The same class serves both lists, as the add row
 * of page type 0 pushes a second instance with page type 1. A job added there reaches the first
 * list through a notification, not a direct call.
 */
#include "brand/jobs/MyJobListViewController.h"

#include "brand/JobVo.h"
#include "brand/jobs/JobListCell.h"
#include "brand/jobs/JobWebViewController.h"
#include "brand/jobs/VelmoraJobViewController.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "core/Globals.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/views/NoSearchView.h"

namespace kerav {

MyJobListViewController::MyJobListViewController(int jobListPageType, QWidget *parent)
    : CommonViewController(parent), m_model(new MyJobListModel(jobListPageType, this))
{
    setTitle(m_model->title());
    followModelCalls(m_model, this);
    connect(m_model, &MyJobListModel::rowsChanged, this, &MyJobListViewController::render);
    connect(m_model, &MyJobListModel::added, this,
            [this] { Common::bubbleTip(QStringLiteral("添加工作成功"), this); });
    connect(m_model, &MyJobListModel::openBrandJob, this, &MyJobListViewController::openBrandJob);
    connect(m_model, &MyJobListModel::openWebPage, this,
            [this](const std::shared_ptr<JobVo> &job) { push(new JobWebViewController(job, 0)); });
    // The binding screen gets a navigation stack of its own. It closes by dismissal and then posts
    // kVerifyJob, which the own list's model turns into openBrandJob.
    connect(m_model, &MyJobListModel::openBinding, this, [this](const std::shared_ptr<JobVo> &job) {
        auto *container = new CommonNavigationController(new VerifyJobViewController(job));
        // The bar stays: it carries the screen's "取消" and "完成".
        container->setNavigationBarHidden(false);
        presentViewController(container, true);
    });
}

MyJobListViewController::~MyJobListViewController()
{
    // Qt deletes child widgets in the base destructor, after this class's part is gone, so the
    // table must lose its pointers to this object first.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void MyJobListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->title());
    m_table = JobListCell::makeTable(this, QStringLiteral("tableViewJob"), this, this);
    m_noData = new NoSearchView(QRectF(0, 0, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT),
                                QStringLiteral("没有工作数据"), this);
    m_noData->hide();
    // Loading comes last, so that the table and the empty view exist when rowsChanged arrives.
    m_model->load();
}

void MyJobListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_table)
        m_table->setGeometry(rect());
}

void MyJobListViewController::render()
{
    // The model is connected from the constructor on and may reload on a notification before the
    // view has loaded, when both widgets are still null.
    if (m_noData) {
        m_noData->setVisible(m_model->showsNoData());
        m_noData->raise();
    }
    if (m_table)
        m_table->reloadData();
}

int MyJobListViewController::numberOfSections(TableView *)
{
    return int(m_model->sections().size());
}

int MyJobListViewController::numberOfRows(TableView *, int section)
{
    // A section out of range gives an empty list here and so 0 rows, where at() would assert.
    return int(m_model->sections().value(section).size());
}

TableViewCell *MyJobListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<JobListCell *>(tableView->dequeueReusableCell(JobListCell::kReuseIdentifier));
    if (!cell)
        cell = new JobListCell;
    // Set on reused cells as well, since they still carry the job of an earlier row.
    cell->setEntity(m_model->jobAt(indexPath.section, indexPath.row));
    return cell;
}

double MyJobListViewController::heightForHeader(TableView *, int)
{
    return 15;
}

void MyJobListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const std::shared_ptr<JobVo> job = m_model->jobAt(indexPath.section, indexPath.row);
    if (!job)
        return;
    if (m_model->pageType() == 1) {
        const int answer = Common::ask(QStringLiteral("您确定要添加该工作？"), QStringLiteral("取消"),
                                       {QStringLiteral("确定")}, this);
        if (answer == 1)
            m_model->add(indexPath.row);
        return;
    }
    // The local add row has to be caught before enter, which would otherwise start the account
    // check for it.
    if (job->strID == QLatin1String(MyJobListModel::kAddRowID))
        push(new MyJobListViewController(1));
    else
        m_model->enter(job);
}

void MyJobListViewController::push(ViewController *screen)
{
    // The screens passed in have no parent, so without a navigation controller this one would
    // leak.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void MyJobListViewController::openBrandJob(const MyJobListModel::BrandJob &job)
{
    auto *screen = new VelmoraJobViewController;
    // Must come before the push, because the screen builds its model from these values when its
    // view loads.
    screen->setJob(job.jobID, job.account, job.workbenchURL);
    push(screen);
}

} // namespace kerav
