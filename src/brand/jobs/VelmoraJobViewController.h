/*
 * Declares the brand job's screen, which needs a fixed order of calls: construct it, call setJob,
 * then show it. The stored texts pass into the model when the view loads, and from then on the
 * model supplies the rows and does the removal.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

namespace kerav {

class TableView;
class VelmoraJobModel;

// The brand's own job: the workbench page and the certificate tool, and
// "移除", which unbinds the brand account and removes the job.
class VelmoraJobViewController : public CommonViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    explicit VelmoraJobViewController(QWidget *parent = nullptr);
    ~VelmoraJobViewController() override;

    // Set before the view loads.
    void setJob(const QString &jobID, const QString &account, const QString &workbenchURL);
    // The three getters return what setJob was given, and empty strings before that.
    QString strJobID() const { return m_strJobID; }
    QString strVelmoraAccount() const { return m_strVelmoraAccount; }
    QString strMyWorkbenchURL() const { return m_strMyWorkbenchURL; }

    // Null until viewDidLoad, so a caller that has just made the screen cannot use it yet.
    VelmoraJobModel *model() const { return m_model; }
    TableView *tableViewVelmora() const { return m_table; }

    void righBarClick() override;
    // Ignores the section and gives 0 until the model exists.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Kept from setJob until viewDidLoad passes the three texts to the model.
    QString m_strJobID;
    QString m_strVelmoraAccount;
    QString m_strMyWorkbenchURL;
    VelmoraJobModel *m_model = nullptr;
    // Points back at this screen as data source and delegate until the destructor clears both.
    TableView *m_table = nullptr;
};

} // namespace kerav
