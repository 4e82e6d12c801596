#pragma once

#include "users/UserProfileModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;
class TableView;

// The table side of the three lists under a profile's header (shares,
// praised shares, collected shares), which the model pages: which list is
// shown, each list's scroll offset while another is shown, the table's
// footer, and what the section band shows. Offsets are those of the profile
// page: -64 at rest.
class ProfileContentLists : public QObject
{
    Q_OBJECT
public:
    using BlogList = QList<std::shared_ptr<BlogVo>>;
    static constexpr double kBandHeight = 51.5;
    static constexpr double kEmptyViewHeight = 300;

    // The page's table (for the footer, the offset and reloads) and the
    // model that pages the lists.
    ProfileContentLists(TableView *table, UserProfileModel *model, QObject *parent = nullptr);

    qint64 nBottomListType = ProfileListTypeShares;
    qint64 nShareScrollH = 0;
    qint64 nPraiseScrollH = 0;
    qint64 nCollectionScrollH = 0;
    qint64 nTableHeaderH = 211;
    // The band's selected index (0 until the band is built).
    int segmentIndex = 0;

    // After the record arrives: shows the shares and loads their first page.
    void start();

    // The footer's load-more: the list shown, refresh off.
    void loadMore();
    // The band's choice.
    void segmentedAction(int index);

    bool isCollectionHidden() const { return m_model->isCollectionHidden(); }
    PagedList *shownList() const { return m_model->list(nBottomListType); }
    BlogList shownRows() const;
    bool isShownListEmpty() const;
    QString emptyTip() const;
    double bandHeight() const { return isShownListEmpty() ? kBandHeight + kEmptyViewHeight : kBandHeight; }
    int rowCount() const;
    bool isFooterAttached() const { return m_footerAttached; }
    // Page requests not answered yet.
    int pendingLoads() const { return m_model->pendingLoads(); }

    // The page offset <-> the table's offset (the table starts under the bar).
    static double pageOffset(double tableOffset) { return tableOffset - 64; }
    static double tableOffset(double pageOffset) { return pageOffset + 64; }

signals:
    // The table must be reloaded (rows or the band changed).
    void reloadNeeded();
    // A page failed: the request layer's text.
    void loadFailed(const QString &message);

private:
    void attachFooter(bool attached);
    void pageArrived(qint64 type);
    void pageFailed(const QString &message);
    qint64 &scrollField(qint64 type);

    QPointer<TableView> m_table;
    UserProfileModel *m_model;
    bool m_footerAttached = true;
};

} // namespace kerav
