#pragma once

#include "ui/screens/MenuTabViewController.h"

#include <QDateTime>

namespace kerav {

class MessageModel;

// The "消息" tab: notices, praise and comments, rewards, chats and private
// messages, three of them with the server's unread counts.
class MessageViewController : public MenuTabViewController
{
    Q_OBJECT
public:
    explicit MessageViewController(QWidget *parent = nullptr);

    // A switch to this tab loads the counts unless they are fresh.
    void tabDidShow() override { updateNoticeNum(true); }

    // Loads the counts; from a tab switch not when the last successful load
    // ended at most 15 s ago.
    void updateNoticeNum(bool fromTabSwitch);

    // The time of this screen's last successful count load (null before the
    // first): a new home screen asks at once.
    QDateTime lastNoticeLoad() const;
    // The unread count a row holds, whether it shows it or not.
    QString notifyNum(int row) const;
    MessageModel *model() const { return m_model; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    MessageModel *m_model = nullptr;
};

} // namespace kerav
