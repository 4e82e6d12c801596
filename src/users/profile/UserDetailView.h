#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class TableView;
class UserEditVo;
class UserVo;

// A user's details over the whole screen: a dark backdrop and a card that
// slides up with the avatar, name and signature and three titled sections
// of label-value rows. Only displays. Not a view itself: the opener adds
// view() to a window (showIn does both).
class UserDetailView : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    using Section = QList<std::shared_ptr<UserEditVo>>;

    UserDetailView(const QRectF &frame, std::shared_ptr<UserVo> user, QObject *parent = nullptr);
    ~UserDetailView() override;

    // The rows of a record (an empty record when there is none).
    static QList<Section> sectionsFor(const UserVo *user);
    static QString sectionTitle(int section);
    // Where a row sits in its section: 0 first, 2 last of several, 1 else.
    static int locationOf(int row, int rowCount);

    QWidget *view() const { return m_view; }
    QWidget *card() const { return m_card; }
    TableView *tableViewDetail() const { return m_table; }
    const QList<Section> &aryUserSection() const { return m_sections; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *signatureLabel() const { return m_signature; }
    bool isShown() const { return m_shown; }

    // Follows a newer record of the same page (the page replaces its record
    // after each load).
    void setUser(std::shared_ptr<UserVo> user);
    void showIn(QWidget *window);
    void showWithAnimation();
    void dismissWithAnimation();
    void closeDetailView();

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

private:
    void initView();
    void initData();
    void initTableHeader();
    void placeCard(double top);

    QPointer<QWidget> m_view;
    QWidget *m_card = nullptr;
    TableView *m_table = nullptr;
    ImageView *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_signature = nullptr;
    std::shared_ptr<UserVo> m_user;
    QList<Section> m_sections;
    bool m_shown = false;
};

} // namespace kerav
