#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

class BlogVo;
class TableView;
class UserVo;

enum ProfileListType : qint64 {
    ProfileListTypeShares = 0,
    ProfileListTypePraised = 1,
    ProfileListTypeCollected = 2,
};

// The three lists under a profile's header (shares, praised shares,
// collected shares): each pages its own way, keeps its rows, end flag and
// scroll offset while another is shown, and says what the section band
// shows. Offsets are those of the profile page: -64 at rest.
class ProfileContentLists : public QObject
{
    Q_OBJECT
public:
    using BlogList = QList<std::shared_ptr<BlogVo>>;
    static constexpr double kBandHeight = 51.5;
    static constexpr double kEmptyViewHeight = 300;

    // The page's table (for the footer, the offset and reloads) and the
    // shown user's id; the record is read through the getter when needed.
    ProfileContentLists(TableView *table, QString strUserID, std::function<std::shared_ptr<UserVo>()> user,
                        QObject *parent = nullptr);

    qint64 nBottomListType = ProfileListTypeShares;
    BlogList aryShare;
    BlogList aryPraise;
    // Shared with the collection cell, which removes uncollected shares.
    std::shared_ptr<BlogList> aryCollection;
    qint64 nPraisePage = 1;
    qint64 nCollectionPage = 1;
    bool bShareCompleted = false;
    bool bPraiseCompleted = false;
    bool bCollectCompleted = true;
    qint64 nShareScrollH = 0;
    qint64 nPraiseScrollH = 0;
    qint64 nCollectionScrollH = 0;
    qint64 nTableHeaderH = 211;
    // The band's selected index (0 until the band is built).
    int segmentIndex = 0;

    // The start values.
    void reset();
    // After the record arrives: shows the shares and loads their first page.
    void start();

    void loadShareData(bool refresh);
    void loadPraiseData(bool refresh);
    void loadCollectionData(bool refresh);
    // The footer's load-more: the list shown, refresh off.
    void loadMore();
    // The band's choice.
    void segmentedAction(int index);

    bool isCollectionHidden() const;
    const BlogList &shownRows() const;
    bool isShownListEmpty() const;
    QString emptyTip() const;
    double bandHeight() const { return isShownListEmpty() ? kBandHeight + kEmptyViewHeight : kBandHeight; }
    int rowCount() const;
    bool isFooterAttached() const { return m_footerAttached; }
    // Page requests not answered yet.
    int pendingLoads() const { return m_pending; }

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
    void footerAfterLoad(bool completed);
    void pageArrived(const std::shared_ptr<ServerReturnInfo> &info, BlogList &rows, bool refresh,
                     bool &completed);
    qint64 &scrollField(qint64 type);
    bool completedFlag(qint64 type) const;

    QPointer<TableView> m_table;
    QString m_userID;
    std::function<std::shared_ptr<UserVo>()> m_user;
    bool m_footerAttached = true;
    int m_pending = 0;
    // Per list type: a page is on its way.
    bool m_loading[3] = {false, false, false};
};

} // namespace kerav
