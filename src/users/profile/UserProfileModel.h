#pragma once

#include "ui/models/ServerModel.h"

#include <QImage>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedList;
class UserVo;

enum ProfileListType : qint64 {
    ProfileListTypeShares = 0,
    ProfileListTypePraised = 1,
    ProfileListTypeCollected = 2,
};

// What a profile page decides, without its widgets: the shown user's record
// and whether it is one's own, the follow toggle, when the page waits, and
// the three lists under the header (shares, praised and collected shares).
// The page renders what the signals say.
class UserProfileModel : public ServerModel
{
    Q_OBJECT
public:
    explicit UserProfileModel(QString userID, QObject *parent = nullptr);

    const QString &userID() const { return m_userID; }
    // The shown record; null until the first successful load.
    const std::shared_ptr<UserVo> &user() const { return m_user; }
    // Whether an id is the signed-in user's.
    static bool isOwnUserID(const QString &id);
    // Whether the page shows the signed-in user: by the loaded record, or by
    // the id it was opened with until then.
    bool isOwnProfile() const;
    bool isFollowed() const;

    // The list of a ProfileListType. The shares page by the last share
    // held, the others by number; every reply's data2 says whether it was
    // the last page.
    PagedList *list(qint64 type) const;
    // The collection is shown on one's own page or when its owner opened
    // it; hidden until the record has come.
    bool isCollectionHidden() const;
    // The next page of a list: page 1 until a page has come (also after it
    // failed), nothing while one is on its way or for a hidden collection.
    void loadMore(qint64 type);
    // Whether no page follows: the last page came, or for the collection
    // none has come yet or it is hidden.
    bool isCompleted(qint64 type) const;
    // Page requests of the lists not answered yet.
    int pendingLoads() const;

    // Fetches the record. One's own record becomes the current user.
    void load();
    // Follows the shown user, or stops following; the contacts store
    // follows a success. Nothing before the record is loaded.
    void toggleFollow();
    // A picked picture as the own cover: made square, written and uploaded.
    // A picture that cannot be written is told as a tip.
    void changeCover(const QImage &picked);

signals:
    // The record arrived (and replaced the one shown).
    void userChanged();
    void followChanged(bool followed);
    // The followers or following counts of the record moved.
    void countsChanged();
    // The cover was uploaded: the picture it shows.
    void coverChanged(const QImage &cover);

private:
    // A follow taken anywhere: the record of that user takes it (counted
    // once), one's own page counts its following.
    void followTaken(const QString &userID, bool follow, bool changed);

    QString m_userID;
    std::shared_ptr<UserVo> m_user;
    PagedList *m_lists[3] = {};
};

} // namespace kerav
