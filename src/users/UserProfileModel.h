#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class UserVo;

// What a profile page decides, without its widgets: the shown user's record
// and whether it is one's own, the follow toggle, and when the page waits.
// The page renders what the signals say.
class UserProfileModel : public QObject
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
    // A load or a follow change is on its way.
    bool isBusy() const { return m_pending > 0; }

    // Fetches the record. One's own record becomes the current user.
    void load();
    // Follows the shown user, or stops following; the contacts store
    // follows a success. Nothing before the record is loaded.
    void toggleFollow();

signals:
    void busyChanged(bool busy);
    // The record arrived (and replaced the one shown).
    void userChanged();
    void followChanged(bool followed);
    // A load or follow change failed; the text to tip.
    void failed(const QString &message);

private:
    void begin();
    void end();

    QString m_userID;
    std::shared_ptr<UserVo> m_user;
    int m_pending = 0;
};

} // namespace kerav
